/*
 * Finds pages of an SQLite file through its dbstat table and spoils them by writing straight into
 * the file. The finders need an open Database and give page numbers that count from 1. The writers
 * take a path, such numbers and the page size, and turn page n into the byte offset (n - 1) *
 * pageSize. A test therefore asks for the pages and the page size first, closes the database and
 * only then does the damage.
 */
#include "support/PageDamage.h"

#include "engine/Database.h"

#include <QFile>
#include <QRandomGenerator>

namespace {

void writeAt(const QString &path, qint64 at, const QByteArray &bytes)
{
    QFile f(path);
    // ReadWrite keeps the rest of the file, where WriteOnly alone would truncate it. A failed
    // open, seek or write ends the test program.
    if (!f.open(QIODevice::ReadWrite) || !f.seek(at) || f.write(bytes) != bytes.size())
        qFatal("cannot damage %s", qPrintable(path));
}

} // namespace

QList<PageDamage::Leaf> PageDamage::leavesOf(Database &db, const QString &table)
{
    QList<Leaf> leaves;
    for (Recordset rs = db.openRecordset(QStringLiteral("SELECT pageno, ncell FROM dbstat WHERE "
                                                        "name = ? AND pagetype = 'leaf' ORDER "
                                                        "BY path"),
                                         {table});
         !rs.eof(); rs.moveNext())
        leaves.append({rs.value(0).toInt(), rs.value(1).toInt()});
    return leaves;
}

QList<PageDamage::Leaf> PageDamage::innerPagesOf(Database &db, const QString &table)
{
    QList<Leaf> pages;
    // The path of a page begins with the paths of the pages above it, so the prefix test sums the
    // leaves at any depth: "/001/" takes in "/001/000/" but not "/002/000/". The root has the path
    // "/" and is left out.
    for (Recordset rs = db.openRecordset(
             QStringLiteral("SELECT inner.pageno, (SELECT sum(leaf.ncell) FROM dbstat AS leaf "
                            "WHERE leaf.name = inner.name AND leaf.pagetype = 'leaf' AND "
                            "substr(leaf.path, 1, length(inner.path)) = inner.path) FROM dbstat "
                            "AS inner WHERE inner.name = ? AND inner.pagetype = 'internal' AND "
                            "inner.path <> '/' ORDER BY inner.path"),
             {table});
         !rs.eof(); rs.moveNext())
        pages.append({rs.value(0).toInt(), rs.value(1).toInt()});
    return pages;
}

int PageDamage::pageSize(Database &db)
{
    return db.openRecordset(QStringLiteral("PRAGMA page_size")).value(0).toInt();
}

int PageDamage::catalogueLeafOf(Database &db, const QString &table)
{
    // Where the definition's text lies in the file tells its page.
    QFile f(db.path());
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // Takes the first match in the raw bytes, so the definition must be stored with exactly this
    // spelling and the name in double quotes.
    const qsizetype at = f.readAll().indexOf(QByteArray("CREATE TABLE \"" + table.toUtf8() + '"'));
    if (at < 0)
        return 0;
    // With pages of 4096 bytes, a match at byte 8200 gives 8200 / 4096 + 1 = page 3.
    const int page = int(at / pageSize(db)) + 1;
    // The match may also lie on an overflow page or in leftover bytes of a free page, so the page
    // counts only when dbstat lists it as a leaf of the catalogue.
    const Recordset rs = db.openRecordset(
        QStringLiteral("SELECT count(*) FROM dbstat WHERE name = 'sqlite_schema' AND pagetype = "
                       "'leaf' AND pageno = ?"),
        {page});
    return rs.value(0).toInt() == 1 ? page : 0;
}

int PageDamage::catalogueOverflowPage(Database &db)
{
    return db
        .openRecordset(QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'sqlite_schema' AND "
                                      "pagetype = 'overflow' ORDER BY path"))
        .value(0)
        .toInt();
}

void PageDamage::overwrite(const QString &path, const QList<int> &pages, int pageSize)
{
    // Page 3 of a file with 4096-byte pages covers the bytes from 8192 to 12287.
    for (int page : pages)
        writeAt(path, qint64(page - 1) * pageSize, QByteArray(pageSize, '\xff'));
}

void PageDamage::swap(const QString &path, int first, int second, int pageSize)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    // Both pages are taken from this one copy, read before the first write; reading the second
    // page's new content afterwards would leave the two pages alike.
    const QByteArray bytes = f.readAll();
    writeAt(path, qint64(first - 1) * pageSize, bytes.mid(qint64(second - 1) * pageSize, pageSize));
    writeAt(path, qint64(second - 1) * pageSize, bytes.mid(qint64(first - 1) * pageSize, pageSize));
}

void PageDamage::overwriteCellPointers(const QString &path, int page, int pageSize, int from)
{
    // A cell pointer takes two bytes, so this hits up to 32 of them. With `from` 100 on page 1,
    // bytes 108 to 171 are overwritten.
    writeAt(path, qint64(page - 1) * pageSize + from + 8, QByteArray(64, '\xff'));
}

void PageDamage::overwriteRandomly(const QString &path, int page, int pageSize, quint32 seed,
                                   int from)
{
    QByteArray bytes(pageSize, Qt::Uninitialized);
    QRandomGenerator random(seed);
    // Fills in units of four bytes, so the page size must be a multiple of four, as SQLite's page
    // sizes are.
    random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), pageSize / 4);
    // Cut to what is left of the page after `from`, so that the damage does not run into the next
    // page.
    writeAt(path, qint64(page - 1) * pageSize + from, bytes.left(pageSize - from));
}

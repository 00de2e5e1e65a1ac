#include "support/PageDamage.h"

#include "engine/Database.h"

#include <QFile>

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
    const qsizetype at = f.readAll().indexOf(QByteArray("CREATE TABLE \"" + table.toUtf8() + '"'));
    if (at < 0)
        return 0;
    const int page = int(at / pageSize(db)) + 1;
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
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        qFatal("cannot damage %s", qPrintable(path));
    for (int page : pages) {
        f.seek(qint64(page - 1) * pageSize);
        f.write(QByteArray(pageSize, '\xff'));
    }
}

void PageDamage::overwriteCellPointers(const QString &path, int page, int pageSize)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        qFatal("cannot damage %s", qPrintable(path));
    f.seek(qint64(page - 1) * pageSize + 8);
    f.write(QByteArray(64, '\xff'));
}

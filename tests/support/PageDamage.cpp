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

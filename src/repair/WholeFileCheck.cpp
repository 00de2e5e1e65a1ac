#include "repair/WholeFileCheck.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace {

// The message SQLite gives, in place of the rest of the check, where a row
// cannot be read at all.
const QString Unreadable = QStringLiteral("database disk image is malformed");

WholeFileCheck::Message read(const QString &text)
{
    static const QRegularExpression onTree(
        QStringLiteral("^Tree (\\d+) page (\\d+)(?: cell (\\d+))?"));
    // As this version of SQLite names a cell: by its page alone.
    static const QRegularExpression onPage(QStringLiteral("^On tree page \\d+ cell (\\d+)"));
    static const QRegularExpression missing(QStringLiteral("^row (-?\\d+) missing from index (.+)$"));
    static const QRegularExpression onIndex(
        QStringLiteral("^(?:wrong # of entries|non-unique entry) in index (.+)$"));
    static const QRegularExpression onTable(
        QStringLiteral("^(?:[A-Z]+ value in ([^.]+)\\.|CHECK constraint failed in (.+)$)"));
    static const QRegularExpression page(QStringLiteral("page (\\d+)"));

    WholeFileCheck::Message m;
    m.text = text;
    if (const QRegularExpressionMatch tree = onTree.match(text); tree.hasMatch()) {
        m.tree = tree.captured(1).toUInt();
        if (tree.hasCaptured(3))
            m.cell = tree.captured(3).toInt();
    } else if (const QRegularExpressionMatch cell = onPage.match(text); cell.hasMatch()) {
        m.cell = cell.captured(1).toInt();
    } else if (const QRegularExpressionMatch row = missing.match(text); row.hasMatch()) {
        m.row = row.captured(1).toLongLong();
        m.index = row.captured(2);
    } else if (const QRegularExpressionMatch index = onIndex.match(text); index.hasMatch()) {
        m.index = index.captured(1);
    } else if (const QRegularExpressionMatch table = onTable.match(text); table.hasMatch()) {
        m.table = table.hasCaptured(1) ? table.captured(1) : table.captured(2);
    }
    for (auto it = page.globalMatch(text); it.hasNext();)
        m.pages.append(it.next().captured(1).toUInt());
    return m;
}

} // namespace

WholeFileCheck::WholeFileCheck(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(2147483647)", -1, &st, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(st);
        return;
    }
    int rc = SQLITE_ROW;
    bool ok = false;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const QString text = QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
        // The first message of a damaged file begins with a line that names
        // the database; the check's messages on pages come in it, a line each.
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            if (line == QLatin1String("ok"))
                ok = true;
            else if (!line.startsWith(QLatin1String("*** in database ")))
                m_messages.append(read(line));
        }
    }
    sqlite3_finalize(st);
    // The check reads every page without checking where its cells lie, and
    // the connection keeps the pages it read as read: a damaged leaf read
    // again would be taken as it reads, a cell past the page's end from
    // whatever lies past the page in memory. The pages are let go, so that
    // each is read afresh, its cells checked, as before the check.
    sqlite3_db_release_memory(db);
    m_ran = rc == SQLITE_DONE && (ok || !m_messages.isEmpty());
    m_complete = m_ran && (m_messages.isEmpty() || m_messages.constLast().text != Unreadable);
}

// Indexes taken out of an empty file while rows go in (IndexesMadeLater):
// only those that refuse no row, so that a row refused with them is refused
// without them too; the statements given back make them again as they were.

#include "engine/IndexesMadeLater.h"
#include "support/TestHome.h"

#include <QFile>
#include <QTest>

#include <sqlite3.h>

// Builds a small database through the plain SQLite API, lets takeOut() drop indexes from it and
// checks the result from both sides: the statements handed back and the indexes still listed in
// sqlite_master. It then runs those statements on the same connection and compares the index
// definitions with a snapshot taken before takeOut(), so the snapshot has to come first.
class tst_IndexesMadeLater : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyIndexesThatRefuseNoRowAreTakenOut();
};

namespace {

// Gives the first column of each result row as text. SQL that fails to prepare leaves the
// statement null, so stepping it yields no row and the list is empty.
QStringList column(sqlite3 *db, const char *sql)
{
    QStringList values;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        values.append(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    return values;
}

} // namespace

void tst_IndexesMadeLater::onlyIndexesThatRefuseNoRowAreTakenOut()
{
    TestHome home;
    sqlite3 *db = nullptr;
    QCOMPARE(
        sqlite3_open(QFile::encodeName(home.file(QStringLiteral("later.db"))).constData(), &db),
        SQLITE_OK);
    // NoteID is the primary key, so a unique index containing it refuses nothing the key would
    // admit. Left is only half of its key: rows (1, 1) and (1, 2) satisfy the key, yet PairLeft
    // refuses the second.
    const char *made =
        "CREATE TABLE Notes (NoteID INTEGER PRIMARY KEY, NoteText TEXT, Code TEXT);"
        "CREATE TABLE Pairs (Left INTEGER, Right INTEGER, PRIMARY KEY (Left, Right));"
        "CREATE INDEX NoteText ON Notes (NoteText);"
        "CREATE UNIQUE INDEX NoteID ON Notes (NoteID);"
        "CREATE UNIQUE INDEX Code ON Notes (Code);"
        "CREATE UNIQUE INDEX KeyAndText ON Notes (NoteID, NoteText);"
        "CREATE UNIQUE INDEX PairLeft ON Pairs (Left);";
    QCOMPARE(sqlite3_exec(db, made, nullptr, nullptr, nullptr), SQLITE_OK);
    // The automatic index behind the key of Pairs has no SQL text, so the NULL test leaves it out.
    const QStringList before =
        column(db, "SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");

    const QStringList statements = IndexesMadeLater::takeOut(db);
    QCOMPARE(statements,
             QStringList({QStringLiteral("CREATE INDEX NoteText ON Notes (NoteText)"),
                          QStringLiteral("CREATE UNIQUE INDEX NoteID ON Notes (NoteID)"),
                          QStringLiteral("CREATE UNIQUE INDEX KeyAndText ON Notes "
                                         "(NoteID, NoteText)")}));
    // Those that refuse rows stay: a second code, a second left.
    QCOMPARE(column(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                        "ORDER BY name"),
             QStringList({QStringLiteral("Code"), QStringLiteral("PairLeft")}));
    for (const QString &statement : statements)
        QCOMPARE(sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr),
                 SQLITE_OK);
    QStringList after =
        column(db, "SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
    QStringList expected = before;
    // Indexes made again are listed in sqlite_master as new entries, possibly after Code and
    // PairLeft, so both lists are sorted before comparing.
    std::sort(after.begin(), after.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(after, expected);
    sqlite3_close(db);
}

QTEST_GUILESS_MAIN(tst_IndexesMadeLater)
#include "tst_indexesmadelater.moc"

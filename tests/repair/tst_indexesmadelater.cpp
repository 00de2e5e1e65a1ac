// Indexes taken out of an empty file while rows go in (IndexesMadeLater):
// those that refuse rows only where asked, those led by the table's own key
// never; the statements given back make them again as they were.

#include "repair/IndexesMadeLater.h"
#include "support/TestHome.h"

#include <QFile>
#include <QTest>

#include <sqlite3.h>

// Checks which indexes IndexesMadeLater::takeOut removes from a database and that the statements
// it returns restore them. Each data row pairs a choice, refusing indexes kept or taken out, with
// the index names expected back. The test builds two empty tables with seven named indexes, takes
// indexes out, checks that they are gone, runs the returned statements and compares the catalogue
// with its state before.
class tst_IndexesMadeLater : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyIndexesAskedForAreTakenOut_data();
    void onlyIndexesAskedForAreTakenOut();
};

namespace {

// Collects the first column of each result row as text, in the order the query gives. A statement
// that does not compile yields an empty list, since stepping a null statement never returns
// SQLITE_ROW.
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

void tst_IndexesMadeLater::onlyIndexesAskedForAreTakenOut_data()
{
    QTest::addColumn<bool>("refusingTakenOut");
    QTest::addColumn<QStringList>("takenOut");
    // TextAndKey is unique yet expected out even here: it includes NoteID, which is already unique
    // by itself, so the index can refuse no row that the table's key would accept.
    QTest::newRow("those that refuse rows kept")
        << false
        << QStringList{QStringLiteral("NoteText"), QStringLiteral("TextAndKey"),
                       QStringLiteral("PairRight")};
    QTest::newRow("those that refuse rows taken out too")
        << true
        << QStringList{QStringLiteral("NoteText"), QStringLiteral("Code"),
                       QStringLiteral("TextAndKey"), QStringLiteral("PairLeft"),
                       QStringLiteral("PairRight")};
}

void tst_IndexesMadeLater::onlyIndexesAskedForAreTakenOut()
{
    QFETCH(bool, refusingTakenOut);
    QFETCH(QStringList, takenOut);
    TestHome home;
    sqlite3 *db = nullptr;
    QCOMPARE(
        sqlite3_open(QFile::encodeName(home.file(QStringLiteral("later.db"))).constData(), &db),
        SQLITE_OK);
    // Led by the key: NoteID, KeyAndText. Refusing rows: Code, PairLeft (the
    // pairs' key is SQLite's alone).
    const char *made =
        "CREATE TABLE Notes (NoteID INTEGER PRIMARY KEY, NoteText TEXT, Code TEXT);"
        "CREATE TABLE Pairs (Left INTEGER, Right INTEGER, PRIMARY KEY (Left, Right));"
        "CREATE INDEX NoteText ON Notes (NoteText);"
        "CREATE UNIQUE INDEX NoteID ON Notes (NoteID);"
        "CREATE UNIQUE INDEX Code ON Notes (Code);"
        "CREATE UNIQUE INDEX KeyAndText ON Notes (NoteID, NoteText);"
        "CREATE UNIQUE INDEX TextAndKey ON Notes (NoteText, NoteID);"
        "CREATE UNIQUE INDEX PairLeft ON Pairs (Left);"
        "CREATE INDEX PairRight ON Pairs (Right);";
    QCOMPARE(sqlite3_exec(db, made, nullptr, nullptr, nullptr), SQLITE_OK);
    // An automatic index, such as the one behind the primary key of Pairs, has a NULL sql and
    // cannot be made by a statement, so it is left out. Sorting by name keeps the comparison
    // independent of the order in which indexes are made.
    const char *all = "SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                      "ORDER BY name";
    const QStringList before = column(db, all);

    const QList<IndexesMadeLater::Index> later =
        IndexesMadeLater::takeOut(db, refusingTakenOut ? IndexesMadeLater::Refusing::TakenOut
                                                       : IndexesMadeLater::Refusing::Kept);
    QStringList names;
    for (const IndexesMadeLater::Index &index : later)
        names.append(index.name);
    // The order counts too: the expected names stand in the order the indexes were created.
    QCOMPARE(names, takenOut);
    const QStringList left = column(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                        "sql IS NOT NULL");
    for (const QString &name : std::as_const(takenOut))
        QVERIFY2(!left.contains(name), qPrintable(name));
    // The statements given back make them again as they were.
    for (const IndexesMadeLater::Index &index : later)
        QCOMPARE(sqlite3_exec(db, index.sql.toUtf8().constData(), nullptr, nullptr, nullptr),
                 SQLITE_OK);
    // Only the returned indexes were made again, so one dropped but not returned would be missing
    // here, and one returned with altered SQL would differ in its text.
    QCOMPARE(column(db, all), before);
    sqlite3_close(db);
}

QTEST_GUILESS_MAIN(tst_IndexesMadeLater)
#include "tst_indexesmadelater.moc"

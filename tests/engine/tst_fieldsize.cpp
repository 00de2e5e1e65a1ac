/*
 * Checks the length limit of text fields by writing through SQL and comparing the error number
 * raised with the one expected. Each test builds its own Notes table with one row already in it,
 * so an UPDATE without WHERE touches exactly that row and an INSERT adds a second. Reading a
 * column back then shows whether a refused statement left anything behind. The first test runs
 * once per data row on the table as created, the second after its fields were added, renamed and
 * widened.
 */
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/FieldType.h"
#include "support/ErrorNumberOf.h"
#include "support/TestHome.h"

#include <QTest>

namespace {

// A size left at 0 means none is stated; for a Text field the tests below expect that to hold 255
// characters. Any type other than Text and Memo gets AutoIncrement, so use this helper only for
// keys among the numeric types.
FieldDef field(const QString &name, int type, int size = 0)
{
    const bool textual = type == FieldType::Text || type == FieldType::Memo;
    return {name,
            type,
            size,
            textual ? FieldAttribute::VariableSize
                    : FieldAttribute::FixedSize | FieldAttribute::AutoIncrement,
            0,
            true,
            false};
}

// Notes: key, a name of 10 characters, a text of no stated size and a memo.
std::unique_ptr<Database> makeNotes(const QString &path)
{
    auto db = Database::create(path);
    TableDef t;
    t.name = QStringLiteral("Notes");
    t.fields = {field(QStringLiteral("NoteID"), FieldType::Long),
                field(QStringLiteral("NoteName"), FieldType::Text, 10),
                field(QStringLiteral("NoteLine"), FieldType::Text),
                field(QStringLiteral("NoteBody"), FieldType::Memo)};
    db->createTable(t);
    // NoteID is left out because it counts itself. NoteLine and NoteBody stay unset in this row.
    db->execute(QStringLiteral("INSERT INTO Notes (NoteName) VALUES (?)"),
                {QStringLiteral("kept")});
    return db;
}

// The name goes into the SQL unquoted and also picks the value from the row, so it must be a plain
// field name. Ordering by NoteID puts the row from makeNotes first.
QVariantList column(Database &db, const QString &name)
{
    QVariantList values;
    Recordset rs =
        db.openRecordset(QStringLiteral("SELECT %1 FROM Notes ORDER BY NoteID").arg(name));
    for (; !rs.eof(); rs.moveNext())
        values.append(rs.value(name));
    return values;
}

// The number of the error a write raises, 0 for none.
int writeError(Database &db, const QString &sql, const QVariantList &params)
{
    return errorNumberOf([&] { db.execute(sql, params); });
}

} // namespace

// Every Text field holds at most its size in characters: the engine refuses a
// longer text with "field too small", whoever writes it and however the table
// was made or changed, and writes nothing of the statement.
class TestFieldSize : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textsLongerThanTheirFieldAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("fits");
        QTest::newRow("as long as the field") << "NoteName" << 10 << true;
        QTest::newRow("one character more") << "NoteName" << 11 << false;
        QTest::newRow("no stated size holds 255") << "NoteLine" << 255 << true;
        QTest::newRow("no stated size refuses 256") << "NoteLine" << 256 << false;
        QTest::newRow("a memo holds any length") << "NoteBody" << 100000 << true;
    }
    void textsLongerThanTheirFieldAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(int, length);
        QFETCH(bool, fits);
        TestHome home;
        auto db = makeNotes(home.file(QStringLiteral("n.mdb")));
        // Each é is one character but two bytes in UTF-8: ten of them fill NoteName's 10
        // characters with 20 bytes, so a limit counted in bytes would fail the first data row.
        const QString value(length, u'é');
        const int expected = fits ? 0 : DbErrors::FieldTooSmall;
        const QVariantList before = column(*db, name);

        QCOMPARE(writeError(*db, QStringLiteral("UPDATE Notes SET %1 = ?").arg(name), {value}),
                 expected);
        QCOMPARE(
            writeError(*db, QStringLiteral("INSERT INTO Notes (%1) VALUES (?)").arg(name), {value}),
            expected);
        const QVariantList after = column(*db, name);
        // When the value fits, the updated row and the inserted one both hold it. When refused,
        // the list must keep its single old value.
        if (fits)
            QCOMPARE(after, QVariantList({value, value}));
        else
            QCOMPARE(after, before);
    }

    void theSizeHoldsAfterTheTableIsChanged()
    {
        TestHome home;
        auto db = makeNotes(home.file(QStringLiteral("n.mdb")));
        db->appendField(QStringLiteral("Notes"),
                        field(QStringLiteral("NoteCode"), FieldType::Text, 3));
        db->renameField(QStringLiteral("Notes"), QStringLiteral("NoteName"),
                        QStringLiteral("NoteTitle"));
        // Widens the renamed field from 10 to 20, so 20 characters pass and 21 do not.
        FieldDef wider = field(QStringLiteral("NoteTitle"), FieldType::Text, 20);
        db->alterField(QStringLiteral("Notes"), QStringLiteral("NoteTitle"), wider);

        const QString insert = QStringLiteral("INSERT INTO Notes (%1) VALUES (?)");
        QCOMPARE(writeError(*db, insert.arg(QStringLiteral("NoteCode")), {QStringLiteral("abcd")}),
                 DbErrors::FieldTooSmall);
        QCOMPARE(writeError(*db, insert.arg(QStringLiteral("NoteTitle")), {QString(21, u'x')}),
                 DbErrors::FieldTooSmall);
        QCOMPARE(writeError(*db, insert.arg(QStringLiteral("NoteTitle")), {QString(20, u'x')}), 0);
        // The kept row and the one accepted insert; the two refused inserts added none.
        QCOMPARE(column(*db, QStringLiteral("NoteTitle")).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestFieldSize)
#include "tst_fieldsize.moc"

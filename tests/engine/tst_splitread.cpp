#include "NotesTable.h"
#include "engine/DbErrors.h"
#include "engine/RowCursor.h"
#include "engine/SplitRead.h"
#include "engine/WorkApart.h"
#include "support/ErrorNumberOf.h"
#include "support/TestHome.h"

#include <QFile>
#include <QTest>
#include <QThread>

#include <limits>
#include <memory>
#include <optional>

namespace {

constexpr int Notes = 300;
constexpr int Parts = 3;

std::unique_ptr<Database> makeNotes(const QString &path)
{
    auto db = makeNotesTable(path);
    Transaction adding(*db);
    for (int i = 1; i <= Notes; ++i)
        db->execute(QStringLiteral("INSERT INTO Notes (NoteText) VALUES (?)"),
                    {QStringLiteral("note %1").arg(i)});
    adding.commit();
    return db;
}

// The notes of one part of `parts`: those whose NoteID falls in its share of
// the first Notes, the last part's all after it too.
QStringList readPart(const ReadSource &source, int part, int parts)
{
    RowCursor rows(source,
                   QStringLiteral("SELECT NoteText FROM Notes WHERE NoteID > ? AND NoteID <= ? "
                                  "ORDER BY NoteID"),
                   {Notes * part / parts, part + 1 == parts ? std::numeric_limits<int>::max()
                                                            : Notes * (part + 1) / parts});
    QStringList texts;
    while (rows.next())
        texts << rows.value(0).toString();
    return texts;
}

QStringList joined(const std::vector<QStringList> &parts)
{
    QStringList all;
    for (const QStringList &part : parts)
        all += part;
    return all;
}

QStringList everyNote(Database &db)
{
    return joined(SplitRead::run<QStringList>(
        db, 1, [](int, const ReadSource &source) { return readPart(source, 0, 1); }));
}

// Reads the notes in as many parts as the database allows, at most Parts.
QStringList readInParts(Database &db, int *partsUsed = nullptr)
{
    const SplitRead::ForcedParts forced(Parts);
    const int parts = SplitRead::partsFor(db, 1);
    if (partsUsed)
        *partsUsed = parts;
    return joined(
        SplitRead::run<QStringList>(db, parts, [parts](int part, const ReadSource &source) {
            return readPart(source, part, parts);
        }));
}

} // namespace

// A read split into parts read at once on connections of their own gives what
// one read on the database's own connection gives, or is read there.
class TestSplitRead : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void partsReadWhatOneReadReads()
    {
        TestHome home;
        auto db = makeNotes(home.file(QStringLiteral("a.mdb")));
        int parts = 0;
        QStringList all = readInParts(*db, &parts);
        QCOMPARE(parts, Parts);
        QCOMPARE(all.size(), Notes);
        QCOMPARE(all, everyNote(*db));
        // Where the system gives no thread, the parts are read here.
        {
            const ThreadsRefused noThreads;
            QCOMPARE(readInParts(*db), all);
        }
        // The other connections are closed again: the file can be written.
        db->execute(QStringLiteral("DELETE FROM Notes WHERE NoteID = 1"));
        QCOMPARE(readInParts(*db).size(), Notes - 1);
    }

    // Where another connection could not read what the database's own reads,
    // the read is not split and reads what the database's own would.
    void readsOnItsOwnWhereOthersCouldNotReadTheSame_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("inside a write transaction") << QStringLiteral("transaction");
        QTest::newRow("file held exclusively") << QStringLiteral("exclusive");
        QTest::newRow("file moved away") << QStringLiteral("moved");
    }
    void readsOnItsOwnWhereOthersCouldNotReadTheSame()
    {
        QFETCH(QString, how);
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        std::unique_ptr<Database> db = makeNotes(path);
        std::optional<Transaction> writing;
        if (how == QLatin1String("exclusive")) {
            db.reset();
            Database::OpenOptions exclusive;
            exclusive.exclusive = true;
            db = Database::open(path, exclusive);
        } else if (how == QLatin1String("transaction")) {
            writing.emplace(*db);
            db->execute(QStringLiteral("INSERT INTO Notes (NoteText) VALUES ('unsaved')"));
        } else {
            QVERIFY(QFile::copy(path, home.file(QStringLiteral("copy.mdb"))));
            QVERIFY(QFile::rename(path, home.file(QStringLiteral("moved.mdb"))));
            // Another file in its place, with a note less.
            QVERIFY(QFile::rename(home.file(QStringLiteral("copy.mdb")), path));
            auto other = Database::open(path);
            other->execute(QStringLiteral("DELETE FROM Notes WHERE NoteID = 150"));
        }
        int parts = 0;
        const QStringList all = readInParts(*db, &parts);
        QCOMPARE(parts, 1);
        QCOMPARE(all, everyNote(*db));
        QCOMPARE(all.size(), how == QLatin1String("transaction") ? Notes + 1 : Notes);
    }

    // An error of a part reaches the caller as a read on the database's own
    // connection raises it, once every part has ended.
    void errorOfAPartReachesTheCaller_data()
    {
        QTest::addColumn<int>("failing");
        QTest::newRow("the part read here") << 0;
        QTest::newRow("a part read on another connection") << 2;
    }
    void errorOfAPartReachesTheCaller()
    {
        QFETCH(int, failing);
        TestHome home;
        auto db = makeNotes(home.file(QStringLiteral("a.mdb")));
        const QString wrong = QStringLiteral("SELECT Missing FROM Notes");
        const int expected = errorNumberOf([&] { RowCursor rows(*db, wrong); });
        QVERIFY(expected != 0);
        const SplitRead::ForcedParts forced(Parts);
        QCOMPARE(SplitRead::partsFor(*db, 1), Parts);
        QAtomicInt ended = 0;
        const int number = errorNumberOf([&] {
            SplitRead::run<QStringList>(*db, Parts, [&](int part, const ReadSource &source) {
                const QStringList texts = readPart(source, part, Parts);
                if (part == failing)
                    RowCursor rows(source, wrong);
                ended.fetchAndAddOrdered(1);
                return texts;
            });
        });
        QCOMPARE(number, expected);
        // Each other part ended; a part that failed on its own connection was
        // tried again on the database's.
        QCOMPARE(ended.loadAcquire(), Parts - 1);
        QCOMPARE(readInParts(*db).size(), Notes);
    }

    // A part that fails on its own connection alone is read on the
    // database's, and the read is whole.
    void partFailingOnItsOwnConnectionIsReadAgain()
    {
        TestHome home;
        auto db = makeNotes(home.file(QStringLiteral("a.mdb")));
        QThread *const here = QThread::currentThread();
        const SplitRead::ForcedParts forced(Parts);
        const std::vector<QStringList> parts =
            SplitRead::run<QStringList>(*db, Parts, [here](int part, const ReadSource &source) {
                if (part == 1 && QThread::currentThread() != here)
                    throw NumberedError(DbErrors::FileInUse, QStringLiteral("test"),
                                        QStringLiteral("busy"));
                return readPart(source, part, Parts);
            });
        QCOMPARE(joined(parts), everyNote(*db));
    }
};

QTEST_GUILESS_MAIN(TestSplitRead)
#include "tst_splitread.moc"

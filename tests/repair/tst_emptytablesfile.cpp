// A new file with the tables a rebuild fills: the tables asked for, as the
// engine makes them, in a file of the owner's alone, whatever was made before;
// the indexes a bulk of rows goes in faster without are left to be made after.

#include "common/NumberedError.h"
#include "engine/Database.h"
#include "engine/FieldType.h"
#include "repair/EmptyTablesFile.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

TableDef notes(const QString &name, const QString &text)
{
    return {name,
            {{name + QStringLiteral("ID"), FieldType::Long, 0, FieldAttribute::AutoIncrement},
             {text, FieldType::Text, 50}},
            {{QStringLiteral("PrimaryKey"), {name + QStringLiteral("ID")}, true, true, true},
             {text, {text}}}};
}

} // namespace

class tst_EmptyTablesFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachFileHoldsTheTablesAskedForWhateverWasMadeBefore();
    void onlyTheTablesFilledLeaveTheirIndexesToBeMadeLater();
};

void tst_EmptyTablesFile::eachFileHoldsTheTablesAskedForWhateverWasMadeBefore()
{
    const QTemporaryDir dir;
    const QList<TableDef> first{notes(QStringLiteral("Notes"), QStringLiteral("NoteText"))};
    const QList<TableDef> second{notes(QStringLiteral("Notes"), QStringLiteral("Remark")),
                                 notes(QStringLiteral("Labels"), QStringLiteral("Caption"))};
    int made = 0;
    for (const QList<TableDef> &tables : {first, second, first}) {
        const QString path = dir.filePath(QStringLiteral("made%1.mdb").arg(++made));
        const EmptyTablesFile made = CreateWithEmptyTables(path, tables);
        const std::unique_ptr<Database> &db = made.db;
        QStringList names = db->tableNames();
        names.sort(Qt::CaseInsensitive);
        QStringList expected;
        for (const TableDef &table : tables) {
            expected.append(table.name);
            const TableDef found = db->tableDef(table.name);
            QCOMPARE(found.fields.size(), table.fields.size());
            for (const FieldDef &field : table.fields)
                QCOMPARE(found.field(field.name)->type, field.type);
            // The key's index is in the file; the text's is made later, by
            // its statement.
            QCOMPARE(found.index(QStringLiteral("PrimaryKey"))->fields, table.indexes.at(0).fields);
            QVERIFY(!found.index(table.indexes.at(1).name));
            const auto later = std::find_if(
                made.madeLater.cbegin(), made.madeLater.cend(),
                [&](const IndexesMadeLater::Index &index) { return index.table == table.name; });
            QVERIFY(later != made.madeLater.cend());
            db->execute(later->sql);
            QCOMPARE(db->tableDef(table.name).index(table.indexes.at(1).name)->fields,
                     table.indexes.at(1).fields);
        }
        expected.sort(Qt::CaseInsensitive);
        QCOMPARE(names, expected);
        QCOMPARE(QFile::permissions(path) &
                     ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                 QFile::Permissions());
    }
    // A file that is there already is never written over.
    const QString taken = dir.filePath(QStringLiteral("made1.mdb"));
    QVERIFY_THROWS_EXCEPTION(NumberedError, CreateWithEmptyTables(taken, second));
}

void tst_EmptyTablesFile::onlyTheTablesFilledLeaveTheirIndexesToBeMadeLater()
{
    const QTemporaryDir dir;
    const QList<TableDef> tables{notes(QStringLiteral("Notes"), QStringLiteral("NoteText")),
                                notes(QStringLiteral("Labels"), QStringLiteral("Caption"))};
    const QString notesOnly = QStringLiteral("Notes");
    const QString labelsOnly = QStringLiteral("Labels");
    int made = 0;
    // Each set of tables filled gets its own file, whichever was asked for before.
    for (const QString &filled : {notesOnly, labelsOnly, notesOnly, labelsOnly}) {
        const QString path = dir.filePath(QStringLiteral("filled%1.mdb").arg(++made));
        const EmptyTablesFile file = CreateWithEmptyTables(path, tables, QSet<QString>{filled});
        QStringList later;
        for (const IndexesMadeLater::Index &index : file.madeLater)
            later.append(index.table);
        const TableDef &kept = tables.at(filled == notesOnly ? 1 : 0);
        const TableDef &left = tables.at(filled == notesOnly ? 0 : 1);
        QCOMPARE(later, QStringList{left.name});
        QVERIFY(!file.db->tableDef(left.name).index(left.indexes.at(1).name));
        QCOMPARE(file.db->tableDef(kept.name).index(kept.indexes.at(1).name)->fields,
                 kept.indexes.at(1).fields);
    }
}

QTEST_GUILESS_MAIN(tst_EmptyTablesFile)
#include "tst_emptytablesfile.moc"

// A new file with the tables a rebuild fills: the tables asked for, as the
// engine makes them, in a file of the owner's alone, whatever was made before.

#include "common/NumberedError.h"
#include "engine/Database.h"
#include "engine/FieldType.h"
#include "repair/EmptyTablesFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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
        const std::unique_ptr<Database> db = CreateWithEmptyTables(path, tables);
        QStringList names = db->tableNames();
        names.sort(Qt::CaseInsensitive);
        QStringList expected;
        for (const TableDef &table : tables) {
            expected.append(table.name);
            const TableDef found = db->tableDef(table.name);
            QCOMPARE(found.fields.size(), table.fields.size());
            for (const FieldDef &field : table.fields)
                QCOMPARE(found.field(field.name)->type, field.type);
            for (const IndexDef &index : table.indexes)
                QCOMPARE(found.index(index.name)->fields, index.fields);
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

QTEST_GUILESS_MAIN(tst_EmptyTablesFile)
#include "tst_emptytablesfile.moc"

/*
 * Builds a test database in layers: an empty file, then the expected tables, then the rows a
 * current file holds. The changing steps work on the one Database the object owns and most return
 * the object itself, so that calls can be chained. close() gives that Database up, after which no
 * step may be called. The two functions that add rows take any Database, so they also serve
 * without a TestDatabase.
 */
#include "support/TestDatabase.h"

#include "engine/ColumnType.h"
#include "schema/DatabaseSchema.h"
#include "schema/PreconfiguredTemplates.h"

TestDatabase TestDatabase::createEmpty(const QString &path)
{
    return TestDatabase(Database::create(path));
}

TestDatabase TestDatabase::createSchemaOnly(const QString &path)
{
    TestDatabase t = createEmpty(path);
    for (const QString &table : ExpectedTableNames())
        t.db().createTable(ExpectedTableDef(table));
    return t;
}

TestDatabase TestDatabase::createCurrent(const QString &path)
{
    TestDatabase t = createSchemaOnly(path);
    // The Config, Skills and Components tables must exist by now, which is why the schema comes
    // first.
    addConfigOptions(t.db());
    addPreconfiguredTemplates(t.db());
    return t;
}

TestDatabase TestDatabase::open(const QString &path, const QString &password)
{
    Database::OpenOptions options;
    options.password = password;
    return TestDatabase(Database::open(path, options));
}

void TestDatabase::addConfigOptions(Database &db)
{
    // Each row is name, description and value, all as text. Nothing checks for options already
    // there, so a second call tries to insert the same names again.
    const QList<QStringList> rows = {
        {"ForceLogins", "Set to 0 to disable logins, 1 to enable", "1"},
        {"BackupOnStartup", "Set to 0 to disable, 1 to enable", "1"},
        {"BackupPath", "Folder path where backups will be stored", ""},
        {"BackupDaysToKeep", "Number of days backups will be kept", "30"},
    };
    for (const QStringList &row : rows) {
        db.execute(QStringLiteral("insert into Config (ConfigName,ConfigDescription,ConfigValue) "
                                  "values (?,?,?)"),
                   {row.at(0), row.at(1), row.at(2)});
    }
}

namespace {

// Builds one statement and runs it for each row. Two fields give the placeholders "?,?", so every
// row must hold its values in the number and order of list.fields.
void insertRows(Database &db, const QString &table, const PreconfiguredList &list)
{
    QStringList columns;
    for (const QString &f : list.fields)
        columns << ColumnType::quoted(f);
    const QString sql =
        QStringLiteral("insert into ") + table + QStringLiteral(" (") +
        columns.join(QLatin1Char(',')) + QStringLiteral(") values (") +
        QStringList(list.fields.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
        QLatin1Char(')');
    for (const QVariantList &row : list.rows)
        db.execute(sql, row);
}

} // namespace

void TestDatabase::addPreconfiguredTemplates(Database &db)
{
    insertRows(db, QStringLiteral("Skills"), InitPreconfiguredSkills());
    insertRows(db, QStringLiteral("Components"), InitPreconfiguredComponents());
}

TestDatabase &TestDatabase::dropTable(const QString &table)
{
    m_db->dropTable(table);
    return *this;
}

TestDatabase &TestDatabase::dropColumn(const QString &table, const QString &column)
{
    // An index goes as a whole when the column is among its fields, so one over two columns is
    // lost for the other column too. This happens before the column itself is deleted.
    for (const IndexDef &index : m_db->tableDef(table).indexes) {
        if (index.fields.contains(column))
            m_db->deleteIndex(table, index.name);
    }
    m_db->deleteField(table, column);
    return *this;
}

TestDatabase &TestDatabase::addIndex(const QString &table, const QString &name,
                                     const QStringList &fields, bool unique)
{
    // Members not set here keep IndexDef's defaults.
    IndexDef index;
    index.name = name;
    index.fields = fields;
    index.unique = unique;
    m_db->createIndex(table, index);
    return *this;
}

TestDatabase &TestDatabase::dropIndex(const QString &table, const QString &name)
{
    m_db->deleteIndex(table, name);
    return *this;
}

// An empty `where` deletes every row. Otherwise it goes into the statement as SQL, with its values
// in `params`: "AthleteID = ?" with {3} deletes the athlete with key 3.
TestDatabase &TestDatabase::deleteRows(const QString &table, const QString &where,
                                       const QVariantList &params)
{
    m_db->execute(QStringLiteral("delete from ") + ColumnType::quoted(table) +
                      (where.isEmpty() ? QString() : QStringLiteral(" where ") + where),
                  params);
    return *this;
}

qint64 TestDatabase::insert(const QString &table, const QVariantMap &values)
{
    QStringList columns;
    QVariantList params;
    // One pass fills both lists, so the n-th placeholder belongs to the n-th column; the map
    // yields them sorted by column name. At least one value is needed, as SQLite does not accept
    // an empty column list.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << ColumnType::quoted(it.key());
        params << it.value();
    }
    m_db->execute(QStringLiteral("insert into ") + ColumnType::quoted(table) +
                      QStringLiteral(" (") + columns.join(QLatin1Char(',')) +
                      QStringLiteral(") values (") +
                      QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                      QLatin1Char(')'),
                  params);
    return m_db->lastInsertId();
}

TestDatabase &TestDatabase::setPassword(const QString &password)
{
    m_db->changePassword(QString(), password);
    return *this;
}

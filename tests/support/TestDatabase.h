#pragma once

#include "engine/Database.h"

#include <QString>
#include <QVariantMap>

#include <memory>

// Builds database files for tests: a current file (every expected table,
// column and index, the Config options and the preconfigured templates), or an
// empty one, then changed step by step to show what a test needs.
//
//   TestDatabase::createCurrent(path).dropColumn("Athletes", "AthleteEmail").close();
class TestDatabase
{
public:
    // A file that opens without a conversion (it has no database password).
    static TestDatabase createCurrent(const QString &path);
    // Every expected table, column and index, but no rows.
    static TestDatabase createSchemaOnly(const QString &path);
    // A new file without tables.
    static TestDatabase createEmpty(const QString &path);
    static TestDatabase open(const QString &path, const QString &password = {});

    // The rows a current file holds; for building files and for conversion steps in tests.
    static void addConfigOptions(Database &db);
    static void addPreconfiguredTemplates(Database &db);

    TestDatabase(TestDatabase &&) = default;
    TestDatabase &operator=(TestDatabase &&) = default;

    Database &db() { return *m_db; }
    QString path() const { return m_db->path(); }

    TestDatabase &dropTable(const QString &table);
    // Removes a column together with the indexes that use it.
    TestDatabase &dropColumn(const QString &table, const QString &column);
    // Changes a column's definition in place, keeping its values: `change` edits
    // a copy of the column's current FieldDef.
    template <typename Change>
    TestDatabase &changeColumn(const QString &table, const QString &column, Change change)
    {
        FieldDef def = *m_db->tableDef(table).field(column);
        change(def);
        m_db->alterField(table, column, def);
        return *this;
    }
    TestDatabase &addIndex(const QString &table, const QString &name, const QStringList &fields,
                           bool unique = false);
    TestDatabase &dropIndex(const QString &table, const QString &name);
    TestDatabase &deleteRows(const QString &table, const QString &where = {},
                             const QVariantList &params = {});
    // Adds a row; returns its key (0 for a table without one).
    qint64 insert(const QString &table, const QVariantMap &values);
    TestDatabase &setPassword(const QString &password);
    // Closes the file, so that the code under test can open it.
    void close() { m_db.reset(); }

private:
    explicit TestDatabase(std::unique_ptr<Database> db) : m_db(std::move(db)) {}
    std::unique_ptr<Database> m_db;
};

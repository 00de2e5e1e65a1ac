#include "repair/EmptyTablesFile.h"

#include "common/NumberedError.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/FileReplace.h"

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include <optional>

namespace {

const QString Source = QStringLiteral("DBEngine.CreateDatabase");

struct EmptyFile
{
    QList<TableDef> tables;
    QByteArray bytes;
};

QByteArray madeAfresh(const QList<TableDef> &tables)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.mdb"));
    {
        const std::unique_ptr<Database> db = Database::create(path);
        Transaction transaction(*db);
        for (const TableDef &table : tables)
            db->createTable(table);
        transaction.commit();
    }
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::ReadOnly))
        throw NumberedError(DbErrors::CannotWrite, Source,
                            QStringLiteral("Could not create '%1'.").arg(path));
    return file.readAll();
}

} // namespace

std::unique_ptr<Database> CreateWithEmptyTables(const QString &path, const QList<TableDef> &tables)
{
    static QMutex mutex;
    static std::optional<EmptyFile> made;
    QByteArray bytes;
    {
        const QMutexLocker lock(&mutex);
        if (!made || made->tables != tables)
            made = EmptyFile{tables, madeAfresh(tables)};
        bytes = made->bytes;
    }
    FileReplace::createOwnerOnly(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        file.remove();
        throw NumberedError(DbErrors::CannotWrite, Source,
                            QStringLiteral("Could not create '%1'.").arg(path));
    }
    file.close();
    return Database::open(path);
}

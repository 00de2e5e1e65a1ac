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
    QList<IndexesMadeLater::Index> madeLater;
};

EmptyFile madeAfresh(const QList<TableDef> &tables)
{
    QList<IndexesMadeLater::Index> madeLater;
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.mdb"));
    {
        const std::unique_ptr<Database> db = Database::create(path);
        Transaction transaction(*db);
        for (const TableDef &table : tables)
            db->createTable(table);
        madeLater = IndexesMadeLater::takeOut(db->handle(), IndexesMadeLater::Refusing::Kept);
        transaction.commit();
    }
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::ReadOnly))
        throw NumberedError(DbErrors::CannotWrite, Source,
                            QStringLiteral("Could not create '%1'.").arg(path));
    return {tables, file.readAll(), madeLater};
}

} // namespace

EmptyTablesFile CreateWithEmptyTables(const QString &path, const QList<TableDef> &tables)
{
    static QMutex mutex;
    static std::optional<EmptyFile> made;
    QByteArray bytes;
    QList<IndexesMadeLater::Index> madeLater;
    {
        const QMutexLocker lock(&mutex);
        if (!made || made->tables != tables)
            made = madeAfresh(tables);
        bytes = made->bytes;
        madeLater = made->madeLater;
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
    return {Database::open(path), madeLater};
}

#include "repair/EmptyTablesFile.h"

#include "common/NumberedError.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/FileReplace.h"
#include "engine/RawConnection.h"

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace {

const QString Source = QStringLiteral("DBEngine.CreateDatabase");

struct EmptyFile
{
    QList<TableDef> tables;
    std::optional<QSet<QString>> filled;
    QByteArray bytes;
    QList<IndexesMadeLater::Index> madeLater;
};

// The files made for sets of tables filled, the one used last first: a
// repair sees few such sets (those the damaged file's pages hold rows of).
constexpr qsizetype FilesKept = 8;

NumberedError notCreated(const QString &path)
{
    return NumberedError(DbErrors::CannotWrite, Source,
                         QStringLiteral("Could not create '%1'.").arg(path));
}

// Writes `bytes` as a new file of the owner's alone at `path`.
void writeNew(const QString &path, const QByteArray &bytes)
{
    FileReplace::createOwnerOnly(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        file.remove();
        throw notCreated(path);
    }
}

QByteArray contents(const QTemporaryDir &dir, const QString &path)
{
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::ReadOnly))
        throw notCreated(path);
    return file.readAll();
}

// Every table, without the indexes to be made later of any.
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
    return {tables, std::nullopt, contents(dir, path), madeLater};
}

// The file of every table made again with the indexes of the tables not
// `filled`: a few statements, where making every table again is many.
EmptyFile narrowed(const EmptyFile &all, const QSet<QString> &filled)
{
    QList<IndexesMadeLater::Index> madeLater;
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.mdb"));
    writeNew(path, all.bytes);
    {
        const std::unique_ptr<Database> db = Database::open(path);
        Transaction transaction(*db);
        for (const IndexesMadeLater::Index &index : all.madeLater) {
            if (filled.contains(index.table))
                madeLater.append(index);
            else
                RawConnection::run(db->handle(), index.sql, Source);
        }
        transaction.commit();
    }
    return {all.tables, filled, contents(dir, path), madeLater};
}

} // namespace

EmptyTablesFile CreateWithEmptyTables(const QString &path, const QList<TableDef> &tables,
                                      const std::optional<QSet<QString>> &filled)
{
    static QMutex mutex;
    static std::optional<EmptyFile> all;
    static QList<EmptyFile> made;
    QByteArray bytes;
    QList<IndexesMadeLater::Index> madeLater;
    {
        const QMutexLocker lock(&mutex);
        if (!all || all->tables != tables) {
            all = madeAfresh(tables);
            made.clear();
        }
        const EmptyFile *file = &*all;
        if (filled) {
            const auto found = std::find_if(made.begin(), made.end(), [&](const EmptyFile &f) {
                return f.filled == filled;
            });
            if (found != made.end()) {
                made.move(found - made.begin(), 0);
            } else {
                made.prepend(narrowed(*all, *filled));
                if (made.size() > FilesKept)
                    made.removeLast();
            }
            file = &made.constFirst();
        }
        bytes = file->bytes;
        madeLater = file->madeLater;
    }
    writeNew(path, bytes);
    return {Database::open(path), madeLater};
}

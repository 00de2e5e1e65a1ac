#include "repair/EmptyTablesFile.h"

#include "common/NumberedError.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/FileReplace.h"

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

// The empty files made, the one used last first: a repair sees few sets of
// tables filled (those the damaged file's pages hold rows of).
constexpr qsizetype FilesKept = 8;

EmptyFile madeAfresh(const QList<TableDef> &tables, const std::optional<QSet<QString>> &filled)
{
    QList<IndexesMadeLater::Index> madeLater;
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.mdb"));
    {
        const std::unique_ptr<Database> db = Database::create(path);
        Transaction transaction(*db);
        for (const TableDef &table : tables)
            db->createTable(table);
        madeLater =
            IndexesMadeLater::takeOut(db->handle(), IndexesMadeLater::Refusing::Kept, filled);
        transaction.commit();
    }
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::ReadOnly))
        throw NumberedError(DbErrors::CannotWrite, Source,
                            QStringLiteral("Could not create '%1'.").arg(path));
    return {tables, filled, file.readAll(), madeLater};
}

} // namespace

EmptyTablesFile CreateWithEmptyTables(const QString &path, const QList<TableDef> &tables,
                                      const std::optional<QSet<QString>> &filled)
{
    static QMutex mutex;
    static QList<EmptyFile> made;
    QByteArray bytes;
    QList<IndexesMadeLater::Index> madeLater;
    {
        const QMutexLocker lock(&mutex);
        const auto found = std::find_if(made.begin(), made.end(), [&](const EmptyFile &file) {
            return file.filled == filled && file.tables == tables;
        });
        if (found != made.end()) {
            made.move(found - made.begin(), 0);
        } else {
            made.prepend(madeAfresh(tables, filled));
            if (made.size() > FilesKept)
                made.removeLast();
        }
        bytes = made.constFirst().bytes;
        madeLater = made.constFirst().madeLater;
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

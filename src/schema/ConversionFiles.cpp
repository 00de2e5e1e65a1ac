/*
 * Makes the safety copy, the work copy and the final replacement of a converted file, and checks
 * beforehand that the replacement can succeed. Safety copies and replacements are written in full
 * to a temporary file first and take their final name only then, so an interrupted copy never
 * stands under that name.
 */
#include "schema/ConversionFiles.h"

#include "common/DatabasePassword.h"
#include "common/NumberedError.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/FileReplace.h"
#include "engine/TempFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString Source = QStringLiteral("ConvertDatabase");

[[noreturn]] void cannotWrite(const QString &path, const QString &reason)
{
    throw NumberedError(DbErrors::CannotWrite, Source,
                        QStringLiteral("The file %1 could not be written: %2")
                            .arg(QDir::toNativeSeparators(path), reason));
}

// Whether a file or folder may be written: the owner's write bit is honoured
// even for a user the system lets write anyway.
bool writable(const QString &path)
{
    const QFileInfo info(path);
    return info.isWritable() && (QFile::permissions(path) & QFile::WriteOwner);
}

bool sameContents(const QString &one, const QString &other)
{
    QFile a(one);
    QFile b(other);
    // Files of different size need no reading. One that cannot be opened counts as different, so
    // an unreadable safety copy leads to a new one.
    if (a.size() != b.size() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    // Reading 1,048,576 bytes at a time keeps large files out of memory; 2.5 MB takes three
    // rounds. Two empty files skip the loop and are equal.
    constexpr qint64 Chunk = 1 << 20;
    while (!a.atEnd()) {
        if (a.read(Chunk) != b.read(Chunk))
            return false;
    }
    return true;
}

} // namespace

QString ConversionFiles::safetyCopyPath(const QString &source)
{
    return FileReplace::numberedCopyName(source, QStringLiteral("_save"));
}

QString ConversionFiles::makeSafetyCopy(const QString &source, ProgressSink *progress)
{
    // Written under a temporary name of the source's, so that a copy cut short
    // is cleared away when the source is next opened.
    TempFile temp(source, TempFile::Purpose::Conversion);
    for (const QString &copy :
         FileReplace::numberedCopies(temp.target(), QStringLiteral("_save"))) {
        if (sameContents(copy, temp.target()))
            return copy;
    }
    FileReplace::copyContents(source, temp.path(), progress);
    // The free name is chosen after the copying, just before it is taken.
    const QString copy = safetyCopyPath(temp.target());
    temp.moveTo(copy);
    return copy;
}

void ConversionFiles::copyFile(const QString &source, const QString &destination,
                               ProgressSink *progress)
{
    // The file exists with its restricted permissions before any contents go in, so others cannot
    // read it even while it is being filled.
    FileReplace::createOwnerOnly(destination);
    FileReplace::copyContents(source, destination, progress);
}

void ConversionFiles::requireWritable(const QString &source)
{
    // A path that does not exist has an empty canonical path and is refused as well. The folder
    // matters because the replacement creates a file there and renames it.
    const QFileInfo info(QFileInfo(source).canonicalFilePath());
    if (!writable(info.filePath()) || !writable(info.absolutePath()))
        throw NumberedError(DbErrors::ReadOnly, Source,
                            QStringLiteral("The file %1 or its folder is read-only.")
                                .arg(QDir::toNativeSeparators(source)));
}

void ConversionFiles::replaceFile(const QString &from, const QString &target,
                                  ProgressSink *progress)
{
    if (Database::isOpen(target)) {
        throw NumberedError(
            DbErrors::FileInUse, Source,
            QStringLiteral("The file %1 is in use.").arg(QDir::toNativeSeparators(target)));
    }
    // On Unix a rename needs rights to the folder, not to the file, so it would replace a
    // read-only target unless this refused it.
    if (!writable(target))
        cannotWrite(target, QStringLiteral("the file is read-only"));
    TempFile temp(target, TempFile::Purpose::Conversion);
    FileReplace::copyContents(from, temp.path(), progress);
    temp.replaceTarget();
}

std::unique_ptr<Database>
ConversionFiles::openWithPasswordRetry(const QString &path, bool exclusive, bool &protectedFile)
{
    Database::OpenOptions options;
    options.exclusive = exclusive;
    try {
        protectedFile = false;
        return Database::open(path, options);
    } catch (const NumberedError &e) {
        // Only a rejected password leads to the second attempt; other errors go straight to the
        // caller.
        if (e.number() != DbErrors::NotValidPassword)
            throw;
    }
    options.password = DatabasePassword();
    // Set before the retry, so it is true even when the second attempt throws.
    protectedFile = true;
    return Database::open(path, options);
}

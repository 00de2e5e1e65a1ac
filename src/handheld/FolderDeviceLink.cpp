/*
 * Carries out the handheld commands on an ordinary folder. A device path first goes through
 * localPathOf(), which splits it at the backslashes, checks the parts, joins them under the root
 * and has insideRoot() follow links; a path that fails there yields no local path. The file
 * commands ask IsDeviceConnected() before anything else, so ConnectDevice() has to come first. The
 * root check, opening, creating and free space are virtual, so a subclass can change them without
 * touching the copy loops.
 */
#include "handheld/FolderDeviceLink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>

#include <cstdio>

namespace {

const QChar DeviceSeparator = QLatin1Char('\\');

bool acceptablePart(const QString &part)
{
    // A doubled or trailing backslash leaves an empty part: "\Data\" splits into "Data" and "",
    // and is refused.
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
        return false;
    for (const QChar c : part)
        if (c.unicode() < 0x20 || c == QLatin1Char('/') || c == QLatin1Char(':'))
            return false;
    return true;
}

bool hasWildcard(const QString &part)
{
    return part.contains(QLatin1Char('*')) || part.contains(QLatin1Char('?'));
}

// "*" any run of characters, "?" one character, the rest as it stands.
QRegularExpression patternOf(const QString &wildcard)
{
    // "a*.tx?" becomes "a.*\.tx."; anchoring it makes the whole name count, so "ba1.txt" does not
    // match.
    QString expression;
    for (const QChar c : wildcard) {
        if (c == QLatin1Char('*'))
            expression += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::CaseInsensitiveOption);
}

// The device path's folder and last part.
std::pair<QString, QString> splitLast(const QString &devicePath)
{
    // "\Data\a.txt" gives "\Data" and "a.txt". Without a backslash the index is -1 and both halves
    // are the whole text.
    const qsizetype cut = devicePath.lastIndexOf(DeviceSeparator);
    return {devicePath.left(cut), devicePath.mid(cut + 1)};
}

} // namespace

FolderDeviceLink::FolderDeviceLink(QString root) : m_root(std::move(root)) {}

void FolderDeviceLink::setRoot(const QString &root)
{
    if (root != m_root)
        m_connected = false;
    m_root = root;
}

bool FolderDeviceLink::rootUsable() const
{
    if (m_root.trimmed().isEmpty())
        return false;
    const QFileInfo info(m_root);
    return info.isDir() && info.isWritable();
}

bool FolderDeviceLink::ConnectDevice()
{
    // Checked anew at each call, so a failed attempt also ends an earlier connection.
    m_connected = rootUsable();
    return m_connected;
}

void FolderDeviceLink::DisconnectDevice()
{
    m_connected = false;
}

QString FolderDeviceLink::GetDeviceVersion() const
{
    // The flag does not notice a folder that has gone since, such as a stick pulled out, so the
    // root is checked again.
    if (!m_connected || !rootUsable())
        return {};
    return QStringLiteral("1.0.0 ") + QDir::toNativeSeparators(m_root);
}

bool FolderDeviceLink::insideRoot(const QString &path) const
{
    const QString root = QFileInfo(m_root).canonicalFilePath();
    if (root.isEmpty())
        return false;
    // The deepest part of the path that exists decides where it leads.
    QFileInfo existing(path);
    // Climbs from a file still to be created to a folder that exists: "/mnt/dev/new/a.txt" without
    // "new" ends at "/mnt/dev". A dangling link stops the climb too, or its parent would be judged
    // instead of its target.
    while (!existing.exists() && !existing.isSymLink()) {
        const QString parent = existing.absolutePath();
        // The top of the file system is its own parent; without this test the loop would not end.
        if (parent == existing.absoluteFilePath())
            return false;
        existing = QFileInfo(parent);
    }
    const QString canonical = existing.canonicalFilePath();
    if (canonical.isEmpty())
        return false; // a link that leads nowhere
    // The added slash keeps siblings out: with the root "/mnt/dev", "/mnt/dev2/a" begins with the
    // root's text but not with "/mnt/dev/".
    return canonical == root || canonical.startsWith(root + QLatin1Char('/'));
}

std::optional<QString> FolderDeviceLink::localPathOf(const QString &devicePath) const
{
    // QDir takes an empty path as the working directory, so a blank root is refused before it is
    // used.
    if (m_root.trimmed().isEmpty() || !devicePath.startsWith(DeviceSeparator))
        return std::nullopt;
    const QStringList parts = devicePath.mid(1).split(DeviceSeparator);
    for (const QString &part : parts)
        if (!acceptablePart(part))
            return std::nullopt;
    const QString path =
        QDir(m_root).absolutePath() + QLatin1Char('/') + parts.join(QLatin1Char('/'));
    if (!insideRoot(path))
        return std::nullopt;
    return path;
}

QStringList FolderDeviceLink::FindDeviceFiles(const QString &searchPath) const
{
    if (!IsDeviceConnected())
        return {};
    const auto [folder, pattern] = splitLast(searchPath);
    // localPathOf() refuses an empty last part, so a made-up "x" carries the folder through the
    // checks: "\*.txt" goes in as "\x" and searches the root itself.
    const std::optional<QString> local =
        localPathOf(folder + DeviceSeparator + QStringLiteral("x"));
    if (!local || pattern.isEmpty() || pattern.contains(QLatin1Char('/')))
        return {};
    const QRegularExpression match = patternOf(pattern);
    QStringList found;
    const QDir dir = QFileInfo(*local).dir();
    // The result holds bare names, folders included; entries whose links lead out of the root are
    // dropped.
    for (const QString &name : dir.entryList(
             QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name))
        if (match.match(name).hasMatch() && insideRoot(dir.filePath(name)))
            found.append(name);
    return found;
}

bool FolderDeviceLink::DeviceFileExists(const QString &devicePath) const
{
    if (!IsDeviceConnected())
        return false;
    if (hasWildcard(splitLast(devicePath).second))
        return !FindDeviceFiles(devicePath).isEmpty();
    const std::optional<QString> local = localPathOf(devicePath);
    return local && QFileInfo::exists(*local);
}

bool FolderDeviceLink::DeleteDeviceFile(const QString &devicePath)
{
    if (!IsDeviceConnected())
        return false;
    const std::optional<QString> local = localPathOf(devicePath);
    if (!local || hasWildcard(splitLast(devicePath).second))
        return false;
    const QFileInfo info(*local);
    // A file that is already gone counts as deleted, while a folder is refused below.
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir())
        return false;
    return QFile::remove(*local);
}

std::unique_ptr<QIODevice> FolderDeviceLink::openForReading(const QString &path) const
{
    auto file = std::make_unique<QFile>(path);
    if (!QFileInfo(path).isFile() || !file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

std::unique_ptr<QIODevice> FolderDeviceLink::createForWriting(const QString &path) const
{
    auto file = std::make_unique<QFile>(path);
    // NewOnly fails if the file has appeared since the caller looked, and Unbuffered lets a write
    // error show at the write() that met it.
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return nullptr;
    return file;
}

qint64 FolderDeviceLink::bytesFree() const
{
    return QStorageInfo(m_root).bytesAvailable();
}

DeviceLink::Status FolderDeviceLink::CopyFileFromDevice(const QString &devicePath,
                                                        const QString &localPath)
{
    if (!IsDeviceConnected())
        return NotConnected;
    const std::optional<QString> source = localPathOf(devicePath);
    if (!source)
        return InvalidParameter;
    const std::unique_ptr<QIODevice> device = openForReading(*source);
    if (!device)
        return NotOpened;
    // QSaveFile fills a temporary file and puts it in place at commit(), so a copy that breaks off
    // leaves an earlier local file as it was.
    QSaveFile local(localPath);
    if (!local.open(QIODevice::WriteOnly) ||
        !local.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return LocalFailed;
    char buffer[BlockSize];
    for (;;) {
        const qint64 read = device->read(buffer, BlockSize);
        if (read < 0) {
            local.cancelWriting();
            return ReadFailed;
        }
        if (read == 0)
            break;
        if (local.write(buffer, read) != read) {
            local.cancelWriting();
            return LocalFailed;
        }
    }
    return local.commit() ? Done : LocalFailed;
}

DeviceLink::Status FolderDeviceLink::CopyFileToDevice(const QString &localPath,
                                                      const QString &devicePath)
{
    if (!IsDeviceConnected())
        return NotConnected;
    const std::optional<QString> target = localPathOf(devicePath);
    if (!target || hasWildcard(splitLast(devicePath).second))
        return InvalidParameter;
    QFile source(localPath);
    if (!source.open(QIODevice::ReadOnly))
        return LocalFailed;
    // Read whole before the device is touched: an unreadable source leaves nothing behind there,
    // and the size is known for the space check.
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return LocalFailed;
    const QFileInfo info(*target);
    if (info.exists() || info.isSymLink())
        return FileExists;
    if (bytesFree() < bytes.size())
        return DiskFull;
    // The path was first judged by the deepest folder that existed; once the missing ones are made
    // it is checked again in full.
    if (!QDir().mkpath(info.absolutePath()) || !insideRoot(*target))
        return InvalidParameter;
    std::unique_ptr<QIODevice> device = createForWriting(*target);
    if (!device)
        return QFileInfo::exists(*target) ? FileExists : WriteFailed;
    const auto fail = [&](qint64 remaining) {
        // Closed before it is removed, because Windows does not delete an open file.
        device.reset();
        QFile::remove(*target);
        return bytesFree() < remaining ? DiskFull : WriteFailed;
    };
    qint64 done = 0;
    while (done < bytes.size()) {
        // 5000 bytes go out as 2048, 2048 and 904. A write may take fewer than offered, so done
        // counts what was taken.
        const qint64 written =
            device->write(bytes.constData() + done, std::min(BlockSize, bytes.size() - done));
        if (written <= 0)
            return fail(bytes.size() - done);
        done += written;
    }
    device->close();
    // Closing can bring up an error as well. The cast is needed because error() belongs to
    // QFileDevice and an override may return another QIODevice.
    if (auto *file = dynamic_cast<QFileDevice *>(device.get());
        file && file->error() != QFileDevice::NoError)
        return fail(0);
    return Done;
}

bool FolderDeviceLink::RenameDeviceFile(const QString &fromPath, const QString &toPath)
{
    if (!IsDeviceConnected())
        return false;
    const std::optional<QString> from = localPathOf(fromPath);
    const std::optional<QString> to = localPathOf(toPath);
    if (!from || !to || QFileInfo(*to).isDir())
        return false;
    // Unlike QFile::rename(), std::rename() does not itself refuse an existing target file; POSIX
    // systems replace it.
    return std::rename(QFile::encodeName(*from).constData(), QFile::encodeName(*to).constData()) ==
           0;
}

#pragma once

#include <QString>

#include <optional>

// Which database files this program has open, and how, so that an exclusive
// open and the file operations (compact, repair) can refuse a file in use.
namespace OpenFiles {

// One open of a file, registered until it goes. It keeps the file it stands
// for, so that the open ends also when the path it was made through has since
// been pointed elsewhere, removed or made a loop.
class Registration
{
public:
    Registration(Registration &&other) noexcept;
    Registration &operator=(Registration &&other) noexcept;
    Registration(const Registration &) = delete;
    Registration &operator=(const Registration &) = delete;
    ~Registration();

private:
    friend std::optional<Registration> acquire(const QString &path, bool exclusive);
    Registration(QString file, bool exclusive);
    void release();

    QString m_file; // RealFilePath of the path opened; empty once released
    bool m_exclusive = false;
};

// Registers an open of the file a path stands for (RealFilePath); nothing
// (and nothing registered) when the file is held exclusively, or when an
// exclusive open meets a file already open. Raises as RealFilePath does.
std::optional<Registration> acquire(const QString &path, bool exclusive);
// True when the file a path stands for (RealFilePath) is open. Raises as
// RealFilePath does, as acquire() does.
bool isOpen(const QString &path);

} // namespace OpenFiles

#pragma once

#include "handheld/DeviceFiles.h"
#include "handheld/FolderDeviceLink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A handheld for tests: a temporary folder behind the folder link, with
// switches that make its storage fail. It starts connected.
class FakeDevice final : public FolderDeviceLink
{
public:
    bool connectFails = false;   // the folder is not usable (no storage mounted)
    bool openFails = false;      // no device file can be opened for reading
    qint64 readFailsAfter = -1;  // reads fail once this many bytes were read
    qint64 writeFailsAfter = -1; // writes fail once this many bytes were written
    qint64 free = qint64(1) << 30;
    QList<qint64> writes; // the size of every write asked for

    FakeDevice()
    {
        setRoot(m_dir.path());
        ConnectDevice();
    }

    QString folder() const { return m_dir.path(); }
    // The local path of a file of the device folder.
    QString file(const QString &name) const
    {
        return m_dir.path() + QStringLiteral("/Application Data/VantrlMobile/") + name;
    }
    void put(const QString &name, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(file(name)).absolutePath());
        QFile out(file(name));
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
    }
    QByteArray bytes(const QString &name) const
    {
        QFile in(file(name));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    QStringList lines(const QString &name) const
    {
        return DeviceFiles::readLines(file(name)).value_or(QStringList{QStringLiteral("<none>")});
    }

protected:
    bool rootUsable() const override { return !connectFails && FolderDeviceLink::rootUsable(); }
    std::unique_ptr<QIODevice> openForReading(const QString &path) const override
    {
        if (openFails)
            return nullptr;
        std::unique_ptr<QIODevice> file = FolderDeviceLink::openForReading(path);
        if (!file || readFailsAfter < 0)
            return file;
        return std::make_unique<Failing>(std::move(file), readFailsAfter, nullptr);
    }
    std::unique_ptr<QIODevice> createForWriting(const QString &path) const override
    {
        std::unique_ptr<QIODevice> file = FolderDeviceLink::createForWriting(path);
        if (!file)
            return file;
        return std::make_unique<Failing>(std::move(file), writeFailsAfter,
                                         const_cast<QList<qint64> *>(&writes));
    }
    qint64 bytesFree() const override { return free; }

private:
    // A file that fails its reads or writes past a number of bytes.
    class Failing final : public QIODevice
    {
    public:
        Failing(std::unique_ptr<QIODevice> inner, qint64 limit, QList<qint64> *writes)
            : m_inner(std::move(inner)), m_limit(limit), m_writes(writes)
        {
            open(m_inner->openMode() | QIODevice::Unbuffered);
        }

    protected:
        qint64 readData(char *data, qint64 maxSize) override
        {
            if (m_limit >= 0 && m_done >= m_limit)
                return -1;
            const qint64 n =
                m_inner->read(data, m_limit >= 0 ? std::min(maxSize, m_limit - m_done) : maxSize);
            m_done += std::max<qint64>(n, 0);
            return n;
        }
        qint64 writeData(const char *data, qint64 size) override
        {
            if (m_writes)
                m_writes->append(size);
            if (m_limit >= 0 && m_done >= m_limit)
                return -1;
            const qint64 n =
                m_inner->write(data, m_limit >= 0 ? std::min(size, m_limit - m_done) : size);
            m_done += std::max<qint64>(n, 0);
            return n;
        }

    private:
        std::unique_ptr<QIODevice> m_inner;
        qint64 m_limit;
        QList<qint64> *m_writes;
        qint64 m_done = 0;
    };

    QTemporaryDir m_dir;
};

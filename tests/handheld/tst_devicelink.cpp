#include "handheld/FakeDevice.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Folder = QStringLiteral("\\Application Data\\VantrlMobile\\");

QString local(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// The device link over a folder: connection, finding, copying and the paths
// it refuses.
class tst_DeviceLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connectsOnlyToAUsableFolder();
    void findsNamesByPatternWithoutRegardToCase();
    void deletingAnAbsentFileSucceeds();
    void copiesMoveWholeFilesInBlocks();
    void copyToTheDeviceNeverOverwrites();
    void aFullDiskOrFailedWriteLeavesNoPartOfAFile();
    void aReadFailurePartWayKeepsTheLocalFile();
    void replacingKeepsTheOldFileWhenTheCopyFails();
    void pathsOutsideTheRootAreRefused_data();
    void pathsOutsideTheRootAreRefused();
    void aLinkInsideTheRootMayNotLeadOut();
    void localFilesAndNulls();
};

void tst_DeviceLink::connectsOnlyToAUsableFolder()
{
    FakeDevice device;
    QVERIFY(device.IsDeviceConnected());
    QVERIFY(device.GetDeviceVersion().startsWith(QStringLiteral("1.0.0 ")));
    device.DisconnectDevice();
    QVERIFY(!device.IsDeviceConnected());
    QCOMPARE(
        device.CopyFileToDevice(QStringLiteral("/nonexistent"), Folder + QStringLiteral("a.txt")),
        DeviceLink::NotConnected);

    device.connectFails = true;
    QVERIFY(!device.ConnectDevice());
    QVERIFY(!device.IsDeviceConnected());
    device.connectFails = false;
    QVERIFY(device.ConnectDevice());

    QTemporaryDir other;
    FolderDeviceLink missing(other.filePath(QStringLiteral("not-there")));
    QVERIFY(!missing.ConnectDevice());
    FolderDeviceLink unset;
    QVERIFY(!unset.ConnectDevice());

    // The storage goes away: the handheld no longer answers.
    FolderDeviceLink unplugged(other.filePath(QStringLiteral("stick")));
    QDir().mkpath(other.filePath(QStringLiteral("stick")));
    QVERIFY(unplugged.ConnectDevice());
    QDir(other.filePath(QStringLiteral("stick"))).removeRecursively();
    QVERIFY(!unplugged.IsDeviceConnected());
}

void tst_DeviceLink::findsNamesByPatternWithoutRegardToCase()
{
    FakeDevice device;
    for (const char *name : {"VLDB.txt", "North_Football_Varsity_Bench.txt",
                             "north_Football_JV_Dash.TXT", "North_Soccer_A_B.txt", "notes.doc"})
        device.put(QString::fromLatin1(name), "x");
    device.put(QStringLiteral("sub/North_Football_Deep_Bench.txt"), "x");

    QCOMPARE(device.FindDeviceFiles(Folder + QStringLiteral("North_Football*.txt")),
             (QStringList{"North_Football_Varsity_Bench.txt", "north_Football_JV_Dash.TXT"}));
    QCOMPARE(device.FindDeviceFiles(Folder + QStringLiteral("VLDB.tx?")), QStringList{"VLDB.txt"});
    QCOMPARE(device.FindDeviceFiles(Folder + QStringLiteral("*.txt")).size(), 4);
    QVERIFY(device.FindDeviceFiles(Folder + QStringLiteral("Nobody*.txt")).isEmpty());
    QVERIFY(device.DeviceFileExists(Folder + QStringLiteral("*.doc")));
    QVERIFY(!device.DeviceFileExists(Folder + QStringLiteral("*.pdf")));
}

void tst_DeviceLink::deletingAnAbsentFileSucceeds()
{
    FakeDevice device;
    QVERIFY(device.DeleteDeviceFile(Folder + QStringLiteral("never.txt")));
    device.put(QStringLiteral("a.txt"), "x");
    QVERIFY(device.DeleteDeviceFile(Folder + QStringLiteral("a.txt")));
    QVERIFY(!QFile::exists(device.file(QStringLiteral("a.txt"))));
}

void tst_DeviceLink::copiesMoveWholeFilesInBlocks()
{
    FakeDevice device;
    QTemporaryDir dir;
    for (const qint64 size : {qint64(0), qint64(2048), qint64(2049), qint64(5000)}) {
        device.writes.clear();
        const QByteArray bytes(size, 'v');
        const QString name = QStringLiteral("f%1.txt").arg(size);
        QCOMPARE(device.CopyFileToDevice(local(dir, name, bytes), Folder + name), DeviceLink::Done);
        QCOMPARE(device.bytes(name), bytes);
        QList<qint64> expected;
        for (qint64 left = size; left > 0; left -= 2048)
            expected.append(std::min<qint64>(left, 2048));
        QCOMPARE(device.writes, expected);

        const QString back = dir.filePath(QStringLiteral("back-") + name);
        QCOMPARE(device.CopyFileFromDevice(Folder + name, back), DeviceLink::Done);
        QCOMPARE(read(back), bytes);
        QCOMPARE(QFile::permissions(back) & 0x0077, QFileDevice::Permissions());
    }
    QCOMPARE(device.CopyFileFromDevice(Folder + QStringLiteral("missing.txt"),
                                       dir.filePath(QStringLiteral("m"))),
             DeviceLink::NotOpened);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("m"))));
    device.openFails = true;
    QCOMPARE(device.CopyFileFromDevice(Folder + QStringLiteral("f0.txt"),
                                       dir.filePath(QStringLiteral("m"))),
             DeviceLink::NotOpened);
    QCOMPARE(DeviceStatusMessage(DeviceLink::NotOpened),
             QStringLiteral("Device File Does Not Exist Or Is Empty (0 Bytes)!"));
}

void tst_DeviceLink::copyToTheDeviceNeverOverwrites()
{
    FakeDevice device;
    QTemporaryDir dir;
    device.put(QStringLiteral("a.txt"), "old");
    QCOMPARE(device.CopyFileToDevice(local(dir, QStringLiteral("a"), "new"),
                                     Folder + QStringLiteral("a.txt")),
             DeviceLink::FileExists);
    QCOMPARE(device.bytes(QStringLiteral("a.txt")), QByteArray("old"));
    QCOMPARE(DeviceStatusMessage(DeviceLink::FileExists),
             QStringLiteral("A file already exists with the specified name."));
}

void tst_DeviceLink::aFullDiskOrFailedWriteLeavesNoPartOfAFile()
{
    FakeDevice device;
    QTemporaryDir dir;
    const QString source = local(dir, QStringLiteral("big"), QByteArray(5000, 'b'));
    device.free = 100;
    QCOMPARE(device.CopyFileToDevice(source, Folder + QStringLiteral("big.txt")),
             DeviceLink::DiskFull);
    QVERIFY(!QFile::exists(device.file(QStringLiteral("big.txt"))));
    QCOMPARE(DeviceStatusMessage(DeviceLink::DiskFull), QStringLiteral("Disk is Full."));

    // The storage fills up part-way: the copy ends at once.
    device.free = qint64(1) << 30;
    device.writeFailsAfter = 3000;
    QCOMPARE(device.CopyFileToDevice(source, Folder + QStringLiteral("big.txt")),
             DeviceLink::WriteFailed);
    QCOMPARE(device.writes.size(), 3);
    QVERIFY(!QFile::exists(device.file(QStringLiteral("big.txt"))));
}

void tst_DeviceLink::aReadFailurePartWayKeepsTheLocalFile()
{
    FakeDevice device;
    QTemporaryDir dir;
    device.put(QStringLiteral("data.txt"), QByteArray(6000, 'd'));
    const QString target = local(dir, QStringLiteral("copy"), "before");
    device.readFailsAfter = 2500;
    QCOMPARE(device.CopyFileFromDevice(Folder + QStringLiteral("data.txt"), target),
             DeviceLink::ReadFailed);
    QCOMPARE(read(target), QByteArray("before"));
}

void tst_DeviceLink::replacingKeepsTheOldFileWhenTheCopyFails()
{
    FakeDevice device;
    QTemporaryDir dir;
    device.put(QStringLiteral("a.txt"), "old");
    const QString source = local(dir, QStringLiteral("a"), "new contents");
    device.writeFailsAfter = 4;
    QCOMPARE(device.ReplaceDeviceFile(source, Folder + QStringLiteral("a.txt")),
             DeviceLink::WriteFailed);
    QCOMPARE(device.bytes(QStringLiteral("a.txt")), QByteArray("old"));
    QCOMPARE(QDir(QFileInfo(device.file(QStringLiteral("a.txt"))).absolutePath())
                 .entryList(QDir::Files | QDir::Hidden),
             QStringList{"a.txt"});

    device.writeFailsAfter = -1;
    QCOMPARE(device.ReplaceDeviceFile(source, Folder + QStringLiteral("a.txt")), DeviceLink::Done);
    QCOMPARE(device.bytes(QStringLiteral("a.txt")), QByteArray("new contents"));
}

void tst_DeviceLink::pathsOutsideTheRootAreRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("parent") << QStringLiteral("\\..\\escape.txt");
    QTest::newRow("parent inside the path")
        << QStringLiteral("\\Application Data\\VantrlMobile\\..\\..\\..\\escape.txt");
    QTest::newRow("current folder") << QStringLiteral("\\.\\escape.txt");
    // Stands for an absolute path of this computer outside the device folder.
    QTest::newRow("absolute workstation path") << QStringLiteral("<outside>/escape.txt");
    QTest::newRow("slash inside a part") << QStringLiteral("\\a/../../escape.txt");
    QTest::newRow("drive") << QStringLiteral("\\C:\\escape.txt");
    QTest::newRow("empty part") << QStringLiteral("\\a\\\\escape.txt");
    QTest::newRow("no leading backslash") << QStringLiteral("escape.txt");
}

void tst_DeviceLink::pathsOutsideTheRootAreRefused()
{
    QFETCH(QString, path);
    FakeDevice device;
    QTemporaryDir dir;
    QTemporaryDir outside;
    path.replace(QStringLiteral("<outside>"), outside.path());
    const QString source = local(dir, QStringLiteral("s"), "x");
    QVERIFY(!device.localPathOf(path));
    QCOMPARE(device.CopyFileToDevice(source, path), DeviceLink::InvalidParameter);
    QCOMPARE(device.CopyFileFromDevice(path, dir.filePath(QStringLiteral("t"))),
             DeviceLink::InvalidParameter);
    QVERIFY(!device.DeviceFileExists(path));
    QVERIFY(!device.DeleteDeviceFile(path));
    QVERIFY(device.FindDeviceFiles(path).isEmpty());
    QVERIFY(
        !QFile::exists(QFileInfo(device.folder()).absolutePath() + QStringLiteral("/escape.txt")));
    QVERIFY(!QFile::exists(outside.filePath(QStringLiteral("escape.txt"))));
}

void tst_DeviceLink::aLinkInsideTheRootMayNotLeadOut()
{
    FakeDevice device;
    QTemporaryDir outside;
    local(outside, QStringLiteral("secret.txt"), "secret");
    QVERIFY(QFile::link(outside.path(), device.folder() + QStringLiteral("/out")));
    QTemporaryDir dir;
    const QString path = QStringLiteral("\\out\\secret.txt");
    QCOMPARE(device.CopyFileFromDevice(path, dir.filePath(QStringLiteral("t"))),
             DeviceLink::InvalidParameter);
    QCOMPARE(device.CopyFileToDevice(local(dir, QStringLiteral("s"), "x"),
                                     QStringLiteral("\\out\\new.txt")),
             DeviceLink::InvalidParameter);
    QVERIFY(!device.DeleteDeviceFile(path));
    QVERIFY(device.FindDeviceFiles(QStringLiteral("\\out\\*.txt")).isEmpty());
    QCOMPARE(read(outside.filePath(QStringLiteral("secret.txt"))), QByteArray("secret"));
    QVERIFY(!QFile::exists(outside.filePath(QStringLiteral("new.txt"))));
}

void tst_DeviceLink::localFilesAndNulls()
{
    QTemporaryDir dir;
    QVERIFY(LocalFileExists(local(dir, QStringLiteral("plain"), "x")));
    QVERIFY(!LocalFileExists(local(dir, QStringLiteral(".hidden"), "x")));
    QVERIFY(!LocalFileExists(dir.path()));
    QVERIFY(!LocalFileExists(QString()));
    QVERIFY(!LocalFileExists(QStringLiteral("   ")));
    QCOMPARE(StripNulls(QStringLiteral("a") + QChar(0) + QStringLiteral("b") + QChar(0)),
             QStringLiteral("ab"));
}

QTEST_GUILESS_MAIN(tst_DeviceLink)
#include "tst_devicelink.moc"

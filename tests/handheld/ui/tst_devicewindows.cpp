/*
 * Drives the handheld device windows as a user would and checks what they show, write and report.
 * A FakeDevice plays the device, and DialogDriver keeps a callback for a window of a given type,
 * so the callback has to be registered before the step that opens that window. Messages to the
 * user are read back from a FakePrompter. The link, the root folder and the options are
 * program-wide state, which the tests and cleanup clear again.
 */
#include "handheld/ExchangeFixture.h"
#include "mainwindow/FilledWindow.h"

#include "handheld/DeviceFiles.h"
#include "handheld/ui/frmDeviceDownload.h"
#include "handheld/ui/frmDeviceFileViewer.h"
#include "handheld/ui/frmDeviceUpload.h"
#include "handheld/ui/frmMobileDevice.h"
#include "support/DialogDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// After the first field come the athlete, the new date and value with two flags, then the earlier
// date and value with two flags. The viewer below shows this record as 225 on 3/14/2011 becoming
// 235 on 3/14/2011.
const QString Changed =
    QStringLiteral("1,Ann Lee,3/14/2011,235,False,False,3/14/2011,225,False,False");

// The name must be that of a button inside w, because the result of the search is used without a
// null check.
bool enabled(const QWidget &w, const char *button)
{
    return w.findChild<QPushButton *>(QLatin1String(button))->isEnabled();
}

} // namespace

// The device windows, reached from the main window's menus.
class tst_DeviceWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test, also after one that stopped at a failed check, so options set through
    // Global() do not reach the next test.
    void cleanup() { Global().reset(); }
    void theMenusOpenTheDeviceWindows();
    void uploadWindowListsShowsAndMergesFiles();
    void mobileDeviceDialogKeepsKindAndFolder();
    void mobileDeviceOkAppliesTheUsersOptions();
};

void tst_DeviceWindows::theMenusOpenTheDeviceWindows()
{
    FilledWindow w;
    FakeDevice device;
    HandheldDevice::setLink(&device);
    Global().CurrentFilePath = w.f.db.path();
    // Declared after device and so destroyed before it: the link is cleared while the device still
    // exists, also when a failed check returns early.
    const auto cleanupLink = qScopeGuard([] { HandheldDevice::setLink(nullptr); });

    // A callback that is not called checks nothing, so this flag is what proves that the menu item
    // opened the dialog.
    bool settingsShown = false;
    DialogDriver::whenShown<frmMobileDevice>([&](frmMobileDevice &dialog) {
        settingsShown = true;
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblCurrentState"))->text(),
                 QStringLiteral("Connected"));
        DialogDriver::click(dialog, "cmdCancel");
    });
    w.window.findChild<QAction *>(QStringLiteral("mnuToolsList5"))->trigger();
    QVERIFY(settingsShown);

    w.chooseFromPopup(w.f.varsity->Node, "mnuTeamsDownloadTeam", [] {
        DialogDriver::whenShown<frmDeviceDownload>([](frmDeviceDownload &dialog) {
            DialogDriver::click(dialog, "cmdDownload");
            DialogDriver::click(dialog, "cmdDone");
        });
    });
    // Keeps processing events until the file appears or the wait times out, so the download need
    // not be finished when the popup call returns.
    QTRY_VERIFY(QFile::exists(device.file(DeviceFiles::MasterFileName)));
    QCOMPARE(device.lines(DeviceFiles::MasterFileName).at(3), QStringLiteral("Team,Varsity"));

    device.put(ExchangeFixture::BenchFile, Changed.toLatin1() + "\r\n");
    QStringList listed;
    // The list is read after Refresh and before Done, while the dialog still exists; the texts are
    // copied out to be compared later.
    w.chooseFromPopup(w.f.varsity->Node, "mnuTeamsUploadTeam", [&] {
        DialogDriver::whenShown<frmDeviceUpload>([&](frmDeviceUpload &dialog) {
            DialogDriver::click(dialog, "cmdRefresh");
            for (int row = 0; row < dialog.lstDeviceFiles()->count(); ++row)
                listed.append(dialog.lstDeviceFiles()->item(row)->text());
            DialogDriver::click(dialog, "cmdDone");
        });
    });
    QTRY_COMPARE(listed, QStringList{ExchangeFixture::BenchEntry});
    for (const FakePrompter::Shown &shown : w.prompter.shown())
        QVERIFY2(!shown.text.contains(QStringLiteral("not yet available")), qPrintable(shown.text));
    // The one message belongs to the download, so listing files in the upload window and closing
    // it has to stay silent.
    QCOMPARE(w.prompter.shown().size(), 1);
    QCOMPARE(w.prompter.shown().first().text, QStringLiteral("Download complete."));
}

void tst_DeviceWindows::uploadWindowListsShowsAndMergesFiles()
{
    ExchangeFixture f;
    // Ann is on the team and Zed is not, so merging this one file has to give one update and one
    // error.
    f.device.put(ExchangeFixture::BenchFile,
                 (Changed + QStringLiteral("\r\n1,Zed Ray,3/14/2011,1,False,False,3/14/2011,0,"
                                           "False,False\r\n"))
                     .toLatin1());
    f.device.put(ExchangeFixture::DashFile,
                 "1,Bo Park,4/2/2011,4.9,False,False,12/5/2026,-999,False,False\r\n");
    frmDeviceUpload window;
    window.show();
    for (const char *button : {"cmdUpload0", "cmdUpload1", "cmdViewContents", "cmdViewErrors"})
        QVERIFY(enabled(window, button));
    window.upload(0); // an empty list: nothing at all
    QVERIFY(f.prompter.shown().isEmpty());

    window.refreshDeviceFiles();
    QListWidget &list = *window.lstDeviceFiles();
    // The bench file was put on the device first but is listed second, so row 1 is the one to view
    // and upload below.
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.item(0)->text(), QStringLiteral("North High/Football/Varsity/40-Yard Dash"));
    list.setCurrentRow(1);

    QStringList summary;
    // The viewer's lists are copied while it is open, since the comparison comes after
    // viewContents has returned. Two raw lines for two records also show that the closing line
    // break adds no empty one.
    DialogDriver::whenShown<frmDeviceFileViewer>([&](frmDeviceFileViewer &viewer) {
        summary = viewer.lines(QStringLiteral("lstFileContents"));
        QCOMPARE(viewer.lines(QStringLiteral("lstRawData")).size(), 2);
        DialogDriver::click(viewer, "cmdDone");
    });
    window.viewContents();
    QCOMPARE(summary, (QStringList{"Ann Lee : 225 3/14/2011 ---> 235 3/14/2011",
                                   "Zed Ray : 0 3/14/2011 ---> 1 3/14/2011"}));

    // Uploading goes by check marks: row 0 stays unchecked and keeps its plain text, while row 1
    // gets its outcome appended.
    list.item(1)->setCheckState(Qt::Checked);
    window.upload(1);
    QCOMPARE(list.item(0)->text(), QStringLiteral("North High/Football/Varsity/40-Yard Dash"));
    QCOMPARE(list.item(1)->text(),
             ExchangeFixture::BenchEntry +
                 QStringLiteral(" > 1 athletes updated, 1 errors > device updated"));
    // Once merged, the current file can be neither uploaded nor viewed again, but its errors stay
    // open to view because Zed's record was not matched.
    QVERIFY(!enabled(window, "cmdUpload0"));
    QVERIFY(!enabled(window, "cmdViewContents"));
    QVERIFY(enabled(window, "cmdViewErrors"));
    // The record's new value 235 has reached the History, not the earlier 225.
    QCOMPARE(ExchangeFixture::history(f.annSheet(*f.bench)).first(),
             QStringLiteral("2011-03-14 235 0 0"));

    QStringList errors;
    DialogDriver::whenShown<frmDeviceFileViewer>([&](frmDeviceFileViewer &viewer) {
        errors = viewer.lines(QStringLiteral("lstFileErrors"));
        DialogDriver::click(viewer, "cmdDone");
    });
    window.viewErrors();
    QCOMPARE(errors, QStringList{"Athlete not found: 1,Zed Ray,3/14/2011,1,False,False,3/14/2011,0,"
                                 "False,False"});
}

void tst_DeviceWindows::mobileDeviceDialogKeepsKindAndFolder()
{
    TestHome home;
    FakePrompter prompter;
    HandheldDevice::setLink(nullptr);
    // Link and root outlive the dialogs, so both are cleared before the first dialog reads its
    // state, and the root again at the end.
    HandheldDevice::useRoot(QString());
    const QString folder = home.file(QStringLiteral("phone"));
    QDir().mkpath(folder);
    {
        frmMobileDevice dialog;
        auto *state = dialog.findChild<QLabel *>(QStringLiteral("lblCurrentState"));
        QCOMPARE(state->text(), QStringLiteral("Disconnected"));
        prompter.scriptAnswer(Prompter::Ok);
        DialogDriver::click(dialog, "cmdConnect");
        QCOMPARE(prompter.shown().last().text,
                 QStringLiteral("Mobile device type has not been selected."));
        // Index 1 is the entry "Device Folder", as the second dialog shows. Kind and folder must
        // be in place before Connect, which has just refused to work without a kind.
        dialog.findChild<QComboBox *>(QStringLiteral("cboDeviceType"))->setCurrentIndex(1);
        DialogDriver::type(dialog, "txtDeviceFolder", folder);
        DialogDriver::click(dialog, "cmdConnect");
        QCOMPARE(prompter.shown().last().text, QStringLiteral("Mobile device is now connected."));
        QCOMPARE(state->text(), QStringLiteral("Connected"));
        DialogDriver::click(dialog, "cmdOK");
    }
    // OK has to store both choices, since the next dialog is a new object and can take them from
    // nowhere else.
    QCOMPARE(Global().MobileDeviceType, 1);
    QCOMPARE(HandheldDevice::storedRoot(), folder);
    {
        frmMobileDevice dialog;
        QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("cboDeviceType"))->currentText(),
                 QStringLiteral("Device Folder"));
        // The connection made in the first dialog survived its closing, so connecting again is
        // answered with a message of its own.
        DialogDriver::click(dialog, "cmdConnect");
        QCOMPARE(prompter.shown().last().text,
                 QStringLiteral("Mobile device is already connected."));
        DialogDriver::click(dialog, "cmdDisconnect");
        QCOMPARE(prompter.shown().last().text,
                 QStringLiteral("Mobile device is now disconnected."));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblCurrentState"))->text(),
                 QStringLiteral("Disconnected"));
        DialogDriver::click(dialog, "cmdCancel");
    }
    HandheldDevice::useRoot(QString());
}

void tst_DeviceWindows::mobileDeviceOkAppliesTheUsersOptions()
{
    FilledWindow w;
    QTreeWidget &tree = *w.window.tvwPI();
    // The tree's font was set to other points than the option asks for.
    Global().NavigationPaneFontSize = 3; // 12 points
    QFont font = tree.font();
    font.setPointSize(8);
    tree.setFont(font);
    DialogDriver::whenShown<frmMobileDevice>(
        [](frmMobileDevice &dialog) { DialogDriver::click(dialog, "cmdOK"); });
    w.window.findChild<QAction *>(QStringLiteral("mnuToolsList5"))->trigger();
    // Checked as soon as the menu action returns, so OK must have changed the open window's tree
    // by then, from 8 points to 12.
    QCOMPARE(tree.font().pointSize(), 12);
}

// Widgets need a full QApplication, which this macro creates. The moc file is included because the
// Q_OBJECT class stands in this source file.
QTEST_MAIN(tst_DeviceWindows)
#include "tst_devicewindows.moc"

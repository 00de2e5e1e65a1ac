/*
 * Lists the device's data files and lets the user view them or merge them. The list starts empty
 * and is filled only by refreshDeviceFiles(); until then the other commands find no entry and
 * return. Row texts are the working data: the view commands derive file names from the highlighted
 * one, and upload() passes them all to DeviceMerge with their ticks and writes the texts back.
 * Highlighting a row chooses what is viewed, ticking it what "Upload Selected" takes.
 */
#include "handheld/ui/frmDeviceUpload.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/ReturnKey.h"
#include "handheld/DeviceConnection.h"
#include "handheld/DeviceFiles.h"
#include "handheld/DeviceLink.h"
#include "handheld/DeviceMerge.h"
#include "handheld/DeviceScope.h"
#include "handheld/DeviceUploadList.h"
#include "handheld/HandheldDevice.h"
#include "handheld/ui/ProgressPanel.h"
#include "handheld/ui/frmDeviceFileViewer.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmDeviceUpload::frmDeviceUpload(QWidget *parent) : BusyDialog(parent)
{
    setObjectName(QStringLiteral("frmDeviceUpload"));
    setWindowTitle(QStringLiteral("Upload from Mobile Device"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    auto *refresh = new QPushButton(QStringLiteral("Check Device for Available Data"), this);
    refresh->setObjectName(QStringLiteral("cmdRefresh"));
    layout->addWidget(refresh, 0, Qt::AlignLeft);
    m_progress = new ProgressPanel(QStringLiteral("pgbUpload"), this);
    layout->addWidget(m_progress);
    auto *frame =
        new QGroupBox(QStringLiteral("Your mobile device has the following data available for "
                                     "upload:"),
                      this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *frameLayout = new QGridLayout(frame);
    m_list = new QListWidget(frame);
    m_list->setObjectName(QStringLiteral("lstDeviceFiles")); // entries come sorted
    frameLayout->addWidget(m_list, 0, 0, 1, 4);
    const QString uploadTexts[2] = {QStringLiteral("Upload All"),
                                    QStringLiteral("Upload Selected")};
    for (int i = 0; i < 2; ++i) {
        m_cmdUpload[i] = new QPushButton(uploadTexts[i], frame);
        m_cmdUpload[i]->setObjectName(QStringLiteral("cmdUpload") + QString::number(i));
        frameLayout->addWidget(m_cmdUpload[i], 1, i);
        // The index is captured by value, since the loop variable is gone when the click comes; it
        // tells upload() which button was pressed.
        connect(m_cmdUpload[i], &QPushButton::clicked, this, [this, i] { upload(i); });
    }
    m_cmdViewContents = new QPushButton(QStringLiteral("View Contents..."), frame);
    m_cmdViewContents->setObjectName(QStringLiteral("cmdViewContents"));
    frameLayout->addWidget(m_cmdViewContents, 1, 2);
    m_cmdViewErrors = new QPushButton(QStringLiteral("View Errors..."), frame);
    m_cmdViewErrors->setObjectName(QStringLiteral("cmdViewErrors"));
    frameLayout->addWidget(m_cmdViewErrors, 1, 3);
    layout->addWidget(frame);
    auto *done = new QPushButton(QStringLiteral("Close"), this);
    done->setObjectName(QStringLiteral("cmdDone"));
    layout->addWidget(done, 0, Qt::AlignRight);
    setMinimumSize(720, 400);

    connect(refresh, &QPushButton::clicked, this, &frmDeviceUpload::refreshDeviceFiles);
    connect(m_cmdViewContents, &QPushButton::clicked, this, &frmDeviceUpload::viewContents);
    connect(m_cmdViewErrors, &QPushButton::clicked, this, &frmDeviceUpload::viewErrors);
    connect(done, &QPushButton::clicked, this, &frmDeviceUpload::reject);
    ReturnPressesOnlyTheDefault(*this);
}

void frmDeviceUpload::enableCommands(bool enabled)
{
    // The refresh button is not among these, so a new check of the device stays possible when the
    // rest is disabled.
    for (QPushButton *button : {m_cmdUpload[0], m_cmdUpload[1], m_cmdViewContents, m_cmdViewErrors})
        button->setEnabled(enabled);
}

QString frmDeviceUpload::highlighted() const
{
    // The current row counts here, whether ticked or not. Without one the result is empty, which
    // the view commands take as nothing to do.
    const QListWidgetItem *item = m_list->currentItem();
    return item ? DeviceFiles::entryName(item->text()) : QString();
}

void frmDeviceUpload::refreshDeviceFiles()
{
    if (busy())
        return;
    const Busy running(*this);
    const DeviceUploadList::Result result = DeviceUploadList::Build(
        HandheldDevice::link(), DeviceScope::current(), Global().prompter(), *m_progress);
    // Another outcome keeps the old rows visible but disables their commands below. A listing with
    // no entries enables them, and they return by themselves.
    if (result.outcome == DeviceUploadList::Outcome::Listed) {
        m_list->clear();
        for (const QString &entry : result.entries) {
            // Giving the list as parent already appends the item, so no addItem() follows.
            auto *item = new QListWidgetItem(entry, m_list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    enableCommands(result.outcome == DeviceUploadList::Outcome::Listed);
}

void frmDeviceUpload::upload(int index)
{
    // This also covers a click before the first refresh, when the buttons are enabled but the list
    // is empty.
    if (busy() || m_list->count() == 0)
        return;
    QList<DeviceMerge::Entry> entries;
    // Entries are in row order, one for each row; writing the texts back below relies on that.
    for (int row = 0; row < m_list->count(); ++row)
        entries.append({m_list->item(row)->text(), m_list->item(row)->checkState() == Qt::Checked});
    const Busy running(*this);
    // The last argument is true for "Upload Selected" (index 1) and false for "Upload All" (index
    // 0).
    const bool applied = DeviceMerge::Upload(HandheldDevice::link(), DeviceScope::current(),
                                             Global().prompter(), entries, index == 1);
    // Done whether or not the merge was applied. The entries must still have the count and order
    // of the rows, as they are matched by position alone.
    for (int row = 0; row < m_list->count(); ++row)
        m_list->item(row)->setText(entries.at(row).text);
    // "View Errors..." is left out, so the errors of the merge can still be looked at; a new
    // successful refresh enables the other three again.
    if (applied)
        for (QPushButton *button : {m_cmdUpload[0], m_cmdUpload[1], m_cmdViewContents})
            button->setEnabled(false);
}

void frmDeviceUpload::viewContents()
{
    const QString entry = highlighted();
    if (busy() || entry.isEmpty())
        return;
    DeviceLink &link = HandheldDevice::link();
    Prompter &prompter = Global().prompter();
    const QString title = QStringLiteral("Upload");
    if (!AskToConnect(link, prompter,
                      {title, ConnectionTextsOf::StillNotConnected,
                       QStringLiteral("You are now connected to your device..")})) {
        prompter.information(title, QStringLiteral("Cannot view file contents until the "
                                                   "connection issue has been resolved."));
        // Without a connection the whole window closes, not only this command. The base method is
        // called directly, past the busy check, which has already been made above.
        QDialog::reject();
        return;
    }
    const QString scratch = DeviceFiles::localFile(QStringLiteral("tmpdevicefile.txt"));
    // The scratch name is the same for each entry. Removed first, a leftover from an earlier view
    // cannot appear as the contents of this one if the copy fails.
    QFile::remove(scratch);
    const DeviceLink::Status status = link.CopyFileFromDevice(
        DeviceFiles::devicePath(DeviceFiles::fileNameOfEntry(entry)), scratch);
    // A failed copy is reported but does not end the command: the viewer opens all the same and
    // finds no file to show.
    if (status != DeviceLink::Done)
        prompter.information(title, DeviceStatusMessage(status));
    {
        frmDeviceFileViewer viewer(frmDeviceFileViewer::Contents, entry, scratch, this);
        viewer.exec();
    }
    // The viewer has read its lines when it was constructed, so the copy is no longer needed.
    QFile::remove(scratch);
}

void frmDeviceUpload::viewErrors()
{
    const QString entry = highlighted();
    if (busy() || entry.isEmpty())
        return;
    // Error files are local, so unlike viewContents() this needs no connection; an entry without
    // an error file opens nothing.
    const QString errorFile = DeviceFiles::errorFileOfEntry(entry);
    if (!LocalFileExists(errorFile))
        return;
    frmDeviceFileViewer viewer(frmDeviceFileViewer::Errors, entry, errorFile, this);
    viewer.exec();
}

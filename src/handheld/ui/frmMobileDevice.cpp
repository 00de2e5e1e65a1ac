/*
 * Builds a dialog in code that picks a device type and folder, tests the connection and saves the
 * choice. The link and the root in use belong to HandheldDevice, not to the dialog, so Connect and
 * Disconnect take effect at once, before OK. The handlers read the widgets directly and compare
 * the typed folder with the stored root to see whether it has changed. OK saves type and folder
 * and then runs the callback, while Cancel goes through reject, which returns to the stored root.
 */
#include "handheld/ui/frmMobileDevice.h"

#include "common/ErrorLog.h"
#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/ReturnKey.h"
#include "handheld/DeviceLink.h"
#include "handheld/HandheldDevice.h"
#include "users/UserPreferences.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("Mobile Device");

} // namespace

frmMobileDevice::frmMobileDevice(QWidget *parent, std::function<void()> applyPreferences)
    : QDialog(parent), m_applyPreferences(std::move(applyPreferences))
{
    setObjectName(QStringLiteral("frmMobileDevice"));
    setWindowTitle(Title);
    // This call replaces the whole set of flags, so Qt::Dialog has to be named again to keep the
    // dialog a window of its own.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Device Settings"), this);
    auto *grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Device Type"), frame), 0, 0);
    m_cboDeviceType = new QComboBox(frame);
    m_cboDeviceType->setObjectName(QStringLiteral("cboDeviceType"));
    // The positions carry meaning: typeChosen compares the index with
    // HandheldDevice::DeviceFolder, and saveDeviceSettings stores the index as the type. A new
    // entry must therefore stand at the position equal to its type number.
    m_cboDeviceType->addItems({QStringLiteral("Not assigned"), QStringLiteral("Device Folder")});
    grid->addWidget(m_cboDeviceType, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Device Folder"), frame), 1, 0);
    m_txtDeviceFolder = new QLineEdit(HandheldDevice::storedRoot(), frame);
    m_txtDeviceFolder->setObjectName(QStringLiteral("txtDeviceFolder"));
    m_txtDeviceFolder->setMinimumWidth(260);
    grid->addWidget(m_txtDeviceFolder, 1, 1);
    auto *browse = new QPushButton(QStringLiteral("Browse..."), frame);
    browse->setObjectName(QStringLiteral("cmdBrowse"));
    grid->addWidget(browse, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Current State:"), frame), 2, 0);
    m_lblCurrentState = new QLabel(frame);
    m_lblCurrentState->setObjectName(QStringLiteral("lblCurrentState"));
    grid->addWidget(m_lblCurrentState, 2, 1);
    auto *connectButton = new QPushButton(QStringLiteral("Connect"), frame);
    connectButton->setObjectName(QStringLiteral("cmdConnect"));
    auto *disconnectButton = new QPushButton(QStringLiteral("Disconnect"), frame);
    disconnectButton->setObjectName(QStringLiteral("cmdDisconnect"));
    auto *connection = new QHBoxLayout;
    connection->addWidget(connectButton);
    connection->addWidget(disconnectButton);
    connection->addStretch();
    grid->addLayout(connection, 3, 0, 1, 3);
    layout->addWidget(frame);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // A stored type other than DeviceFolder shows as "Not assigned", and OK then stores 0 for it.
    m_cboDeviceType->setCurrentIndex(Global().MobileDeviceType == HandheldDevice::DeviceFolder ? 1
                                                                                               : 0);
    // The link outlives the dialog, so a connection may already be open here and the label has to
    // ask for it.
    showState(HandheldDevice::link().IsDeviceConnected());

    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(
            this, QStringLiteral("Device Folder"), m_txtDeviceFolder->text());
        // A cancelled folder dialog returns an empty text, which must not wipe out the folder
        // already typed.
        if (!folder.isEmpty())
            m_txtDeviceFolder->setText(folder);
    });
    connect(connectButton, &QPushButton::clicked, this, &frmMobileDevice::connectDevice);
    connect(disconnectButton, &QPushButton::clicked, this, &frmMobileDevice::disconnectDevice);
    connect(ok, &QPushButton::clicked, this, &frmMobileDevice::saveDeviceSettings);
    // Qt calls the same virtual method for Escape and for the window's close button, so these also
    // give up a folder that was merely tried.
    connect(cancel, &QPushButton::clicked, this, &frmMobileDevice::reject);
    ReturnPressesOnlyTheDefault(*this);
}

// Shows just what it is given. The handlers ask the link again after acting, so the label tells
// the outcome and not the request.
void frmMobileDevice::showState(bool connected)
{
    m_lblCurrentState->setText(connected ? QStringLiteral("Connected")
                                         : QStringLiteral("Disconnected"));
}

// Guards both connection buttons. It reads the combo box and not Global().MobileDeviceType, so a
// type chosen but not yet saved with OK is enough for a test. The answer to the prompt is not
// used: OK and Cancel both end in false.
bool frmMobileDevice::typeChosen()
{
    if (m_cboDeviceType->currentIndex() == HandheldDevice::DeviceFolder)
        return true;
    Global().prompter().question(QStringLiteral("Test Connection"),
                                 QStringLiteral("Mobile device type has not been selected."),
                                 Prompter::Buttons::OkCancel, Prompter::Icon::Information,
                                 Prompter::Ok);
    return false;
}

void frmMobileDevice::connectDevice()
{
    if (!typeChosen())
        return;
    DeviceLink &link = HandheldDevice::link();
    Prompter &prompter = Global().prompter();
    // Both conditions are needed. When the link is connected but another folder has been typed,
    // the method goes on and connects with the new folder.
    if (link.IsDeviceConnected() && m_txtDeviceFolder->text() == HandheldDevice::storedRoot()) {
        prompter.information(Title, QStringLiteral("Mobile device is already connected."));
        return;
    }
    // The root has to be set before ConnectDevice, so that the attempt is made on the folder now
    // typed. Keeping it in the settings is left to OK.
    HandheldDevice::useRoot(m_txtDeviceFolder->text());
    link.ConnectDevice();
    const bool connected = link.IsDeviceConnected();
    showState(connected);
    prompter.information(Title, connected ? QStringLiteral("Mobile device is now connected.")
                                          : QStringLiteral("Mobile device failed to connect."));
}

void frmMobileDevice::disconnectDevice()
{
    if (!typeChosen())
        return;
    DeviceLink &link = HandheldDevice::link();
    // No check for an open connection comes first; the message depends on the link's state after
    // the call, so an idle link that stays idle is reported as disconnected.
    link.DisconnectDevice();
    const bool connected = link.IsDeviceConnected();
    showState(connected);
    Global().prompter().information(Title, connected
                                               ? QStringLiteral("Mobile device did not disconnect.")
                                               : QStringLiteral("Mobile device is now "
                                                                "disconnected."));
}

// Neither a folder that cannot be stored nor a failed save of the preferences keeps the dialog
// open: the user is told, and the remaining steps still run.
void frmMobileDevice::saveDeviceSettings()
{
    Global().MobileDeviceType = m_cboDeviceType->currentIndex();
    // The order of the two tests matters: storeRoot runs just when the text differs from the
    // stored root, so an unchanged folder causes no write and no warning.
    if (m_txtDeviceFolder->text() != HandheldDevice::storedRoot() &&
        !HandheldDevice::storeRoot(m_txtDeviceFolder->text()))
        Global().prompter().warning(Title, QStringLiteral("The device folder could not be stored "
                                                          "in the settings file."));
    // A std::exception is reported and goes no further, so the new type still holds in the global
    // state and the callback below still runs.
    try {
        SaveUserPreferences();
    } catch (const std::exception &error) {
        ReportError(QStringLiteral("frmMobileDevice.SaveDeviceSettings"), 0, error);
    }
    // The callback is optional, and calling an empty std::function would throw.
    if (m_applyPreferences)
        m_applyPreferences();
    accept();
}

void frmMobileDevice::reject()
{
    // A folder tried with Connect but not kept with OK is given up again.
    if (m_txtDeviceFolder->text() != HandheldDevice::storedRoot())
        HandheldDevice::useRoot(HandheldDevice::storedRoot());
    QDialog::reject();
}

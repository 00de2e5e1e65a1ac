/*
 * Builds the download window and runs the transfer from its one command button. The click handler
 * marks the window busy, then gives DeviceDownload the current link, scope, prompter and progress
 * panel, and a callback that opens the upload window. The outcome that comes back decides only the
 * button's text. The work runs inside the click handler, so it has to finish before the handler
 * returns.
 */
#include "handheld/ui/frmDeviceDownload.h"

#include "common/GlobalState.h"
#include "common/ui/ReturnKey.h"
#include "handheld/DeviceDownload.h"
#include "handheld/DeviceScope.h"
#include "handheld/HandheldDevice.h"
#include "handheld/ui/ProgressPanel.h"
#include "handheld/ui/frmDeviceUpload.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmDeviceDownload::frmDeviceDownload(QWidget *parent) : BusyDialog(parent)
{
    setObjectName(QStringLiteral("frmDeviceDownload"));
    setWindowTitle(QStringLiteral("Download To Mobile Device"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    for (const char *text : {"Your mobile device can be used to input testing data for your "
                             "athletes.",
                             "But first, your mobile device must be given a list of your athletes "
                             "along with any existing testing data."}) {
        auto *label = new QLabel(QString::fromUtf8(text), this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    m_cmdDownload = new QPushButton(QStringLiteral("Download Athletes to Mobile Device"), this);
    m_cmdDownload->setObjectName(QStringLiteral("cmdDownload"));
    layout->addWidget(m_cmdDownload);
    m_progress = new ProgressPanel(QStringLiteral("pgbDownload"), this);
    layout->addWidget(m_progress);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *done = new QPushButton(QStringLiteral("Close"), this);
    done->setObjectName(QStringLiteral("cmdDone"));
    buttons->addWidget(done);
    layout->addLayout(buttons);
    setMinimumWidth(460);
    connect(m_cmdDownload, &QPushButton::clicked, this, &frmDeviceDownload::download);
    // Goes through BusyDialog::reject(), so Close has no effect while a download runs.
    connect(done, &QPushButton::clicked, this, &frmDeviceDownload::reject);
    ReturnPressesOnlyTheDefault(*this);
}

void frmDeviceDownload::download()
{
    // A prompt or the upload window runs an event loop of its own, in which this method could be
    // entered a second time.
    if (busy())
        return;
    // Clears the busy mark on each way out of the method, so the window can be closed again.
    const Busy running(*this);
    const DeviceScope scope = DeviceScope::current();
    // The upload window is a child of this one and modal; the callback returns only after it has
    // been closed.
    const DeviceDownload::Outcome outcome = DeviceDownload::Download(
        HandheldDevice::link(), scope, Global().prompter(), *m_progress, [this] {
            frmDeviceUpload upload(this);
            upload.exec();
        });
    if (outcome == DeviceDownload::Outcome::Reviewed)
        m_cmdDownload->setText(QStringLiteral("Retry Downloading Athletes to Mobile Device"));
}

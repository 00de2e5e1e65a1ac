/*
 * Shows a local text file in list boxes and reads it completely in the constructor, so the file
 * may be deleted once the viewer exists. The kind chooses the titles, the object names and whether
 * there is a summary beside the raw lines. A file that cannot be read is reported before the
 * window appears, and the lists then stay empty.
 */
#include "handheld/ui/frmDeviceFileViewer.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/ReturnKey.h"
#include "handheld/DeviceFiles.h"
#include "handheld/DeviceLink.h"
#include "handheld/DeviceUploadList.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

frmDeviceFileViewer::frmDeviceFileViewer(Kind kind, const QString &fileDescription,
                                         const QString &fileName, QWidget *parent)
    : QDialog(parent)
{
    const bool contents = kind == Contents;
    setObjectName(contents ? QStringLiteral("frmDeviceFileContents")
                           : QStringLiteral("frmDeviceFileErrors"));
    setWindowTitle(contents ? QStringLiteral("Device File Contents")
                            : QStringLiteral("Upload Errors"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    auto *label =
        new QLabel((contents ? QStringLiteral("Contents of ") : QStringLiteral("Errors from ")) +
                       fileDescription,
                   this);
    label->setObjectName(QStringLiteral("lblFileDescription"));
    layout->addWidget(label);
    // Stays null for the error viewer, which is how the loop below knows that there is no summary
    // to fill.
    QListWidget *summary = nullptr;
    QListWidget *raw = nullptr;
    if (contents) {
        auto *tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("tabContents"));
        summary = addList(QStringLiteral("lstFileContents"), tabs);
        raw = addList(QStringLiteral("lstRawData"), tabs);
        tabs->addTab(summary, QStringLiteral("Summary"));
        tabs->addTab(raw, QStringLiteral("Raw Data"));
        layout->addWidget(tabs);
    } else {
        raw = addList(QStringLiteral("lstFileErrors"), this);
        layout->addWidget(raw);
    }
    auto *done = new QPushButton(QStringLiteral("Close"), this);
    done->setObjectName(QStringLiteral("cmdDone"));
    layout->addWidget(done, 0, Qt::AlignRight);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    resize(760, 380);

    // A file that is absent and one that cannot be read both end as no lines and give the same
    // message.
    const std::optional<QStringList> lines =
        LocalFileExists(fileName) ? DeviceFiles::readLines(fileName) : std::nullopt;
    if (!lines) {
        Global().prompter().information(contents ? QStringLiteral("File Contents")
                                                 : QStringLiteral("File Errors"),
                                        QStringLiteral("Data file could not be opened."));
        return;
    }
    for (const QString &line : *lines) {
        raw->addItem(line);
        // Only lines for which SummaryLine() returns a text appear here, so rows of the two lists
        // do not correspond: five lines of which two give a text make five raw rows and two
        // summary rows.
        if (summary)
            if (const std::optional<QString> shown = DeviceUploadList::SummaryLine(line))
                summary->addItem(*shown);
    }
    ReturnPressesOnlyTheDefault(*this);
}

QListWidget *frmDeviceFileViewer::addList(const QString &name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    // The name is the key by which lines() finds the list again.
    list->setObjectName(name);
    return list;
}

QStringList frmDeviceFileViewer::lines(const QString &listName) const
{
    QStringList texts;
    // A name that this kind of viewer does not have, such as "lstFileContents" among the errors,
    // gives an empty result.
    if (const auto *list = findChild<QListWidget *>(listName))
        for (int row = 0; row < list->count(); ++row)
            texts.append(list->item(row)->text());
    return texts;
}

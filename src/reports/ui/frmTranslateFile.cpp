/*
 * Collects a source document and a destination folder, then hands both to TagTranslation together
 * with the current team, the current workout and the prompter. The two Browse buttons fill the
 * boxes, and translate() reads them when its button is pressed. The dialog stays open afterwards,
 * so several documents can be translated in turn until Done closes it.
 */
#include "reports/ui/frmTranslateFile.h"

#include "common/GlobalState.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/ReturnKey.h"
#include "model/reports/TagTranslation.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmTranslateFile::frmTranslateFile(QWidget *parent) : QDialog(parent, FixedDialogFlags)
{
    setObjectName(QStringLiteral("frmTranslateFile"));
    setWindowTitle(QStringLiteral("TranslateFile"));
    // The choosers are plain members that browseSource() and browseDestination() call at the time
    // of the click, so they can be replaced at any time after construction. An empty std::function
    // here would throw on the first click.
    chooseSource = [](QWidget *owner) { return QFileDialog::getOpenFileName(owner); };
    chooseFolder = [](QWidget *owner) { return QFileDialog::getExistingDirectory(owner); };

    const auto row = [this](const char *label, const char *box, const char *button) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(box));
        auto *caption = new QLabel(QLatin1String(label), this);
        caption->setBuddy(edit);
        auto *browse = new QPushButton(QStringLiteral("Browse..."), this);
        browse->setObjectName(QLatin1String(button));
        return std::tuple{caption, edit, browse};
    };
    const auto [label1, source, browseSource] =
        row("Source File", "txtSourceFile", "cmdBrowseSource");
    const auto [label2, destination, browseDestination] =
        row("Destination Folder", "txtDestinationFile", "cmdBrowseDestination");
    m_txtSourceFile = source;
    m_txtDestinationFile = destination;
    // The box holds just a file name, which is of use only together with m_sourceFolder. Typing
    // here would part the two, so the name can change through browseSource() alone.
    m_txtSourceFile->setReadOnly(true);

    auto *cmdConvertFile = new QPushButton(QStringLiteral("Translate File"), this);
    cmdConvertFile->setObjectName(QStringLiteral("cmdConvertFile"));
    auto *cmdDone = new QPushButton(QStringLiteral("Done"), this);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(label1, 0, 0);
    layout->addWidget(source, 0, 1);
    layout->addWidget(browseSource, 0, 2);
    layout->addWidget(label2, 1, 0);
    layout->addWidget(destination, 1, 1);
    layout->addWidget(browseDestination, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdConvertFile);
    buttons->addWidget(cmdDone);
    layout->addLayout(buttons, 2, 0, 1, 3);
    // Fixed at the size its contents need, whatever the fonts.
    source->setMinimumWidth(TwipsToPixels(4500));
    // The layout now sets the size of the dialog, so the minimum width of the source box above
    // decides how wide it becomes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(browseSource, &QPushButton::clicked, this, &frmTranslateFile::browseSource);
    connect(browseDestination, &QPushButton::clicked, this, &frmTranslateFile::browseDestination);
    connect(cmdConvertFile, &QPushButton::clicked, this, &frmTranslateFile::translate);
    connect(cmdDone, &QPushButton::clicked, this, &frmTranslateFile::accept);
    ReturnPressesOnlyTheDefault(*this);
}

// The box shows the file's name; its folder is kept apart. The copies go
// beside it unless another folder is chosen.
void frmTranslateFile::browseSource()
{
    const QString path = chooseSource(this);
    if (path.isEmpty())
        return;
    const QFileInfo chosen(path);
    m_txtSourceFile->setText(chosen.fileName());
    // absolutePath() has no separator at its end, so one is added for translate() to append the
    // name. On Windows, "C:/Docs/plan.rtf" gives the folder "C:\Docs\" and the name "plan.rtf".
    m_sourceFolder = QDir::toNativeSeparators(chosen.absolutePath() + u'/');
    // A destination that is already filled stays, even when the next source comes from another
    // folder.
    if (m_txtDestinationFile->text().isEmpty())
        m_txtDestinationFile->setText(QDir::toNativeSeparators(chosen.absolutePath()));
}

void frmTranslateFile::browseDestination()
{
    const QString folder = chooseFolder(this);
    if (!folder.isEmpty())
        m_txtDestinationFile->setText(QDir::toNativeSeparators(folder));
}

void frmTranslateFile::translate()
{
    const QString name = m_txtSourceFile->text();
    // With no source chosen an empty path is passed rather than a bare folder. The destination,
    // shown with native separators, goes back to forward slashes.
    TagTranslation::TranslateFile(name.isEmpty() ? QString() : m_sourceFolder + name,
                                  QDir::fromNativeSeparators(m_txtDestinationFile->text()),
                                  Global().CurrentTeam, Global().CurrentWorkout,
                                  Global().prompter());
}

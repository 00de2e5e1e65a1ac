/*
 * Offers the compact and repair commands as buttons and hands each click to a FileMaintenance
 * object, doing no file work itself. The window also passes itself to that object as its
 * MasterLogin, so that a request for the master password comes back to ask(), which shows the
 * prompt over this window. Two small helpers build the named buttons and the framed groups that
 * hold them.
 */
#include "files/ui/frmFileTools.h"

#include "common/ui/ReturnKey.h"
#include "users/ui/frmMasterLogin.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// The buttons arrive with the window as their parent; adding their row to the box's layout moves
// them into the box. The stretch ahead of them pushes them to the right.
QGroupBox *frame(const QString &title, const QString &text, const QList<QPushButton *> &buttons,
                 QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    auto *label = new QLabel(text, box);
    label->setWordWrap(true);
    // A wrapped label could otherwise settle on a much narrower width and grow tall.
    label->setMinimumWidth(440);
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : buttons)
        row->addWidget(b);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(label);
    layout->addLayout(row);
    return box;
}

} // namespace

// The header declares m_qtDialogs ahead of m_maintenance, and members are built in that order.
// Keep it so, because m_maintenance is given m_qtDialogs when the caller passes no dialogs.
frmFileTools::frmFileTools(FileCommands &commands, QWidget *parent, FileDialogs *dialogs)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_qtDialogs(this), m_maintenance(commands, dialogs ? *dialogs : m_qtDialogs, *this)
{
    setObjectName(QStringLiteral("frmFileTools"));
    setWindowTitle(QStringLiteral("File Maintanance"));

    m_cmdCompactCurrentFile =
        button(QStringLiteral("Compact Current File"), "cmdCompactCurrentFile", this);
    // Decided once, as the window is built.
    m_cmdCompactCurrentFile->setEnabled(FileMaintenance::canCompactCurrentFile());
    QPushButton *compactSelected =
        button(QStringLiteral("Compact a Selected File..."), "cmdCompactSelectedFile", this);
    QPushButton *repair = button(QStringLiteral("Repair a Selected File..."), "cmdRepair", this);
    QPushButton *done = button(QStringLiteral("Done"), "cmdDone", this);
    // Return then closes the window and does not start work on a file.
    done->setDefault(true);
    connect(m_cmdCompactCurrentFile, &QPushButton::clicked, this,
            [this] { m_maintenance.CompactCurrentFile(); });
    connect(compactSelected, &QPushButton::clicked, this,
            [this] { m_maintenance.CompactSelectedFile(); });
    connect(repair, &QPushButton::clicked, this, [this] { m_maintenance.RepairSelectedFile(); });
    connect(done, &QPushButton::clicked, this, &QDialog::accept);

    auto *doneRow = new QHBoxLayout;
    doneRow->addStretch();
    doneRow->addWidget(done);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(frame(
        QStringLiteral("Compact File"),
        QStringLiteral("Compacting will clean up unused data, reducing the size of the file and "
                       "improving performance.  You can compact as often as you like, but "
                       "generally it is most beneficial after adding or deleting a large number "
                       "of athletes, logs, cards, etc."),
        {m_cmdCompactCurrentFile, compactSelected}, this));
    layout->addWidget(frame(
        QStringLiteral("Repair File"),
        QStringLiteral("A file can become corrupted due to hardware problems or power failures.  "
                       "This can cause the file to be unreadable.  A file repair operation can "
                       "sometimes return the file to a readable condition."),
        {repair}, this));
    layout->addLayout(doneRow);
    ReturnPressesOnlyTheDefault(*this);
}

MasterLogin::Answer frmFileTools::ask()
{
    frmMasterLogin prompt(this);
    prompt.exec();
    // Cancelling is asked about first, so that leaving the prompt is not reported as a wrong
    // password.
    if (prompt.Canceled())
        return Answer::Cancelled;
    return prompt.MasterOK() ? Answer::Right : Answer::Wrong;
}

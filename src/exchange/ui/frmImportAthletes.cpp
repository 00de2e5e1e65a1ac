/*
 * Explains how to prepare a CSV file of athletes, takes its path and opens the review window over
 * it. The path in the text box is the only thing the two buttons share: browse writes it,
 * importFile reads it, and so a typed path works as well as a chosen one. The review window does
 * the reading and the importing for the team handed to it, and this window stays open behind it,
 * ready for another file.
 */
#include "exchange/ui/frmImportAthletes.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/ReturnKey.h"
#include "exchange/DateCellReader.h"
#include "exchange/ui/frmImportAthleteCSV.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *wrapped(const QString &text, QWidget *parent)
{
    // The parent owns the label. A wrapped label has no fixed height, since it grows as its width
    // shrinks; the constructor has to allow for that when it sizes the window.
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QPushButton *button(const char *name, const QString &text, QWidget *parent)
{
    // The object name is what findChild looks a button up by, so it is kept apart from the text
    // shown to the user.
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

std::function<QString(QWidget *)> &frmImportAthletes::chooseFile()
{
    // Created on the first call and returned by reference, so a function assigned to it serves
    // every window opened afterwards.
    static std::function<QString(QWidget *)> choose = [](QWidget *parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Find CSV File"), QString(),
                                            QStringLiteral("CSV files (*.csv);;All Files (*)"));
    };
    return choose;
}

frmImportAthletes::frmImportAthletes(TeamClass &team, QWidget *parent)
    : QDialog(parent), m_team(team)
{
    setObjectName(QStringLiteral("frmImportAthletes"));
    setWindowTitle(QStringLiteral("Import Athletes"));
    // The fixed size hint goes with the setFixedSize call further down, which settles the size
    // from the finished layout.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto *step1 = new QGroupBox(QStringLiteral("Step 1"), this);
    auto *step1Layout = new QVBoxLayout(step1);
    step1Layout->addWidget(wrapped(
        QStringLiteral("Create a Microsoft Excel file containing your athletes, or if you already "
                       "have such a file, you may be able to use it instead.  The file can "
                       "contain columns for any or all of the following information for each "
                       "athlete (Note that only the Fist Name and Last Name columns are "
                       "required...the other columns are optional).  The columns can be in any "
                       "order.  "),
        step1));
    auto *columns = new QHBoxLayout;
    // The line for the date of birth names the form that DateCellReader gives for the
    // application's default locale, so the text follows the user's settings; the year-first form
    // is always offered beside it. The line breaks are part of the texts: nine lines here and nine
    // in the next label, so the two halves stand level.
    columns->addWidget(new QLabel(
        QStringLiteral("1.   First Name (required)\n2.   Last Name (required)\n3.   Athlete ID\n"
                       "4.   Date of Birth (%1 or yyyy-mm-dd)\n5.   Height (in inches)\n"
                       "6.   Weight\n7.   Grade/Class\n8.   Position\n9.   Parent/Guardian")
            .arg(DateCellReader(QLocale()).form()),
        step1));
    columns->addWidget(new QLabel(
        QStringLiteral("10.  Address 1\n11.  Address 2\n12.  City\n13.  State\n14.  Zip Code\n"
                       "15.  Home Phone\n16.  Email Address\n17.  Emergency Contact\n"
                       "18.  Emergency Phone"),
        step1));
    step1Layout->addLayout(columns);

    auto *step2 = new QGroupBox(QStringLiteral("Step 2"), this);
    (new QVBoxLayout(step2))
        ->addWidget(wrapped(
            QStringLiteral("Save your Excel file as a CSV file.  Check your Excel documentation "
                           "for details on how to do this.  But briefly, you will need use the "
                           "Save As menu option in Excel, and change the file type to CSV."),
            step2));

    auto *step3 = new QGroupBox(QStringLiteral("Step 3"), this);
    auto *step3Layout = new QGridLayout(step3);
    // Spans all three columns of the grid; the rows below put the label, the text box and the
    // browse button in one column each.
    step3Layout->addWidget(new QLabel(QStringLiteral("Import the CSV file into Vantrel."), step3),
                           0, 0, 1, 3);
    step3Layout->addWidget(new QLabel(QStringLiteral("CSV File Name"), step3), 1, 0);
    m_txtCSVFileName = new QLineEdit(step3);
    m_txtCSVFileName->setObjectName(QStringLiteral("txtCSVFileName"));
    step3Layout->addWidget(m_txtCSVFileName, 1, 1);
    QPushButton *cmdBrowse = button("cmdBrowse", QStringLiteral("Select your CSV file..."), step3);
    step3Layout->addWidget(cmdBrowse, 1, 2);
    QPushButton *cmdImport =
        button("cmdImportCSVFile", QStringLiteral("Import your CSV file..."), step3);
    step3Layout->addWidget(cmdImport, 2, 1);

    QPushButton *cmdClose = button("cmdClose", QStringLiteral("Close"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(wrapped(
        QStringLiteral("You can import a group of athletes into Vantrel.  This can help save "
                       "setup time and effort by reducing the amount of hand input you have to "
                       "do."),
        this));
    layout->addWidget(new QLabel(QStringLiteral("Importing athletes can be done in three easy "
                                                "steps:"),
                                 this));
    layout->addWidget(step1);
    layout->addWidget(step2);
    layout->addWidget(step3);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
    // Wrapped texts need the height their width gives them.
    constexpr int Width = 620;
    // The size is fixed, so it must be right from the start, after every widget is in the layout.
    // The larger of the two heights is taken: if the wrapped texts need 560 pixels at this width
    // and the size hint says 520, the window gets 560.
    setFixedSize(Width, qMax(layout->totalHeightForWidth(Width), layout->sizeHint().height()));

    connect(cmdBrowse, &QPushButton::clicked, this, &frmImportAthletes::browse);
    connect(cmdImport, &QPushButton::clicked, this, &frmImportAthletes::importFile);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    ReturnPressesOnlyTheDefault(*this);
}

void frmImportAthletes::browse()
{
    const QString path = chooseFile()(this);
    // Cancelling leaves the box alone, so a path entered earlier survives.
    if (!path.isEmpty())
        m_txtCSVFileName->setText(path);
}

void frmImportAthletes::importFile()
{
    const QString path = m_txtCSVFileName->text();
    // An empty box, a missing file and a folder all end in the same message. The check is made at
    // the press of the button, because the text may have been typed or the file removed since it
    // was chosen.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        Global().prompter().error(QStringLiteral("Import Athletes"),
                                  QStringLiteral("The file ") + path +
                                      QStringLiteral(" could not be found."));
        return;
    }
    // Lives on the stack for one import, so each press starts with fresh rows, codes and marks.
    frmImportAthleteCSV review(m_team, this);
    const QString failure = review.load(path);
    // The file is loaded before the window is shown: a failure gives only its message, and no
    // empty review appears.
    if (!failure.isEmpty()) {
        Global().prompter().error(QStringLiteral("Import Athletes"), failure);
        return;
    }
    // Returns when the review is closed. Its result isn't needed, since athletes are created while
    // it is open.
    review.exec();
}

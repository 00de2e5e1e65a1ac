/*
 * Builds the formula dialog's widgets in code and carries out its actions. The row, athlete,
 * keypad and function controls all end in insert(), so the text field alone holds the formula
 * being edited; m_formula changes only when ok() or reject() closes the dialog. Validation reports
 * on the text and may move the caret, but leaves the stored result as it is. Fixed sizes are
 * mostly given in twips and converted to pixels.
 */
#include "rankingeditor/frmFormulaEditor.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/ReturnKey.h"
#include "model/rankings/formula/FormulaCheck.h"
#include "model/rankings/formula/FormulaFunctions.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

const QString ShowExamples = QStringLiteral("Show Formula Examples >>");
const QString HideExamples = QStringLiteral("<< Hide Formula Examples");

struct Example
{
    const char *formula;
    const char *meaning;
    int heightTwips; // 0: the grid's own
};

// In the Lookup entry the arguments after Row1 are pairs of limit and result: 320 is followed by
// 4. In Match the 0 after Row1 is the default and the pairs start behind it, so 1 gives 100 and 2
// gives 80. Longer meanings wrap over more lines and therefore carry their own height.
const Example Examples[] = {
    {"Row1 + Row2", "Row 1 value plus Row 2 value", 0},
    {"Avg(Row1,Row2,Row3,Row4,Row5)", "Average of Rows 1 through 5", 0},
    {"Min(Row1,Row2,Row3,Row4,Row5) / Weight",
     "Minimum value in Rows 1 through 5 divided by athlete's weight", 500},
    {"Row1 * Height * Schwartz",
     "Row 1 times athlete's height times athlete's Schwartz BWT coeffecient", 500},
    {"Int(Age)", "Integer portion of the athlete's age (ie: the integer portion of 16.25 is 16)",
     750},
    {"Lookup(Row1,0,0,1,1,250,2,300,3,320,4,340,5)",
     "Attempts to find largest value in the list that is less than or equal to the Row1 value.  "
     "Example: If Row1 is 320 then 4 is returned, if Row1 is less than 320 but greater than 300 "
     "then 3 is returned, etc.  The target values must be in numerical order, either ascending "
     "or descending.",
     1250},
    {"Match(Row1,0,1,100,2,80,3,60,4,40,5,20)",
     "Attempts to find the Row1 value in the list.  Example: If Row1 is 1 then 100 is returned, "
     "if Row1 is 2 then 80 is returned, etc.  If the value in Row1 is not found in the list then "
     "the specified default value of 0 is returned.",
     1000},
};

} // namespace

// m_formula starts as the given text, so Formula() returns it until the dialog is closed.
frmFormulaEditor::frmFormulaEditor(const QString &formula, QWidget *parent)
    : QDialog(parent, FixedDialogFlags), m_formula(formula)
{
    setObjectName(QStringLiteral("frmFormulaEditor"));
    setWindowTitle(QStringLiteral("Formula Editor"));

    auto *label = new QLabel(QStringLiteral("Formula"), this);
    m_txtFormula = new QPlainTextEdit(formula, this);
    m_txtFormula->setObjectName(QStringLiteral("txtFormula"));
    m_txtFormula->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtFormula->setFixedSize(TwipsToPixels(8115), TwipsToPixels(1515));
    label->setBuddy(m_txtFormula);

    auto *frames = new QHBoxLayout;
    frames->addWidget(rowsFrame());
    frames->addWidget(athleteFrame());
    frames->addWidget(keypadFrame());
    frames->addWidget(functionsFrame(), 1);

    m_cmdExamples = new QPushButton(ShowExamples, this);
    m_cmdExamples->setObjectName(QStringLiteral("cmdExamples"));
    auto *cmdValidate = new QPushButton(QStringLiteral("Validate Formula"), this);
    cmdValidate->setObjectName(QStringLiteral("cmdValidate"));
    auto *cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    auto *cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdExamples);
    buttons->addStretch(1);
    buttons->addWidget(cmdValidate);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    m_flxExamples = examples();
    m_flxExamples->hide();

    auto *layout = new QVBoxLayout(this);
    // Ties the dialog's size to the layout's size hint, so it grows and shrinks with the examples
    // grid and toggleExamples() needs no resizing of its own.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addWidget(m_txtFormula);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    layout->addWidget(m_flxExamples);

    connect(m_cmdExamples, &QPushButton::clicked, this, &frmFormulaEditor::toggleExamples);
    connect(cmdValidate, &QPushButton::clicked, this, &frmFormulaEditor::validate);
    connect(cmdOK, &QPushButton::clicked, this, &frmFormulaEditor::ok);
    // QDialog calls the virtual reject() for Escape and the close box too, so these share the
    // clearing done there.
    connect(cmdCancel, &QPushButton::clicked, this, &frmFormulaEditor::reject);
    ReturnPressesOnlyTheDefault(*this);
}

// The caption is what the user sees, the text is what goes into the formula. They can differ, as
// with "Row 7" and "Row7" or "x" and "*".
QPushButton *frmFormulaEditor::insertButton(const QString &name, const QString &caption,
                                            const QString &text, const QString &tooltip)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setToolTip(tooltip);
    // Keeps a click from taking the keyboard focus away from the text field.
    button->setFocusPolicy(Qt::NoFocus);
    // The text is captured by value because the reference may be gone by the time of a click.
    connect(button, &QPushButton::clicked, this, [this, text] { insert(text); });
    return button;
}

QWidget *frmFormulaEditor::rowsFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("Rows"), this);
    auto *grid = new QGridLayout(frame);
    for (int row = 1; row <= 10; ++row) {
        const QString n = QString::number(row);
        grid->addWidget(insertButton(QStringLiteral("cmdRow") + n, QStringLiteral("Row ") + n,
                                     QStringLiteral("Row") + n,
                                     QStringLiteral("Returns the value specified by Row %1 of the "
                                                    "Ranking.")
                                         .arg(row)),
                        (row - 1) % 5, (row - 1) / 5);
    }
    return frame;
}

QWidget *frmFormulaEditor::athleteFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("Athlete Info"), this);
    auto *column = new QVBoxLayout(frame);
    column->addWidget(insertButton(QStringLiteral("cmdHeight"), QStringLiteral("Height"),
                                   QStringLiteral("Height"),
                                   QStringLiteral("Returns the athlete's height in inches.")));
    column->addWidget(insertButton(QStringLiteral("cmdWeight"), QStringLiteral("Weight"),
                                   QStringLiteral("Weight"),
                                   QStringLiteral("Returns the athlete's weight.")));
    column->addWidget(insertButton(
        QStringLiteral("cmdAge"), QStringLiteral("Age"), QStringLiteral("Age"),
        QStringLiteral("Returns the athlete's age in years (example: 16 years and 3 months "
                       "would be 16.25).")));
    column->addWidget(insertButton(
        QStringLiteral("cmdSchwartz"), QStringLiteral("Schwartz"), QStringLiteral("Schwartz"),
        QStringLiteral("Returns the athlete's Schwartz bodyweight coeffecient.")));
    column->addWidget(insertButton(
        QStringLiteral("cmdMalone"), QStringLiteral("Malone"), QStringLiteral("Malone"),
        QStringLiteral("Returns the athlete's Malone bodyweight coeffecient.")));
    return frame;
}

QWidget *frmFormulaEditor::keypadFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("Keypad"), this);
    auto *grid = new QGridLayout(frame);
    for (int digit = 0; digit <= 9; ++digit) {
        const QString d = QString::number(digit);
        auto *button = insertButton(QStringLiteral("cmd") + d, d, d);
        button->setFixedWidth(TwipsToPixels(375));
        grid->addWidget(button, digit / 3, digit % 3);
    }
    auto *point =
        insertButton(QStringLiteral("cmdPoint"), QStringLiteral("."), QStringLiteral("."));
    point->setFixedWidth(TwipsToPixels(375));
    grid->addWidget(point, 3, 1);
    const struct
    {
        const char *name;
        const char *caption;
        const char *text;
    } operators[] = {{"cmdPlus", "+", "+"},      {"cmdMinus", "-", "-"},
                     {"cmdMultiply", "x", "*"},  {"cmdDivide", "/", "/"},
                     {"cmdLeftParen", "(", "("}, {"cmdRightParen", ")", ")"}};
    for (int i = 0; i < 6; ++i) {
        auto *button =
            insertButton(QLatin1String(operators[i].name), QLatin1String(operators[i].caption),
                         QLatin1String(operators[i].text));
        button->setFixedWidth(TwipsToPixels(375));
        grid->addWidget(button, i / 2, 3 + i % 2);
    }
    return frame;
}

QWidget *frmFormulaEditor::functionsFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("Functions"), this);
    auto *column = new QVBoxLayout(frame);
    auto *list = new QListWidget(frame);
    list->setObjectName(QStringLiteral("lstFunctions"));
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    list->setFocusPolicy(Qt::NoFocus);
    // Two columns, each as wide as the longest name needs in this font.
    int cell = TwipsToPixels(1425);
    for (const FormulaFunction &function : FormulaFunctions()) {
        // Constructing the item with the list as parent appends it and makes the list its owner.
        // The text to insert travels in the item's UserRole data, where the click handler finds
        // it.
        auto *item = new QListWidgetItem(function.caption, list);
        item->setToolTip(function.tooltip);
        item->setData(Qt::UserRole, function.inserts);
        cell = qMax(cell, list->fontMetrics().horizontalAdvance(function.caption) + 12);
    }
    list->setGridSize(QSize(cell, TwipsToPixels(330)));
    // Counts two cells, the frame on both sides and a vertical scroll bar, so that the bar does
    // not push the second column onto the next line. Cells of 150 pixels, a frame of 1 and a bar
    // of 16 make 318 pixels, used when that exceeds the converted 4575 twips.
    list->setFixedWidth(
        qMax(TwipsToPixels(4575), 2 * cell + 2 * list->frameWidth() +
                                      list->style()->pixelMetric(QStyle::PM_ScrollBarExtent)));
    connect(list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { insert(item->data(Qt::UserRole).toString()); });
    column->addWidget(list);
    return frame;
}

QTableWidget *frmFormulaEditor::examples()
{
    auto *grid = new QTableWidget(int(std::size(Examples)), 2, this);
    grid->setObjectName(QStringLiteral("flxExamples"));
    grid->setHorizontalHeaderLabels(
        {QStringLiteral("Formula Example"), QStringLiteral("What Does It Do?")});
    grid->verticalHeader()->hide();
    grid->setWordWrap(true);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The two columns take 7800 of the grid's 8115 twips; the rest is left for the frame and a
    // vertical scroll bar.
    grid->setColumnWidth(0, TwipsToPixels(3700));
    grid->setColumnWidth(1, TwipsToPixels(4100));
    grid->setFixedSize(TwipsToPixels(8115), TwipsToPixels(2685));
    for (int row = 0; row < int(std::size(Examples)); ++row) {
        grid->setItem(row, 0, new QTableWidgetItem(QLatin1String(Examples[row].formula)));
        grid->setItem(row, 1, new QTableWidgetItem(QLatin1String(Examples[row].meaning)));
        if (Examples[row].heightTwips)
            grid->setRowHeight(row, TwipsToPixels(Examples[row].heightTwips));
    }
    return grid;
}

// Replaces the selection if there is one and leaves the caret behind the new text. The field gets
// the focus so that typing can go on at once.
void frmFormulaEditor::insert(const QString &text)
{
    m_txtFormula->insertPlainText(text);
    m_txtFormula->setFocus();
}

void frmFormulaEditor::toggleExamples()
{
    // isHidden() reads the grid's own hidden state and, unlike isVisible(), does not depend on
    // whether the dialog is on screen.
    const bool show = m_flxExamples->isHidden();
    m_flxExamples->setVisible(show);
    m_cmdExamples->setText(show ? HideExamples : ShowExamples);
}

void frmFormulaEditor::validate()
{
    const std::optional<FormulaProblem> problem = FormulaProblemOf(m_txtFormula->toPlainText());
    const QString title = QCoreApplication::applicationName();
    if (!problem) {
        Global().prompter().information(title, QStringLiteral("Formula OK"));
        return;
    }
    // Positions count from 1, the cursor from 0: a problem at position 5 puts the caret at 4,
    // before the fifth character. The minimum keeps the caret inside the text, so position 5 in a
    // text of 3 characters gives 3, the end. A position of 0 or less leaves the caret where it is.
    if (problem->position > 0) {
        QTextCursor cursor = m_txtFormula->textCursor();
        cursor.setPosition(
            std::min(problem->position - 1, int(m_txtFormula->toPlainText().size())));
        m_txtFormula->setTextCursor(cursor);
    }
    Global().prompter().error(title, QStringLiteral("Bad formula\r\n\r\n") + problem->message +
                                         QStringLiteral("\r\n"));
}

// Text and flag are set before accept() ends exec(). The flag is reset explicitly so that a dialog
// run again after a cancel reports OK.
void frmFormulaEditor::ok()
{
    m_formula = m_txtFormula->toPlainText();
    m_cancelClicked = false;
    accept();
}

// Drops even the formula the dialog was opened with. Callers have to look at CancelClicked()
// before using Formula(), since an emptied field confirmed with OK gives an empty text as well.
void frmFormulaEditor::reject()
{
    m_formula.clear();
    m_cancelClicked = true;
    QDialog::reject();
}

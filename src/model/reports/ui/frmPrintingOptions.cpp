/*
 * Shows a report's print settings in one dialog and writes them back only after OK has checked
 * them. The constructor builds the controls and connects them; each show runs load, which copies
 * the public values into the controls and lets the choose methods bring the dependent controls
 * into line. The choose methods also answer the user's clicks. ok reads the controls again,
 * converts the paper size to inches, and either refuses with a message or stores the values and
 * accepts. m_millimetres, set by choosePaper, tells ok which unit the size boxes are in.
 */
#include "model/reports/ui/frmPrintingOptions.h"

#include "common/DecimalText.h"
#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"
#include "files/ui/SelectAllOnFocus.h"
#include "platform/PaperCodes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

// The entries of the cards-per-sheet list. load finds an entry by its text and ok turns the text
// back into a number, so each must be a plain whole number.
constexpr const char *CardsPerSheet[] = {"1",  "2",  "4",  "6",  "8", "10",
                                         "12", "14", "16", "18", "20"};

// Narrows to float first, the type of the size and margin fields, and uses the C locale so that
// the decimal separator is a point whatever the system's language.
QString numberText(double value)
{
    return GeneralNumberText(float(value), QLocale::c());
}

// A sheet drawn upright or on its side, for the orientation options.
QPixmap sheetPicture(bool landscape)
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setBrush(Qt::white);
    painter.drawRect(landscape ? QRect(2, 8, 27, 19) : QRect(7, 2, 19, 27));
    for (int line = 0; line < 3; ++line)
        painter.drawLine(landscape ? QLine(6, 13 + 4 * line, 24, 13 + 4 * line)
                                   : QLine(11, 8 + 4 * line, 22, 8 + 4 * line));
    return picture;
}

QLineEdit *centredBox(const char *name, QWidget *parent)
{
    QLineEdit *box = SelectAllOnFocus::newLineEdit(name, parent);
    box->setAlignment(Qt::AlignCenter);
    box->setFixedWidth(TwipsToPixels(1065));
    return box;
}

QComboBox *dropDown(const char *name, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setEditable(false);
    return list;
}

} // namespace

frmPrintingOptions::frmPrintingOptions(QWidget *parent) : QDialog(parent, FixedDialogFlags)
{
    setObjectName(QStringLiteral("frmPrintingOptions"));
    // Filled here and not in load, so that a caller can replace both before the dialog is shown
    // and load then uses the caller's values.
    Printers = QPrinterInfo::availablePrinterNames();
    DefaultPrinter = QPrinterInfo::defaultPrinterName();

    // Printer.
    auto *printer = new QGroupBox(QStringLiteral("Printer"), this);
    m_optDefaultPrinter = new QRadioButton(QStringLiteral("Use default printer"), printer);
    m_optDefaultPrinter->setObjectName(QStringLiteral("optDefaultPrinter"));
    m_lblDefaultPrinter = new QLabel(printer);
    m_lblDefaultPrinter->setObjectName(QStringLiteral("lblDefaultPrinter"));
    m_lblDefaultPrinter->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *defaultProperties = new QPushButton(QStringLiteral("Properties..."), printer);
    defaultProperties->setObjectName(QStringLiteral("cmdDefaultPrinterProperties"));
    m_optSelectPrinter = new QRadioButton(QStringLiteral("Force to this printer"), printer);
    m_optSelectPrinter->setObjectName(QStringLiteral("optSelectPrinter"));
    m_cboPrinters = dropDown("cboPrinters", printer);
    m_cmdSelectedPrinterProperties = new QPushButton(QStringLiteral("Properties..."), printer);
    m_cmdSelectedPrinterProperties->setObjectName(QStringLiteral("cmdSelectedPrinterProperties"));
    auto *printerLayout = new QGridLayout(printer);
    printerLayout->addWidget(m_optDefaultPrinter, 0, 0);
    printerLayout->addWidget(m_lblDefaultPrinter, 0, 1);
    printerLayout->addWidget(defaultProperties, 0, 2);
    printerLayout->addWidget(m_optSelectPrinter, 1, 0);
    printerLayout->addWidget(m_cboPrinters, 1, 1);
    printerLayout->addWidget(m_cmdSelectedPrinterProperties, 1, 2);
    printerLayout->setColumnStretch(1, 1);

    // Paper size.
    auto *paper = new QGroupBox(QStringLiteral("Paper Size"), this);
    m_cboPaperSize = dropDown("cboPaperSize", paper);
    // Each entry carries its paper code as data. The code and not the row identifies a paper from
    // here on: load searches for it, and choosePaper and ok read it back.
    for (const PaperCodes::Paper &standard : PaperCodes::standardPapers())
        m_cboPaperSize->addItem(standard.entry(), standard.code);
    m_cboPaperSize->addItem(QStringLiteral("Custom"), PaperCodes::Custom);
    auto *sizeLabel = new QLabel(QStringLiteral("Size"), paper);
    sizeLabel->setBuddy(m_cboPaperSize);
    m_txtSheetWidth = centredBox("txtSheetWidth", paper);
    m_lblX = new QLabel(QStringLiteral("x"), paper);
    m_txtSheetHeight = centredBox("txtSheetHeight", paper);
    m_lblInches = new QLabel(QStringLiteral("inches"), paper);
    m_lblInches->setObjectName(QStringLiteral("lblInches"));
    auto *paperLayout = new QGridLayout(paper);
    paperLayout->addWidget(sizeLabel, 0, 0);
    paperLayout->addWidget(m_cboPaperSize, 0, 1, 1, 5);
    paperLayout->addWidget(new QLabel(QStringLiteral("Custom"), paper), 1, 0);
    paperLayout->addWidget(m_txtSheetWidth, 1, 1);
    paperLayout->addWidget(m_lblX, 1, 2);
    paperLayout->addWidget(m_txtSheetHeight, 1, 3);
    paperLayout->addWidget(m_lblInches, 1, 4);
    paperLayout->setColumnStretch(5, 1);

    // Orientation.
    auto *orientation = new QGroupBox(QStringLiteral("Paper Orientation"), this);
    m_optPortrait = new QRadioButton(QStringLiteral("Portrait"), orientation);
    m_optPortrait->setObjectName(QStringLiteral("optPortrait"));
    m_optPortrait->setIcon(sheetPicture(false));
    m_optLandscape = new QRadioButton(QStringLiteral("Landscape"), orientation);
    m_optLandscape->setObjectName(QStringLiteral("optLandscape"));
    m_optLandscape->setIcon(sheetPicture(true));
    // The button ids equal the SheetOrientation values, 0 portrait and 1 landscape, so ok can
    // store the id of the checked button directly.
    m_orientation = new QButtonGroup(this);
    m_orientation->addButton(m_optPortrait, 0);
    m_orientation->addButton(m_optLandscape, 1);
    m_imgOrientation = new QLabel(orientation);
    m_imgOrientation->setObjectName(QStringLiteral("imgOrientation"));
    auto *orientationLayout = new QGridLayout(orientation);
    orientationLayout->addWidget(m_optPortrait, 0, 0);
    orientationLayout->addWidget(m_optLandscape, 1, 0);
    orientationLayout->addWidget(m_imgOrientation, 0, 1, 2, 1);

    // Sheet layout.
    auto *layoutBox = new QGroupBox(QStringLiteral("Sheet Layout"), this);
    m_txtPageSize = centredBox("txtPageSize", layoutBox);
    m_txtPageSize->setEnabled(false);
    m_cboPagesPerSheet = dropDown("cboPagesPerSheet", layoutBox);
    for (const char *count : CardsPerSheet)
        m_cboPagesPerSheet->addItem(QLatin1String(count));
    m_txtColumnsPerSheet = centredBox("txtColumnsPerSheet", layoutBox);
    m_txtRowsPerSheet = centredBox("txtRowsPerSheet", layoutBox);
    m_chkCardBorders = new QCheckBox(QStringLiteral("Draw border around each card"), layoutBox);
    m_chkCardBorders->setObjectName(QStringLiteral("chkCardBorders"));
    auto *sheetLayout = new QGridLayout(layoutBox);
    // Each caption is paired with its control, so the loop can build label, buddy and grid row
    // together. A further pair needs the loop limit of 4 raised and the border check box, in row
    // 4, moved down.
    const std::pair<const char *, QWidget *> rows[] = {{"Workout Card Size", m_txtPageSize},
                                                       {"Cards Per Sheet", m_cboPagesPerSheet},
                                                       {"Cards Across Sheet", m_txtColumnsPerSheet},
                                                       {"Cards Down Sheet", m_txtRowsPerSheet}};
    for (int row = 0; row < 4; ++row) {
        auto *label = new QLabel(QLatin1String(rows[row].first), layoutBox);
        label->setBuddy(rows[row].second);
        sheetLayout->addWidget(label, row, 0);
        sheetLayout->addWidget(rows[row].second, row, 1);
    }
    sheetLayout->addWidget(m_chkCardBorders, 4, 0, 1, 2);

    // Margins, laid out as a cross.
    auto *margins = new QGroupBox(QStringLiteral("Sheet Margins"), this);
    m_txtMarginTop = centredBox("txtMarginTop", margins);
    m_txtMarginLeft = centredBox("txtMarginLeft", margins);
    m_txtMarginRight = centredBox("txtMarginRight", margins);
    m_txtMarginBottom = centredBox("txtMarginBottom", margins);
    auto *marginLayout = new QGridLayout(margins);
    const auto labelled = [margins](const char *caption, QLineEdit *box) {
        auto *column = new QVBoxLayout;
        auto *label = new QLabel(QLatin1String(caption), margins);
        label->setAlignment(Qt::AlignCenter);
        label->setBuddy(box);
        column->addWidget(label);
        column->addWidget(box);
        return column;
    };
    marginLayout->addLayout(labelled("Top", m_txtMarginTop), 0, 1);
    marginLayout->addLayout(labelled("Left", m_txtMarginLeft), 1, 0);
    marginLayout->addLayout(labelled("Right", m_txtMarginRight), 1, 2);
    marginLayout->addLayout(labelled("Bottom", m_txtMarginBottom), 2, 1);

    const OkCancelButtons buttons(this);
    auto *grid = new QGridLayout(this);
    grid->addWidget(printer, 0, 0, 1, 2);
    grid->addWidget(paper, 1, 0, 1, 2);
    grid->addWidget(orientation, 2, 0);
    grid->addWidget(layoutBox, 2, 1, 2, 1);
    grid->addWidget(margins, 3, 0);
    grid->addLayout(buttons.row, 4, 0, 1, 2);
    // As large as its contents need: the frames hold more than a fixed size fits here.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // The signals are connected only after the lists are filled, since adding the first paper to
    // an empty list already changes its current index and would call choosePaper during
    // construction.
    connect(m_optDefaultPrinter, &QRadioButton::toggled, this,
            &frmPrintingOptions::choosePrinterOption);
    connect(m_optSelectPrinter, &QRadioButton::toggled, this,
            &frmPrintingOptions::choosePrinterOption);
    // Both lambdas look the name up when the button is clicked, so they see a DefaultPrinter set
    // after construction and the printer then selected in the list.
    connect(defaultProperties, &QPushButton::clicked, this,
            [this] { showPrinterProperties(DefaultPrinter); });
    connect(m_cmdSelectedPrinterProperties, &QPushButton::clicked, this,
            [this] { showPrinterProperties(m_cboPrinters->currentText()); });
    connect(m_cboPaperSize, &QComboBox::currentIndexChanged, this,
            &frmPrintingOptions::choosePaper);
    connect(m_orientation, &QButtonGroup::idToggled, this, &frmPrintingOptions::chooseOrientation);
    connect(buttons.ok, &QPushButton::clicked, this, &frmPrintingOptions::ok);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmPrintingOptions::reject);
    ReturnPressesOnlyTheDefault(*this);
}

// Reloads on each show, so the caller's values must be set before it, and edits left from an
// earlier, cancelled show are overwritten.
void frmPrintingOptions::showEvent(QShowEvent *event)
{
    load();
    QDialog::showEvent(event);
}

void frmPrintingOptions::load()
{
    setWindowTitle(QStringLiteral("Printing Options for ") + WorkoutName +
                   QStringLiteral(" Report"));
    (PrinterSelect != 0 ? m_optSelectPrinter : m_optDefaultPrinter)->setChecked(true);
    // toggled fires only on a change of state, so this call makes certain the printer list and its
    // button match the option even when the right one was already checked.
    choosePrinterOption();
    m_lblDefaultPrinter->setText(DefaultPrinter);
    m_cboPrinters->clear();
    m_cboPrinters->addItems(Printers);
    // A printer that is not offered leaves the first one selected.
    m_cboPrinters->setCurrentIndex(std::max(0, int(Printers.indexOf(PrinterName))));

    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
    // both are set. A SheetOrientation other than 0 or 1 thereby leaves both unchecked,
    // chooseOrientation clears the picture, and ok keeps the value unless the user picks one.
    m_orientation->setExclusive(false);
    m_optPortrait->setChecked(SheetOrientation == 0);
    m_optLandscape->setChecked(SheetOrientation == 1);
    m_orientation->setExclusive(true);
    chooseOrientation();

    // Going through -1 makes the next call a real change of index, so choosePaper runs and refills
    // the size boxes even when the same paper was selected before.
    m_cboPaperSize->setCurrentIndex(-1);
    const int paper = m_cboPaperSize->findData(int(SheetSize));
    // A code that is not in the list falls back to the first entry.
    m_cboPaperSize->setCurrentIndex(paper < 0 ? 0 : paper);
    // choosePaper fills the boxes only for standard papers; for a custom one the caller's inches
    // go in here, after the selection has set the unit to inches.
    if (SheetSize == PaperCodes::Custom) {
        m_txtSheetWidth->setText(numberText(SheetWidth));
        m_txtSheetHeight->setText(numberText(SheetHeight));
    }

    m_txtPageSize->setText(numberText(PageWidth) + QStringLiteral(" x ") + numberText(PageHeight));
    // A count that is no entry selects the first, as 0 does.
    m_cboPagesPerSheet->setCurrentIndex(
        std::max(0, m_cboPagesPerSheet->findText(QString::number(PagesPerSheet))));
    m_txtColumnsPerSheet->setText(QString::number(ColumnsPerSheet));
    m_txtRowsPerSheet->setText(QString::number(RowsPerSheet));
    m_chkCardBorders->setChecked(DrawBorders != 0);
    m_txtMarginTop->setText(numberText(MarginTop));
    m_txtMarginBottom->setText(numberText(MarginBottom));
    m_txtMarginLeft->setText(numberText(MarginLeft));
    m_txtMarginRight->setText(numberText(MarginRight));
}

void frmPrintingOptions::choosePrinterOption()
{
    const bool forced = m_optSelectPrinter->isChecked();
    m_cboPrinters->setEnabled(forced);
    m_cmdSelectedPrinterProperties->setEnabled(forced);
}

void frmPrintingOptions::chooseOrientation()
{
    const QAbstractButton *chosen = m_orientation->checkedButton();
    m_imgOrientation->setPixmap(chosen ? chosen->icon().pixmap(32, 32) : QPixmap());
}

// Runs whenever the paper selection changes, also from load. A standard paper writes its own size
// into the boxes and locks them; Custom unlocks them and sets the unit to inches.
void frmPrintingOptions::choosePaper()
{
    const PaperCodes::Paper *standard =
        PaperCodes::standardPaper(m_cboPaperSize->currentData().toInt());
    if (standard) {
        m_txtSheetWidth->setText(numberText(standard->width));
        m_txtSheetHeight->setText(numberText(standard->height));
        m_millimetres = standard->millimetres;
    } else {
        m_millimetres = false;
    }
    m_lblInches->setText(m_millimetres ? QStringLiteral("mm") : QStringLiteral("inches"));
    // The test on the index keeps the boxes locked while nothing is selected, as during load's
    // step through -1.
    for (QWidget *w :
         {static_cast<QWidget *>(m_txtSheetWidth), static_cast<QWidget *>(m_lblX),
          static_cast<QWidget *>(m_txtSheetHeight), static_cast<QWidget *>(m_lblInches)})
        w->setEnabled(!standard && m_cboPaperSize->currentIndex() >= 0);
}

void frmPrintingOptions::showPrinterProperties(const QString &name)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (name.isEmpty() || info.isNull())
        return;
    // The dialog works on the printer through a pointer, so the printer is declared first and is
    // destroyed last.
    QPrinter printer(info);
    QPrintDialog dialog(&printer, this);
    dialog.exec();
}

// Reads everything that can be refused into locals first and stores nothing until both checks
// pass, so a refusal leaves the caller's values untouched. Returns true only when the dialog was
// accepted.
bool frmPrintingOptions::ok()
{
    const int paperCode =
        m_cboPaperSize->currentIndex() < 0 ? 1 : m_cboPaperSize->currentData().toInt();
    // One inch is 25.4 mm, so a sheet shown as 210 x 297 mm is stored as about 8.27 x 11.69
    // inches.
    const double unit = m_millimetres ? 25.4 : 1;
    const double width = ReadDecimal(m_txtSheetWidth->text()).value_or(0) / unit;
    const double height = ReadDecimal(m_txtSheetHeight->text()).value_or(0) / unit;
    // Text that is no number counts as 1 card. 2.5 becomes 2 and 3.5 becomes 4, while 0.5 becomes
    // 0 and is refused below.
    const auto cards = [](const QLineEdit &box) {
        const std::optional<double> n = ReadDecimal(box.text());
        return n ? std::nearbyint(*n) : 1.0; // halves to the even neighbour
    };
    const double across = cards(*m_txtColumnsPerSheet);
    const double down = cards(*m_txtRowsPerSheet);

    QString refusal;
    // The negated form also catches a value that is not a number. Text that cannot be read has
    // become 0 above, so it is refused too; a standard paper skips this test because its size came
    // from choosePaper.
    if (paperCode == PaperCodes::Custom && (!(width > 0) || !(height > 0)))
        refusal = QStringLiteral("The custom paper's width and height must be greater than 0.");
    else if (across < 1 || down < 1 || across > 32767 || down > 32767)
        refusal = QStringLiteral("Cards across and cards down must be whole numbers from 1 to "
                                 "32767.");
    // 32767 is the largest qint16; the limits are tested on the doubles, before the casts below
    // could lose the value.
    if (!refusal.isEmpty()) {
        Global().prompter().information(windowTitle(), refusal);
        return false;
    }

    CancelClicked = false;
    PrinterSelect = m_optSelectPrinter->isChecked() ? 1 : 0;
    // With no printers in the list there is no current entry, and the caller's PrinterName stays.
    if (m_cboPrinters->currentIndex() >= 0)
        PrinterName = m_cboPrinters->currentText();
    if (QAbstractButton *chosen = m_orientation->checkedButton())
        SheetOrientation = qint16(m_orientation->id(chosen));
    SheetSize = qint16(paperCode);
    SheetWidth = float(width);
    SheetHeight = float(height);
    PagesPerSheet = qint16(m_cboPagesPerSheet->currentText().toInt());
    ColumnsPerSheet = qint16(across);
    RowsPerSheet = qint16(down);
    DrawBorders = m_chkCardBorders->isChecked() ? -1 : 0;
    MarginTop = float(ReadDecimal(m_txtMarginTop->text()).value_or(0));
    MarginBottom = float(ReadDecimal(m_txtMarginBottom->text()).value_or(0));
    MarginLeft = float(ReadDecimal(m_txtMarginLeft->text()).value_or(0));
    MarginRight = float(ReadDecimal(m_txtMarginRight->text()).value_or(0));
    accept();
    return true;
}

// Esc and the close box reach this override through QDialog, so they set CancelClicked like the
// Cancel button; the other values stay as the caller set them.
void frmPrintingOptions::reject()
{
    CancelClicked = true;
    QDialog::reject();
}

void frmPrintingOptions::LoadPrinterInfoList()
{
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    const QString current = QPrinterInfo::defaultPrinterName();
    // New entries start after those already there, so with 3 entries present and the default
    // printer second among the new ones, row 3 + 1 = 4 is selected.
    const int first = m_cboPrinters->count();
    int selected = 0;
    for (int position = 0; position < printers.size(); ++position) {
        m_cboPrinters->addItem(printers.at(position).printerName(), position);
        if (printers.at(position).printerName() == current)
            selected = position;
    }
    if (!printers.isEmpty())
        m_cboPrinters->setCurrentIndex(first + selected);
}

void frmPrintingOptions::ApplySelectedPrinter()
{
    QPrinter printer;
    const QString name = printer.printerName();
    const QPageLayout layout = printer.pageLayout();
    printer.setPrinterName(m_cboPrinters->currentText());
    printer.setPrinterName(name);
    printer.setPageLayout(layout);
}

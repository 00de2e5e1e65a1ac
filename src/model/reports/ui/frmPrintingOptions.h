#pragma once

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// How one report template is printed: the printer, the paper (41 standard
// sizes or a custom one in inches), the orientation, the cards per sheet and
// their arrangement, the card borders and the sheet margins. The caller sets
// the public values (the units and codes of a page's sheet layout), shows the
// dialog modally and reads CancelClicked and the values afterwards; OK writes
// them, Cancel, Esc and the close box write nothing but CancelClicked. A standard paper is handed
// back in inches, as its size is. OK refuses, with a message, a custom paper size that is not
// greater than 0 and cards across or down that are not a whole number from
// 1 to 32767 after rounding.
class frmPrintingOptions : public QDialog
{
    Q_OBJECT

public:
    explicit frmPrintingOptions(QWidget *parent = nullptr);

    bool CancelClicked = false;
    QString WorkoutName;
    qint16 PrinterSelect = 0;    // 0 the default printer, 1 a forced one
    QString PrinterName;         // the printer to select; empty selects the first
    qint16 SheetOrientation = 0; // 0 portrait, 1 landscape
    qint16 SheetSize = 1;        // paper code; 256 custom
    float SheetWidth = 0;        // inches
    float SheetHeight = 0;
    qint16 PagesPerSheet = 1;
    qint16 RowsPerSheet = 1;
    qint16 ColumnsPerSheet = 1;
    qint16 DrawBorders = 0; // -1 True, 0 False
    float MarginTop = 0;
    float MarginBottom = 0;
    float MarginLeft = 0;
    float MarginRight = 0;
    float PageWidth = 0; // the card size, shown only
    float PageHeight = 0;

    // The printers offered and the current one, from the system unless the
    // caller sets them before showing the dialog.
    QStringList Printers;
    QString DefaultPrinter;

    // Appends the system's printers to the printer list, each carrying its
    // position among them, and selects the current default printer (the
    // first when none matches). The list is not emptied first.
    void LoadPrinterInfoList();
    // Points a printer at the chosen printer and back again: the printer
    // ends as it began, so this changes nothing the user can see.
    void ApplySelectedPrinter();

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load();
    void choosePaper();
    void chooseOrientation();
    void choosePrinterOption();
    void showPrinterProperties(const QString &printer);
    bool ok();

    QRadioButton *m_optDefaultPrinter;
    QRadioButton *m_optSelectPrinter;
    QLabel *m_lblDefaultPrinter;
    QComboBox *m_cboPrinters;
    QPushButton *m_cmdSelectedPrinterProperties;
    QComboBox *m_cboPaperSize;
    QLineEdit *m_txtSheetWidth;
    QLabel *m_lblX;
    QLineEdit *m_txtSheetHeight;
    QLabel *m_lblInches;
    QButtonGroup *m_orientation;
    QRadioButton *m_optPortrait;
    QRadioButton *m_optLandscape;
    QLabel *m_imgOrientation;
    QLineEdit *m_txtPageSize;
    QComboBox *m_cboPagesPerSheet;
    QLineEdit *m_txtColumnsPerSheet;
    QLineEdit *m_txtRowsPerSheet;
    QCheckBox *m_chkCardBorders;
    QLineEdit *m_txtMarginTop;
    QLineEdit *m_txtMarginLeft;
    QLineEdit *m_txtMarginRight;
    QLineEdit *m_txtMarginBottom;
    bool m_millimetres = false; // the chosen standard paper is measured in mm
};

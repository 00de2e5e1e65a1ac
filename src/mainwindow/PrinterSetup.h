#pragma once

#include <QString>

class QWidget;

// The printer the program prints on. Until the user chooses one it follows
// the system's default printer; from the first Printer Setup on it keeps the
// printer chosen then (or the default of that moment when the dialog was
// cancelled) until the program ends.
class PrinterSetup
{
public:
    // Shows the printer choice over the owner.
    static void choose(QWidget *owner);
    // The printer to print on; empty for the system default.
    static QString printerName();

private:
    static QString &chosen();
};

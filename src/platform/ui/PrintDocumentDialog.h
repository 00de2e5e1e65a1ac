#pragma once

class PrintDocument;
class QWidget;

// Prints a print document on the chosen printer after the print dialog, over
// owner. A document without pages is not printed and the user is told so.
namespace PrintDocumentDialog {

void print(const PrintDocument &document, QWidget *owner);

} // namespace PrintDocumentDialog

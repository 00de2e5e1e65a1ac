#pragma once

class PrintDocument;
class QWidget;

// Prints a print document on the chosen printer after the print dialog, over
// owner. A document without pages is not printed and the user is told so. The
// dialog's choices hold: the printer (or a PDF file), all pages, a range or
// the page shown, and the number of copies; each page prints on its own paper
// size and orientation. Printing to a file proposes the document's title as
// the file's name in the documents folder (the home folder where there is
// none), and says where the file went.
namespace PrintDocumentDialog {

void print(const PrintDocument &document, QWidget *owner);
// The same with the range first to last chosen beforehand (the user may
// change it).
void print(const PrintDocument &document, QWidget *owner, int first, int last);

} // namespace PrintDocumentDialog

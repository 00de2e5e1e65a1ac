#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

// The designer's sheet and card settings: the paper list, the card size
// list and the sizes that Auto Size computes. Lengths are inches.
namespace SheetSettings {

struct PaperEntry
{
    const char16_t *text;
    qint16 code;
    float width;
    float height;

    QString entry() const { return QString::fromUtf16(text); }
};

// The eleven papers of the designer's paper list, in list order; metric
// papers carry their size in inches.
std::span<const PaperEntry> papers();
// The card sizes offered before "Custom".
QStringList cardSizes();

// The smallest card width or height the designer takes, in inches. A card
// drawn smaller would hold no line of text, and cards of no size would pile up
// without end in one place on the sheet.
inline constexpr float SmallestCardSize = 0.1f;
// A stored card width or height as it is drawn and edited: one below the
// smallest size (0 or less, or not a number) at the smallest size.
float cardLength(float inches);

// A length as list texts write it: the shortest form, a point as decimal
// separator, no 0 before the point (".75", "8.5", "11").
QString lengthText(float inches);
// "Custom " width " x " height.
QString customText(float width, float height);
// A size read back from a list text: "Custom" dropped, split at "x", two
// numeric parts. A part that is not numeric gives none for that part.
struct SizeText
{
    bool twoParts = false;
    std::optional<float> width;
    std::optional<float> height;
};
SizeText readSize(const QString &text);

// A number typed into a settings box, with a point as decimal separator.
std::optional<float> readNumber(const QString &text);
// A count typed into a settings box, rounded half to even.
std::optional<qint16> readCount(const QString &text);

// The card size that fills the sheet within the margins and spacing; the
// header allowance (inches) comes off the height. A width or height not
// above 0 is refused with the message's title and text.
struct AutoSizeInput
{
    qint16 orientation = 0;
    float sheetWidth = 0;
    float sheetHeight = 0;
    float marginTop = 0;
    float marginBottom = 0;
    float marginLeft = 0;
    float marginRight = 0;
    float horizontalSpace = 0;
    float verticalSpace = 0;
    qint16 columns = 1;
    qint16 rows = 1;
    int headerAllowance = 0;
};
struct AutoSizeResult
{
    float width = 0;
    float height = 0;
    QString refusalTitle; // empty when the size is good
    QString refusal;
};
AutoSizeResult autoSize(const AutoSizeInput &in);

// The header allowance in whole inches: the heading rows' heights in pixels
// (each plus 1, after a start of 1) at the screen's twips per pixel, rounded
// half to even; 0 without heading rows.
int headerAllowance(const QList<int> &headingRowPixels, int twipsPerPixel);

// The margin on either side that centres a row (or column) of cards on the
// sheet: half of what the cards leave of the sheet's extent that way, to
// hundredths of an inch, halves to even. In landscape the extent across is
// the sheet's height, as the sheet is printed.
float centredMargin(float sheetExtent, qint16 cards, float cardExtent);

} // namespace SheetSettings

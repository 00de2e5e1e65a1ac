#pragma once

#include <QPageSize>
#include <QSizeF>
#include <QString>

#include <span>

// Windows paper size codes as stored in report templates (1 Letter, 5 Legal,
// 9 A4, 256 a size of the user's own) and the paper they pick on a printer.
namespace PaperCodes {

constexpr int Custom = 256;

// A standard paper: its code, the printing options' entry for it, its size
// upright in the entry's unit, and the printer's paper of that size.
struct Paper
{
    int code;
    const char16_t *entryText;
    double width;
    double height;
    bool millimetres;
    QPageSize::PageSizeId id;

    QString entry() const { return QString::fromUtf16(entryText); }
    // The size in inches.
    QSizeF inches() const
    {
        const double unit = millimetres ? 25.4 : 1;
        return {width / unit, height / unit};
    }
};

// The 41 standard papers in code order (codes 1 to 41), as the printing
// options list them before "Custom".
std::span<const Paper> standardPapers();
// The standard paper of a code, or none (256 and unknown codes).
const Paper *standardPaper(int code);

// The paper for a code and the stored size in twips (upright): the standard
// paper of the code when its size matches, otherwise a paper of exactly the
// stored size.
QPageSize pageSize(int code, int widthTwips, int heightTwips);

} // namespace PaperCodes

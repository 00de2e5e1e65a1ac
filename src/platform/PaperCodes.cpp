/*
 * Looks up paper codes in one fixed table and turns a code with its stored size into a Qt page
 * size. The stored size has the last word: the code only picks a standard paper when the two
 * agree, so a wrong or unknown code still yields paper of the right measure.
 */
#include "platform/PaperCodes.h"

#include <cmath>

namespace PaperCodes {

namespace {

// Names for the table's millimetres flag, which says in which unit the two numbers of an entry
// are.
constexpr bool Inches = false;
constexpr bool Mm = true;

// Sizes as the paper standards give them. The C, D and E sheets are the ANSI
// engineering sizes.
constexpr Paper Papers[] = {
    {1, u"Letter, 8½ x 11 in.", 8.5, 11, Inches, QPageSize::Letter},
    {2, u"Letter Small, 8½ x 11 in.", 8.5, 11, Inches, QPageSize::Letter},
    {3, u"Tabloid, 11 x 17 in.", 11, 17, Inches, QPageSize::Tabloid},
    {4, u"Ledger, 17 x 11 in.", 17, 11, Inches, QPageSize::Ledger},
    {5, u"Legal, 8½ x 14 in.", 8.5, 14, Inches, QPageSize::Legal},
    {6, u"Statement, 5½ x 8½ in.", 5.5, 8.5, Inches, QPageSize::Statement},
    {7, u"Executive, 7¼ x 10½ in.", 7.25, 10.5, Inches, QPageSize::ExecutiveStandard},
    {8, u"A3, 297 x 420 mm", 297, 420, Mm, QPageSize::A3},
    {9, u"A4, 210 x 297 mm", 210, 297, Mm, QPageSize::A4},
    {10, u"A4 Small, 210 x 297 mm", 210, 297, Mm, QPageSize::A4},
    {11, u"A5, 148 x 210 mm", 148, 210, Mm, QPageSize::A5},
    {12, u"B4, 250 x 353 mm", 250, 353, Mm, QPageSize::B4},
    {13, u"B5, 182 x 257 mm", 182, 257, Mm, QPageSize::JisB5},
    {14, u"Folio, 8½ x 13 in.", 8.5, 13, Inches, QPageSize::FanFoldGermanLegal},
    {15, u"Quarto, 215 x 275 mm", 215, 275, Mm, QPageSize::Quarto},
    {16, u"10 x 14 in.", 10, 14, Inches, QPageSize::Imperial10x14},
    {17, u"11 x 17 in.", 11, 17, Inches, QPageSize::Tabloid},
    {18, u"Note, 8½ x 11 in.", 8.5, 11, Inches, QPageSize::Note},
    {19, u"Envelope #9, 3 7/8 x 8 7/8 in.", 3.875, 8.875, Inches, QPageSize::Envelope9},
    {20, u"Envelope #10, 4 1/8 x 9½ in", 4.125, 9.5, Inches, QPageSize::Comm10E},
    {21, u"Envelope #11, 4½ x 10 3/8 in.", 4.5, 10.375, Inches, QPageSize::Envelope11},
    {22, u"Envelope #12, 4¾ x 11 in.", 4.75, 11, Inches, QPageSize::Envelope12},
    {23, u"Envelope #14, 5 x 11½ in.", 5, 11.5, Inches, QPageSize::Envelope14},
    {24, u"C size sheet", 17, 22, Inches, QPageSize::AnsiC},
    {25, u"D size sheet", 22, 34, Inches, QPageSize::AnsiD},
    {26, u"E size sheet", 34, 44, Inches, QPageSize::AnsiE},
    {27, u"Envelope DL, 110 x 220 mm", 110, 220, Mm, QPageSize::DLE},
    {28, u"Envelope C5, 162 x 229 mm", 162, 229, Mm, QPageSize::C5E},
    {29, u"Envelope C3, 324 x 458 mm", 324, 458, Mm, QPageSize::EnvelopeC3},
    {30, u"Envelope C4, 229 x 324 mm", 229, 324, Mm, QPageSize::EnvelopeC4},
    {31, u"Envelope C6, 114 x 162 mm", 114, 162, Mm, QPageSize::EnvelopeC6},
    {32, u"Envelope C65, 114 x 229 mm", 114, 229, Mm, QPageSize::EnvelopeC65},
    {33, u"Envelope B4, 250 x 353 mm", 250, 353, Mm, QPageSize::EnvelopeB4},
    {34, u"Envelope B5, 176 x 250 mm", 176, 250, Mm, QPageSize::EnvelopeB5},
    {35, u"Envelope B6, 176 x 125 mm", 176, 125, Mm, QPageSize::EnvelopeB6},
    {36, u"Envelope, 110 x 230 mm", 110, 230, Mm, QPageSize::EnvelopeItalian},
    {37, u"Envelope Monarch, 3 7/8 x 7½ in.", 3.875, 7.5, Inches, QPageSize::EnvelopeMonarch},
    {38, u"Envelope, 3 5/8 x 6½ in.", 3.625, 6.5, Inches, QPageSize::EnvelopePersonal},
    {39, u"U.S. Standard Fanfold, 14 7/8 x 11 in.", 14.875, 11, Inches, QPageSize::FanFoldUS},
    {40, u"German Standard Fanfold, 8½ x 12 in.", 8.5, 12, Inches, QPageSize::FanFoldGerman},
    {41, u"German Legal Fanfold, 8½ x 13 in.", 8.5, 13, Inches, QPageSize::FanFoldGermanLegal},
};

// A standard paper counts as the stored size within a hundredth of an inch.
bool sameSize(const QSizeF &a, const QSizeF &b)
{
    // Width is compared with width and height with height, so a sheet turned on its side does not
    // match. Stored sizes are whole twips and seldom hit a metric paper exactly: A4 is 8.2677
    // inches wide, and 11906 twips are 8.2681.
    return std::abs(a.width() - b.width()) < 0.01 && std::abs(a.height() - b.height()) < 0.01;
}

} // namespace

std::span<const Paper> standardPapers()
{
    // The table lives as long as the program, so the span and pointers into it may be kept.
    return Papers;
}

const Paper *standardPaper(int code)
{
    for (const Paper &paper : Papers)
        if (paper.code == code)
            return &paper;
    return nullptr;
}

// There are 1440 twips to an inch. Code 1 with 12240 x 15840 is 8.5 x 11 inches and gives Letter;
// the same code with 12240 x 20160 is 8.5 x 14 and gives a paper of that size instead.
QPageSize pageSize(int code, int widthTwips, int heightTwips)
{
    const QSizeF inches(widthTwips / 1440.0, heightTwips / 1440.0);
    if (const Paper *paper = standardPaper(code)) {
        const QPageSize standard(paper->id);
        // The size compared is Qt's own for the paper, not the width and height in the table.
        if (sameSize(standard.size(QPageSize::Inch), inches))
            return standard;
    }
    // ExactMatch keeps Qt from swapping the size for a standard paper that is only close to it.
    return QPageSize(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

} // namespace PaperCodes

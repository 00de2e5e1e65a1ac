#include "platform/PaperCodes.h"

#include <cmath>
#include <optional>

namespace PaperCodes {

namespace {

struct StandardPaper
{
    int code;
    QPageSize::PageSizeId id;
};

// The printer's paper for each code that names a standard paper.
constexpr StandardPaper StandardPapers[] = {
    {1, QPageSize::Letter},
    {2, QPageSize::Letter}, // Letter Small
    {3, QPageSize::Tabloid},
    {4, QPageSize::Ledger},
    {5, QPageSize::Legal},
    {6, QPageSize::Statement},
    {7, QPageSize::Executive},
    {8, QPageSize::A3},
    {9, QPageSize::A4},
    {10, QPageSize::A4}, // A4 Small
    {11, QPageSize::A5},
    {12, QPageSize::B4},
    {13, QPageSize::JisB5},
    {14, QPageSize::FanFoldGermanLegal}, // Folio, 8.5 x 13 in
    {15, QPageSize::Quarto},
    {16, QPageSize::Imperial10x14},
    {17, QPageSize::Tabloid},
    {18, QPageSize::Note},
    {19, QPageSize::Envelope9},
    {20, QPageSize::Comm10E},
    {21, QPageSize::Envelope11},
    {22, QPageSize::Envelope12},
    {23, QPageSize::Envelope14},
    {27, QPageSize::DLE},
    {28, QPageSize::C5E},
    {29, QPageSize::EnvelopeC3},
    {30, QPageSize::EnvelopeC4},
    {31, QPageSize::EnvelopeC6},
    {32, QPageSize::EnvelopeC65},
    {33, QPageSize::EnvelopeB4},
    {34, QPageSize::EnvelopeB5},
    {35, QPageSize::EnvelopeB6},
    {36, QPageSize::EnvelopeItalian},
    {37, QPageSize::EnvelopeMonarch},
    {38, QPageSize::EnvelopePersonal},
    {39, QPageSize::FanFoldUS},
    {40, QPageSize::FanFoldGerman},
    {41, QPageSize::FanFoldGermanLegal},
};

std::optional<QPageSize::PageSizeId> standardPaper(int code)
{
    for (const StandardPaper &paper : StandardPapers)
        if (paper.code == code)
            return paper.id;
    return std::nullopt;
}

// A standard paper counts as the stored size within a hundredth of an inch.
bool sameSize(const QSizeF &a, const QSizeF &b)
{
    return std::abs(a.width() - b.width()) < 0.01 && std::abs(a.height() - b.height()) < 0.01;
}

} // namespace

QPageSize pageSize(int code, int widthTwips, int heightTwips)
{
    const QSizeF inches(widthTwips / 1440.0, heightTwips / 1440.0);
    if (const auto id = standardPaper(code)) {
        const QPageSize standard(*id);
        if (sameSize(standard.size(QPageSize::Inch), inches))
            return standard;
    }
    return QPageSize(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

} // namespace PaperCodes

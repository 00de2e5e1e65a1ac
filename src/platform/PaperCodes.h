#pragma once

#include <QPageSize>
#include <QSizeF>

// Windows paper size codes as stored in report templates (1 Letter, 5 Legal,
// 9 A4, 256 a size of the user's own) and the paper they pick on a printer.
namespace PaperCodes {

constexpr int Custom = 256;

// The paper for a code and the stored size in twips (upright): the standard
// paper of the code when its size matches, otherwise a paper of exactly the
// stored size.
QPageSize pageSize(int code, int widthTwips, int heightTwips);

} // namespace PaperCodes

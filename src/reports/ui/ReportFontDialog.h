#pragma once

#include "model/reports/QuickReportContents.h"

#include <optional>

class QWidget;

// The font chooser of the columnar report's fonts: typeface, size, the four
// styles and a colour. Nothing when the user cancels.
std::optional<QuickReportFont> ChooseReportFont(QWidget *parent, const QuickReportFont &start);

#include "platform/ColourNumberToQColor.h"

#include "common/ColourNumber.h"

namespace {

QPalette::ColorRole roleOfSystemColour(int index)
{
    switch (index) {
    case 5: // window background
        return QPalette::Base;
    case 7: // menu text
    case 9: // caption text
        return QPalette::WindowText;
    case 8: // window text
        return QPalette::Text;
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 15: // button face
        return QPalette::Button;
    case 16: // button shadow
        return QPalette::Dark;
    case 17: // grey text
        return QPalette::PlaceholderText;
    case 18:
        return QPalette::ButtonText;
    case 20: // button highlight
        return QPalette::Light;
    case 21: // dark 3-D shadow
        return QPalette::Shadow;
    case 22: // 3-D light
        return QPalette::Midlight;
    case 23:
        return QPalette::ToolTipText;
    case 24:
        return QPalette::ToolTipBase;
    default: // desktop, captions, menus, borders, workspace
        return QPalette::Window;
    }
}

} // namespace

QColor ColourNumberToQColor(qint64 colourNumber, const QPalette &palette)
{
    if (ColourNumber::isSystemColour(colourNumber))
        return palette.color(roleOfSystemColour(ColourNumber::systemColourIndex(colourNumber)));
    return QColor(ColourNumber::red(colourNumber), ColourNumber::green(colourNumber),
                  ColourNumber::blue(colourNumber));
}

#include "platform/ColourNumberToQColor.h"

#include "common/ColourNumber.h"

namespace {

QPalette::ColorRole roleOfSystemColour(int index)
{
    switch (index) {
    case 2: // active title bar
        return QPalette::Highlight;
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
    default: // desktop, menus, borders, workspace
        return QPalette::Window;
    }
}

// An inactive title bar is a pale form of the active one: the highlight mixed
// into the window background, so cells marked with it stand out and keep their
// text readable in light and dark palettes alike.
QColor inactiveTitleBar(const QPalette &palette)
{
    constexpr double share = 0.35;
    const QColor highlight = palette.color(QPalette::Highlight);
    const QColor base = palette.color(QPalette::Base);
    const auto mix = [&](int h, int b) { return qRound(h * share + b * (1 - share)); };
    return QColor(mix(highlight.red(), base.red()), mix(highlight.green(), base.green()),
                  mix(highlight.blue(), base.blue()));
}

} // namespace

QColor ColourNumberToQColor(qint64 colourNumber, const QPalette &palette)
{
    if (ColourNumber::isSystemColour(colourNumber)) {
        const int index = ColourNumber::systemColourIndex(colourNumber);
        if (index == 3)
            return inactiveTitleBar(palette);
        return palette.color(roleOfSystemColour(index));
    }
    return QColor(ColourNumber::red(colourNumber), ColourNumber::green(colourNumber),
                  ColourNumber::blue(colourNumber));
}

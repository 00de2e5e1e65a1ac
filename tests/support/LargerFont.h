#pragma once

// The program's text drawn larger than the test platform draws it, as other
// screens do (more dots per inch, larger desktop fonts), for as long as the
// object lives. Header-only, since the support library itself links no widgets.

#include <QApplication>
#include <QFont>

class LargerFont
{
public:
    explicit LargerFont(double factor) : m_font(QApplication::font())
    {
        QFont larger = m_font;
        larger.setPointSizeF(m_font.pointSizeF() * factor);
        QApplication::setFont(larger);
    }
    ~LargerFont() { QApplication::setFont(m_font); }
    LargerFont(const LargerFont &) = delete;
    LargerFont &operator=(const LargerFont &) = delete;

private:
    QFont m_font;
};

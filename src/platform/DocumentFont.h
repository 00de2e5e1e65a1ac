#pragma once

#include <QFont>
#include <QString>

// A font of the print document as its callers set it: name, size in points,
// styles and a colour number. Drawn in twips, where a point is 20 units.
struct DocumentFont
{
    QString name = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    bool underline = false;
    qint64 colour = 0; // colour number, red + 256 * green + 65536 * blue

    bool operator==(const DocumentFont &) const = default;

    // The font sized in twips, for measuring and drawing on a twips painter.
    QFont toTwipsFont() const;
};

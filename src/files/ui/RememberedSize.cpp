/*
 * Stores a window's size in the settings file as "width,height" and applies it again, falling back
 * to an initial size when the stored text is unusable.
 */
#include "files/ui/RememberedSize.h"

#include "files/SettingsFile.h"

#include <QScreen>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace RememberedSize {

void restore(QWidget &window, const QString &key, const QSize &initial)
{
    QString kept;
    const QStringList parts =
        SettingsFile::read(key, kept) ? kept.split(QLatin1Char(',')) : QStringList();
    bool wide = false;
    bool high = false;
    QSize size = parts.size() == 2 ? QSize(parts.at(0).toInt(&wide), parts.at(1).toInt(&high))
                                   : QSize();
    // "800,600" is taken; a missing key, "800", "800,x" and "0,600" all lead to the initial size,
    // because both parts must be numbers above zero.
    if (!wide || !high || size.isEmpty()) {
        window.resize(initial);
        return;
    }
    // Kept on a larger screen, the window still fits on this one.
    if (const QScreen *screen = window.screen())
        size = size.boundedTo(screen->availableSize());
    window.resize(size);
}

void keep(const QWidget &window, const QString &key)
{
    SettingsFile::write(key, QStringLiteral("%1,%2").arg(window.width()).arg(window.height()));
}

} // namespace RememberedSize

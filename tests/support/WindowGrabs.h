#pragma once

// Pictures of windows for looking at a test's windows by eye. Written only when
// $VANTREL_TEST_GRABS names a folder, as "<test>-<name>.png" there, so that
// tests running side by side never write the same file. Header-only, since the
// support library itself links no widgets.

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace WindowGrabs {

inline void save(QWidget &window, const QString &name)
{
    const QString folder = qEnvironmentVariable("VANTREL_TEST_GRABS");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    window.grab().save(QDir(folder).filePath(QCoreApplication::applicationName() +
                                             QLatin1Char('-') + name + QStringLiteral(".png")));
}

} // namespace WindowGrabs

/*
 * Keeps one hook as a direct child of the QuickView frame and passes clicks and redraws through
 * it, handler first and updated() after.
 */
#include "views/ui/QuickViewSelectionHook.h"

#include <QWidget>

namespace {

const QString HookName = QStringLiteral("QuickViewSelection");

} // namespace

QuickViewSelectionHook::QuickViewSelectionHook(QWidget &frame) : QObject(&frame)
{
    setObjectName(HookName);
}

QuickViewSelectionHook &QuickViewSelectionHook::of(QWidget &frame)
{
    if (auto *hook =
            frame.findChild<QuickViewSelectionHook *>(HookName, Qt::FindDirectChildrenOnly))
        return *hook;
    // The frame is the hook's parent and deletes it, so callers must not.
    return *new QuickViewSelectionHook(frame);
}

void QuickViewSelectionHook::update(const QuickViewClick &click)
{
    if (m_handler)
        m_handler(click);
    Q_EMIT updated();
}

void QuickViewSelectionHook::refresh()
{
    QuickViewClick click;
    click.userClick = false;
    update(click);
}

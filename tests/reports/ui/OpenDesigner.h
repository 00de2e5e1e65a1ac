#pragma once

#include "model/reports/ReportsFixture.h"

#include "reports/ui/frmCardPreview.h"
#include "reports/ui/frmWorkout.h"
#include "support/FakePrompter.h"

#include <QLineEdit>
#include <QTest>

// The designer on the fixture's "Weekly Card", shown at a size that fits its
// controls. Fixture is the reports fixture or one built on it.
template <typename Fixture = ReportsFixture> struct OpenDesignerOn
{
    Fixture f;
    FakePrompter prompter;
    frmWorkout window{*f.sport, f.weekly};

    explicit OpenDesignerOn(QSize size = {1200, 850})
    {
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The preview window opens beside it and takes the focus; give it back.
        QTRY_VERIFY(window.previewWindow());
        QVERIFY(QTest::qWaitForWindowActive(window.previewWindow()));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};
using OpenDesigner = OpenDesignerOn<>;

// Clicks a line edit so that its caret lands before the character at the position.
inline void clickAt(QLineEdit &box, int caret)
{
    const int y = box.height() / 2;
    for (int x = 0; x < box.width(); ++x)
        if (box.cursorPositionAt(QPoint(x, y)) == caret) {
            QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(x, y));
            return;
        }
    QFAIL("no place in the box for the caret");
}

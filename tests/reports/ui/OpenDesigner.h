#pragma once

#include "model/reports/ReportsFixture.h"

#include "reports/ui/frmCardPreview.h"
#include "reports/ui/frmWorkout.h"
#include "support/FakePrompter.h"

#include <QTest>

// The designer on the fixture's "Weekly Card", shown at a size that fits its controls.
struct OpenDesigner
{
    ReportsFixture f;
    FakePrompter prompter;
    frmWorkout window{*f.sport, f.weekly};

    explicit OpenDesigner(QSize size = {1200, 850})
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

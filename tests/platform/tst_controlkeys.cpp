/*
 * Checks the numeric codes that ControlKeys gives for Qt keys, modifiers and mouse buttons, with
 * plain calls that need no window or event.
 */
#include "platform/ControlKeys.h"

#include <QTest>

class TestControlKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysHaveTheirCodes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("code");

        const Qt::KeyboardModifiers none;
        QTest::newRow("letter") << int(Qt::Key_V) << none << 86;
        QTest::newRow("digit") << int(Qt::Key_7) << none << 55;
        // Only the modifier tells the two sevens apart: the same Qt key gives 55 on the main row
        // and 103 on the keypad.
        QTest::newRow("keypad digit")
            << int(Qt::Key_7) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 103;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << 8;
        QTest::newRow("tab") << int(Qt::Key_Tab) << none << 9;
        QTest::newRow("enter on the keypad") << int(Qt::Key_Enter) << none << 13;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << none << 33;
        QTest::newRow("down") << int(Qt::Key_Down) << none << 40;
        QTest::newRow("delete") << int(Qt::Key_Delete) << none << 46;
        QTest::newRow("F2") << int(Qt::Key_F2) << none << 113;
        QTest::newRow("opening bracket") << int(Qt::Key_BracketLeft) << none << 219;
        // Qt reports the shifted character, but the code belongs to the physical key, so "<" gives
        // the comma key's 188 and "(" gives 57, the code of the 9 key.
        QTest::newRow("less than, the comma key shifted") << int(Qt::Key_Less) << none << 188;
        QTest::newRow("opening parenthesis, the 9 key shifted")
            << int(Qt::Key_ParenLeft) << none << 57;
        QTest::newRow("keypad minus")
            << int(Qt::Key_Minus) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 109;
        // Keys without a code of their own give 255.
        QTest::newRow("a key without a code") << int(Qt::Key_VolumeUp) << none << 255;
    }

    void keysHaveTheirCodes()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, code);
        QCOMPARE(ControlKeys::keyCode(key, modifiers), code);
    }

    void shiftStatesAndButtonsAreSumsOfTheirBits()
    {
        QCOMPARE(ControlKeys::shiftState(Qt::ControlModifier), 2);
        // Shift counts 1 and Alt 4, which makes 5; the keypad modifier adds nothing.
        QCOMPARE(ControlKeys::shiftState(Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier),
                 5);
        QCOMPARE(ControlKeys::mouseButton(Qt::RightButton), 2);
        QCOMPARE(ControlKeys::mouseButton(Qt::MiddleButton), 4);
    }
};

// No widgets or windows are used, so the test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestControlKeys)
#include "tst_controlkeys.moc"

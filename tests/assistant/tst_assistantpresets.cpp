/*
 * Checks how a preset of position names is laid over boxes already holding text, and spot-checks
 * the colour and box tables. Each data row gives the texts before, the presets applied in turn,
 * the texts left and which of the first four boxes were enabled.
 */
#include "assistant/AssistantPresets.h"

#include <QTest>

// The position presets' rule and the palette's ends.
class TestAssistantPresets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void presetsFillThePositionBoxes_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("presets");
        QTest::addColumn<QStringList>("after");
        // Of boxes 0 to 3 (all disabled before, as an existing sport's are), those
        // a preset emptied and enabled.
        QTest::addColumn<QList<int>>("enabled");

        const QString football = AssistantPresets::Football;
        QTest::newRow("football on empty boxes")
            << QStringList() << QStringList{football}
            << QStringList{"QB", "RB", "WR", "TE", "OL", "DB", "LB", "DE", "DL", "P", "K"}
            << QList<int>{};
        // The second pass finds each box's text in the preset, so it empties and enables none.
        QTest::newRow("football twice changes nothing")
            << QStringList() << QStringList{football, football}
            << QStringList{"QB", "RB", "WR", "TE", "OL", "DB", "LB", "DE", "DL", "P", "K"}
            << QList<int>{};
        // Line is not in the preset, so box 0 is emptied, enabled and refilled with RB. QB is
        // trimmed where it stands in box 1 and not added again.
        QTest::newRow("a padded name is trimmed and kept")
            << QStringList{"Line", "  QB  "} << QStringList{football}
            << QStringList{"RB", "QB", "WR", "TE", "OL", "DB", "LB", "DE", "DL", "P", "K"}
            << QList<int>{0};
        // A box stays if its text occurs anywhere in the preset text, even across names; RB and WR
        // are still added, as no box holds either alone.
        QTest::newRow("a part of the preset text stays")
            << QStringList{"RB:WR", "B"} << QStringList{football}
            << QStringList{"RB:WR", "B",  "QB", "RB", "WR", "TE", "OL",
                           "DB",    "LB", "DE", "DL", "P",  "K"}
            << QList<int>{};
        // C stays in box 1 because it is part of Center; Guard, Forward and Center take the
        // emptied boxes 0, 2 and 3.
        QTest::newRow("basketball after baseball keeps C")
            << QStringList()
            << QStringList{AssistantPresets::BaseballSoftball, AssistantPresets::Basketball}
            << QStringList{"Guard", "C", "Forward", "Center"} << QList<int>{0, 2, 3};
        // L1 stays in box 11 and the six other names fill boxes 0 to 5.
        QTest::newRow("names beyond fifteen boxes are dropped")
            << QStringList{"QB", "RB", "WR", "TE", "OL", "DB", "LB", "DE",
                           "DL", "P",  "K",  "L1", "L2", "L3", "L4"}
            << QStringList{AssistantPresets::TrackAndField + QStringLiteral(":L1")}
            << QStringList{"Sprinter", "Distance", "Hurdler", "Thrower", "Jumper", "Vaulter", "L1"}
            << QList<int>{0, 1, 2, 3};
    }

    void presetsFillThePositionBoxes()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, presets);
        QFETCH(QStringList, after);
        QFETCH(QList<int>, enabled);
        std::array<QString, AssistantPresets::PositionBoxes> texts;
        std::array<bool, AssistantPresets::PositionBoxes> on{};
        for (int i = 0; i < before.size(); ++i)
            texts[std::size_t(i)] = before[i];
        for (const QString &preset : presets)
            AssistantPresets::ApplyPositionPreset(preset, texts, on);
        QStringList filled;
        // Empty boxes are left out, so gaps between filled ones do not show in the comparison.
        for (const QString &text : texts)
            if (!text.isEmpty())
                filled << text;
        QCOMPARE(filled, after);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(on[std::size_t(i)], enabled.contains(i));
    }

    void paletteAndBoxes()
    {
        QCOMPARE(AssistantPresets::LineColors().front(), 8421631);
        QCOMPARE(AssistantPresets::LineColors()[26], 16711680); // position 27: blue
        QCOMPARE(AssistantPresets::LineColors().back(), 4210752);
        QCOMPARE(AssistantPresets::NameOf(AssistantPresets::LogBoxes()[13].tag),
                 QStringLiteral("Vertical"));
        QCOMPARE(AssistantPresets::GroupOf(AssistantPresets::RankingBoxes()[8].tag),
                 QStringLiteral("Individual Rankings"));
    }
};

QTEST_GUILESS_MAIN(TestAssistantPresets)
#include "tst_assistantpresets.moc"

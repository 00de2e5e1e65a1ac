/*
 * Runs a table of texts and caret positions through FindTagAtCaret and compares the kind, bounds
 * and body of the tag it reports. A tag that is found is then recorded in a TagSelection, which
 * must end up holding that body and nothing else. Rows with kind -1 expect no tag and stop after
 * the first comparison.
 */
#include "model/reports/TagAtCaret.h"

#include <QTest>

// The tag around a caret: found from inside its brackets only, never from
// between the two characters of an opener or closer, beside a tag, or after an
// opener that has no closer.
class TestTagAtCaret : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tagIsFoundOnlyFromInside_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("kind"); // -1: no tag
        // Positions count from 1 and the end is included, while the caret is the number of
        // characters before it: in "A [[x]] B" caret 5 stands after the x and the tag runs from 3
        // to 7.
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("body");
        const QString none;
        QTest::newRow("between body and closer") << "A [[x]] B" << 5 << 0 << 3 << 7 << "x";
        QTest::newRow("right after the opener") << "A [[x]] B" << 4 << 0 << 3 << 7 << "x";
        QTest::newRow("after the text") << "A [[x]] B" << 9 << -1 << 0 << 0 << none;
        QTest::newRow("between the closer's brackets") << "A [[x]] B" << 6 << -1 << 0 << 0 << none;
        QTest::newRow("between the opener's brackets") << "A [[x]] B" << 3 << -1 << 0 << 0 << none;
        QTest::newRow("just before the opener") << "A [[x]] B" << 2 << -1 << 0 << 0 << none;
        QTest::newRow("just after the closer") << "[[x]]" << 5 << -1 << 0 << 0 << none;
        QTest::newRow("before the first character") << "[[x]]" << 0 << -1 << 0 << 0 << none;
        QTest::newRow("longer body") << "x [[Bench]] y" << 6 << 0 << 3 << 11 << "Bench";
        QTest::newRow("between adjacent tags") << "[[a]][[b]]" << 5 << -1 << 0 << 0 << none;
        QTest::newRow("opener without closer") << "[[a]] ((b" << 9 << -1 << 0 << 0 << none;
        QTest::newRow("ranking tag") << "((Squat$,P))" << 5 << 1 << 1 << 12 << "Squat$,P";
        QTest::newRow("special tag") << "Hi <<FirstName>>!" << 10 << 2 << 4 << 16 << "FirstName";
        QTest::newRow("empty tag") << "[[]]" << 2 << 0 << 1 << 4 << "";
        // From caret 3, right after the first a, a second [[ comes before any ]], so the first
        // opener counts as unclosed.
        QTest::newRow("next opener of the kind ends the search")
            << "[[a [[b]]" << 3 << -1 << 0 << 0 << none;
        QTest::newRow("nested: the nearest tag") << "<<a [[b]] c>>" << 7 << 0 << 5 << 9 << "b";
        // An opener could be read at 1 or at 2; the one nearer the caret wins, so the body is a
        // and not [a.
        QTest::newRow("overlapping openers: the nearest") << "[[[a]]" << 4 << 0 << 2 << 6 << "a";
    }

    void tagIsFoundOnlyFromInside()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, kind);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, body);
        const std::optional<TagAtCaret> tag = FindTagAtCaret(text, caret);
        QCOMPARE(tag.has_value(), kind >= 0);
        if (!tag)
            return;
        QCOMPARE(int(tag->kind), kind);
        QCOMPARE(tag->start, start);
        QCOMPARE(tag->end(), end);
        QCOMPARE(tag->body(text), body);
        // QString::mid counts from 0, hence the - 1; the two characters compared are the opener.
        QCOMPARE(text.mid(tag->start - 1, tag->length()).left(2), text.mid(start - 1, 2));

        TagSelection selection;
        // An old special tag is preset so that recording a log or ranking tag has to clear it.
        selection.SelectedSpecialTag = QStringLiteral("old");
        selection.record(*tag, text);
        const QString recorded[] = {selection.SelectedLogTag, selection.SelectedRankingTag,
                                    selection.SelectedSpecialTag};
        // The array follows the kind values: 0 log, 1 ranking, 2 special.
        for (int k = 0; k < 3; ++k)
            QCOMPARE(recorded[k], k == kind ? body : QString());
    }
};

QTEST_GUILESS_MAIN(TestTagAtCaret)
#include "tst_tagatcaret.moc"

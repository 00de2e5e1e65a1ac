/*
 * Makes random edits to three well-formed stored texts and passes each damaged text to seven
 * readers. No result is compared: the test passes when all rounds finish.
 */
#include "model/reports/GridContents.h"
#include "model/reports/LogTag.h"
#include "model/reports/QuickReportContents.h"
#include "model/reports/RankingTag.h"
#include "model/reports/TagList.h"
#include "model/reports/TokenTag.h"

#include <QRandomGenerator>
#include <QTest>

// Every reader of stored report texts takes any text, damaged or not, and
// gives a result without crashing or hanging.
class TestAnyText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readersTakeAnyText()
    {
        const QString alphabet =
            QStringLiteral("<>&;=`\\,%+-*/@!?^~#:$[]()ltgamp 0123456789.ABMPSDWXRmo\n\"");
        const QString seeds[] = {
            WriteGridContents(GridContents()),
            QStringLiteral("True`\\\\`Arial\\10`a`b`Squat Log; Width=50%; Tag=[[Squat]]"),
            QStringLiteral("-Squat@m5,!B,?B2024-01-01:2024-02-01,^RX,~<5,#Bar,&MDY"),
        };
        // The fixed seed gives the same texts on every run, so a failing round can be repeated.
        QRandomGenerator random(20240601);
        for (int round = 0; round < 3000; ++round) {
            // The 3 must match the number of seeds; each seed gets 1000 of the 3000 rounds.
            QString text = seeds[round % 3];
            // The upper bound is exclusive, so a text gets one to seven edits.
            for (int edit = random.bounded(1, 8); edit > 0; --edit) {
                // The position may equal the size. That is valid for an insert, which then
                // appends, but not for overwriting, hence the check below.
                const int at = random.bounded(int(text.size()) + 1);
                const QChar c = alphabet.at(random.bounded(int(alphabet.size())));
                if (random.bounded(2) && at < text.size())
                    text[at] = c;
                else
                    text.insert(at, c);
            }
            ReadGridContents(text);
            ReadQuickReportContents(text);
            ParseLogTag(text, {QStringLiteral("Squat"), QString()});
            ParseRankingTag(text);
            ParseSpecialTag(text);
            ListLogTags(text);
            ListRankingTags(text);
        }
    }
};

QTEST_GUILESS_MAIN(TestAnyText)
#include "tst_anytext.moc"

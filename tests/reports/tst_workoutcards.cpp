/*
 * Renders report templates for a small team through PrintWorkoutCards and checks the pages that
 * come back as lists of display items, with rectangles in twips. CardsFixture supplies the
 * athletes, their results and one empty template; a test adds sections to that template, builds a
 * request and compares the drawn items with corners worked out by hand or with text filled through
 * the same tag expansion. Errors are watched through a prompter and a progress sink that must
 * exist before the rendering starts. The later tests cover faults inside tags, a rendering started
 * during another one, and saving to PDF.
 */
#include "model/reports/ReportsFixture.h"

#include "common/GlobalState.h"
#include "common/ProgressSink.h"
#include "model/logs/SheetClass.h"
#include "model/rankings/MeasureClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/Readings.h"
#include "model/reports/GridFormulas.h"
#include "model/reports/TagExpansion.h"
#include "platform/PrintDocument.h"
#include "platform/PrintDocumentOutput.h"
#include "platform/RtfReader.h"
#include "reports/CardGeometry.h"
#include "reports/GridSection.h"
#include "reports/WorkoutCards.h"
#include "support/DisplayItems.h"
#include "support/FakeProgressSink.h"
#include "support/FakePrompter.h"
#include "support/PdfPages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using Kind = DisplayItem::Kind;

// QTest keeps the values of a data column as QVariant, so the enum has to be known to the
// meta-type system before it can be a column. The macro must stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(CardsPurpose)

namespace {

// Reduces RTF to its bare text, so that an expected card and a drawn one are compared by words
// alone and not by formatting.
QString plainText(const QString &rtf)
{
    QTextDocument text;
    ReadRtf(rtf, text);
    return text.toPlainText();
}

// The page's rich text as the athlete's card shows it: the section's text
// filled through the tag expansion.
QString filledRichText(const AthleteClass &athlete, const WorkoutClass &workout,
                       const PageClass &page)
{
    qint16 flag = 0;
    return plainText(
        ExpandTemplateTags(athlete, workout, page, page.SheetContents, TagTarget::RichText, flag));
}

// Fills one tag as plain text, the form in which columnar cells and page titles are drawn. Rich
// text and grids go through the same expansion with another target.
QString filledField(const AthleteClass &athlete, const WorkoutClass &workout, const PageClass &page,
                    const QString &tag)
{
    qint16 flag = 0;
    return ExpandTemplateTags(athlete, workout, page, tag, TagTarget::PlainText, flag);
}

// The fixture with History and readings for both Varsity athletes, and a
// report template of the given pages assigned to them.
struct CardsFixture : ReportsFixture
{
    CardsFixture()
    {
        // Ann and Bo get different bench results, 225 and 185, so a card filled for the wrong
        // athlete shows a different number. Only Ann gets a dash result here.
        annSheet(*bench).AddTargetToHistory2(225, QDate(2026, 3, 2));
        annSheet(*dash).AddTargetToHistory2(4.8f, QDate(2026, 3, 2));
        bo().GetSheet(bench->ID)->AddTargetToHistory2(185, QDate(2026, 3, 2));
        // Both athletes need a reading of the dash score, since the section texts ask for that
        // measure by name.
        for (AthleteClass &athlete : varsity->Athletes()) {
            MeasureClass &measure = athlete.Measures().Add(*speed, 0);
            measure.Readings().Add(*dashScore, 0);
        }
        // The new template starts without sections; each test adds the ones it needs. The pointer
        // is still used after a test has added further templates to the same collection, so adding
        // must not move the existing ones.
        card = &sport->Workouts().Add(QStringLiteral("Athlete Card"), 0);
    }

    AthleteClass &bo() const { return *varsity->Athletes().Item(2); }

    // The Varsity athletes, each paired with the card.
    WorkoutCardsRequest teamRequest() const
    {
        WorkoutCardsRequest request;
        request.team = varsity;
        // The two lists run in parallel: entry i pairs athleteIDs[i] with workoutIDs[i]. Both must
        // grow together, and their order is the order in which the cards are drawn, Ann before Bo.
        for (const AthleteClass &athlete : varsity->Athletes()) {
            request.athleteIDs << athlete.ID;
            request.workoutIDs << card->ID;
        }
        return request;
    }

    // The card as the report template pane draws it: a sheet of copies.
    WorkoutCardsRequest templateSheet() const
    {
        WorkoutCardsRequest request;
        // The request names a sport instead of a team and lists no athletes: the copies show the
        // stored text, so there is nobody to fill them for.
        request.sport = sport;
        request.workoutIDs = {card->ID};
        request.purpose = CardsPurpose::TemplateSheet;
        return request;
    }

    // The card's page as rendering reads it.
    PageClass &storedPage(int number) const { return *card->Pages().Item(number); }

    // Points into the sport's collection, which owns the template.
    WorkoutClass *card = nullptr;
};

// A grid of three data rows: a header row, a tagged row and a formula row.
QString headerGrid()
{
    GridContents grid;
    // Row 0 counts towards the size, so 4 rows give the three data rows. Once the header row is
    // cut out, a body of 3 rows remains: row 0, the tagged row and the formula row.
    grid.rows = 4;
    grid.columns = 3;
    GridCell marker;
    marker.note = QStringLiteral("header");
    grid.setCell(1, 0, marker);
    GridCell cell;
    cell.text = QStringLiteral("Lift");
    grid.setCell(1, 1, cell);
    cell.text = QStringLiteral("[[Bench Press]] <<FullName>>");
    grid.setCell(2, 1, cell);
    cell.text = QStringLiteral("=1+1");
    grid.setCell(3, 1, cell);
    return WriteGridContents(grid);
}

// The body of a grid card as the athlete's card shows it.
GridContents filledBody(const AthleteClass &athlete, const WorkoutClass &workout,
                        const PageClass &page)
{
    GridSectionState state;
    SectionGeometry geometry;
    PlacementState placement;
    // Follows the rendering's own steps: the header rows come out first, then the tags are filled,
    // and the formulas are evaluated last, on cells that already hold their filled text. Because
    // the expected body comes from the same functions, the comparison shows which athlete and
    // which section a card was filled for, not whether the expansion itself is right.
    SplitGridSection(page.GridContents, state, geometry, placement);
    qint16 flag = 0;
    GridContents body =
        ReadGridContents(
            ExpandTemplateTags(athlete, workout, page, state.bodyContents, TagTarget::Grid, flag))
            .contents;
    EvaluateGridFormulas(body, athlete);
    return body;
}

// A grid of one data row and column holding the text.
QString oneCellGrid(const QString &text)
{
    GridContents grid;
    // One more row and column than the single data cell needs, because row 0 and column 0 are part
    // of the count.
    grid.rows = 2;
    grid.columns = 2;
    GridCell cell;
    cell.text = text;
    grid.setCell(1, 1, cell);
    return WriteGridContents(grid);
}

// Starts another rendering from within the first one's progress.
class ReenteringProgress final : public ProgressSink
{
public:
    void begin(const QString &, int) override {}
    void setValue(int) override
    {
        // The outcome is stored only when the inner call returns, and from then on later progress
        // steps skip the attempt. One refused attempt for each rendering is enough for the test.
        if (nested)
            return;
        PrintDocument document;
        WorkoutCardsRequest request = *again;
        nested = PrintWorkoutCards(request, {&document});
    }
    void end() override {}

    // Borrowed, not owned: it must be set before the rendering starts and stay alive until the
    // rendering ends.
    const WorkoutCardsRequest *again = nullptr;
    // Stays empty if no progress step ever arrives, which the test can tell apart from an inner
    // rendering that was refused.
    std::optional<WorkoutCardsOutcome> nested;
};

} // namespace

// Each test that draws builds its own CardsFixture, so the sections and templates it adds do not
// reach the next test.
class tst_WorkoutCards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cardsPerSection_data()
    {
        QTest::addColumn<CardsPurpose>("purpose");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("templates");
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<int>("cards");
        QTest::newRow("template sheet") << CardsPurpose::TemplateSheet << 1 << 1 << false << 4;
        QTest::newRow("entry cards") << CardsPurpose::EntryCards << 7 << 3 << false << 7;
        // 10 entries over 2 templates make 5 cards for each, which is cut to the 4 that fill a
        // sheet.
        QTest::newRow("folder, more than a sheet")
            << CardsPurpose::TeamReportsFolder << 10 << 2 << false << 4;
        // This row and the next fix the rounding of halves, which go to the even number: 6 / 4 =
        // 1.5 becomes 2, and 10 / 4 = 2.5 becomes 2 as well. Rounding halves up would give 3 for
        // the second.
        QTest::newRow("folder, 1.5 to 2")
            << CardsPurpose::TeamReportsFolder << 6 << 4 << false << 2;
        QTest::newRow("folder, 2.5 to 2")
            << CardsPurpose::TeamReportsFolder << 10 << 4 << false << 2;
        // With a filter the average over the templates is not used and the sheet is no limit: all
        // 10 entries are drawn.
        QTest::newRow("folder, filtered")
            << CardsPurpose::TeamReportsFolder << 10 << 2 << true << 10;
    }
    void cardsPerSection()
    {
        QFETCH(CardsPurpose, purpose);
        QFETCH(int, entries);
        QFETCH(int, templates);
        QFETCH(bool, filtered);
        QFETCH(int, cards);
        // The fixed 4 is the number of cards on a sheet. It decides the result for the template
        // sheet and caps the unfiltered folder, but leaves entry cards alone, where 7 entries stay
        // 7.
        QCOMPARE(CardsToDraw(purpose, 4, entries, templates, filtered), cards);
    }

    // Every section of every athlete's card on a page of its own, in entry
    // order, each at the margins' corner with its tags filled.
    void singleCardLayoutGivesAPagePerAthleteAndSection()
    {
        CardsFixture f;
        ReportsFixture::addPage(*f.card, 1, PageClass::RichText,
                                QStringLiteral("{\\rtf1 Card of <<FullName>>\\par Bench: "
                                               "[[Bench Press]] Dash: ((Dash Score))}"));
        PageClass &second = ReportsFixture::addPage(*f.card, 2, PageClass::RichText,
                                                    QStringLiteral("{\\rtf1 Second section}"));
        second.EditPage({.DrawBorders = true});
        // It is not handed to the rendering, yet it records the captions and the end of the
        // progress, so it has to be alive before PrintWorkoutCards is called.
        FakeProgressSink progress;
        PrintDocument document;
        WorkoutCardsRequest request = f.teamRequest();
        request.zoom = 40;
        QCOMPARE(PrintWorkoutCards(request, {&document}), WorkoutCardsOutcome::Done);

        QCOMPARE(document.pageCount(), 4);
        QVERIFY(document.isEnded());
        QCOMPARE(document.zoom(), 40);
        // The athlete expected on each page: two sections for Ann, then two for Bo. The sections
        // of one card stay together; the pages are not grouped by section.
        const QList<const AthleteClass *> athletes{&f.ann(), &f.ann(), &f.bo(), &f.bo()};
        for (int p = 0; p < 4; ++p) {
            const PrintPage &page = document.pages().at(p);
            // Sections are numbered from 1, so pages 0 and 2 show section 1, and pages 1 and 3
            // show section 2.
            const PageClass &section = f.storedPage(p % 2 + 1);
            const QList<DisplayItem> texts = itemsOf(page, Kind::RichText);
            QCOMPARE(texts.size(), 1);
            // The margins are half an inch, 720 twips, and the card is 7.5 inches wide, 10800
            // twips.
            QCOMPARE(texts.at(0).rect.topLeft(), QPoint(720, 720));
            QCOMPARE(texts.at(0).rect.width(), 10800);
            QCOMPARE(texts.at(0).richText->toPlainText(),
                     filledRichText(*athletes.at(p), *f.card, section));
            // Only the second section has borders, so the remainder, 0 or 1, is also the number of
            // frames on the page.
            QCOMPARE(itemsOf(page, Kind::Frame).size(), p % 2);
        }
        QCOMPARE(itemsOf(document.pages().at(1), Kind::Frame).at(0).rect,
                 QRect(720, 720, 10800, 14400));
        // The loop compares two results of the same expansion, which would also match if both came
        // out empty. This line makes sure that real text was drawn.
        QVERIFY(document.pages().at(0).items.at(0).richText->toPlainText().startsWith(
            QStringLiteral("Card of ")));
        // The four pages share one progress run: it is opened with a single caption and closed
        // once.
        QCOMPARE(progress.captions.size(), 1);
        QCOMPARE(progress.ended, 1);
    }

    // Unbalanced tag brackets in a card's text show the template error once
    // and stop the rendering: no later card is drawn.
    void aTemplateErrorStopsTheRendering_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("contents");
        // Three brackets open the tag and only two close it. The grid row does the same with the
        // round brackets of a measure tag.
        QTest::newRow("rich text")
            << int(PageClass::RichText) << QStringLiteral("{\\rtf1 Bench: [[[Bench Press%80]]}");
        QTest::newRow("grid") << int(PageClass::Grid)
                              << oneCellGrid(QStringLiteral("(((Dash Score))"));
    }
    void aTemplateErrorStopsTheRendering()
    {
        QFETCH(int, style);
        QFETCH(QString, contents);
        CardsFixture f;
        FakePrompter prompter;
        ReportsFixture::addPage(*f.card, 1, qint16(style), contents);
        FakeProgressSink progress;
        PrintDocument document;
        QCOMPARE(PrintWorkoutCards(f.teamRequest(), {&document}),
                 WorkoutCardsOutcome::StoppedByTagError);
        // Both athletes have the faulty section, so a second box would mean that the rendering
        // went on to Bo after failing on Ann.
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().at(0).title, QStringLiteral("Report Template Error"));
        // The page may have been started before the tags were filled, so one page is accepted. A
        // second one would belong to the next athlete.
        QVERIFY(document.pageCount() <= 1);
        // Stopping early must still close the progress, or its display would stay open after the
        // rendering has returned.
        QCOMPARE(progress.ended, 1);
    }

    // Template mode shows a sheet of stored cards, tags as typed, placed down
    // the columns with their borders.
    void templateModeShowsASheetOfStoredCards()
    {
        CardsFixture f;
        PageClass &page = ReportsFixture::addPage(
            *f.card, 1, PageClass::RichText,
            QStringLiteral("{\\rtf1 Bench [[Bench Press]] for <<FullName>>}"));
        // In twips the card is 5040 wide and 6480 high, with gaps of 720 between the columns and
        // 360 between the rows. Two by two of them fit inside the margins, so no copy is dropped.
        page.EditPage({.ColumnsPerSheet = 2,
                       .RowsPerSheet = 2,
                       .DrawBorders = true,
                       .HorizontalSpace = 0.5f,
                       .VerticalSpace = 0.25f,
                       .PageWidth = 3.5f,
                       .PageHeight = 4.5f});
        PrintDocument document;
        QCOMPARE(PrintWorkoutCards(f.templateSheet(), {&document}), WorkoutCardsOutcome::Done);

        QCOMPARE(document.pageCount(), 1);
        const PrintPage &sheet = document.pages().at(0);
        const QList<DisplayItem> texts = itemsOf(sheet, Kind::RichText);
        const QList<DisplayItem> frames = itemsOf(sheet, Kind::Frame);
        QCOMPARE(texts.size(), 4);
        QCOMPARE(frames.size(), 4);
        // Copies run down a column before the next column starts. The second one begins at 720 +
        // 6480 + 360 = 7560 from the top, and the second column at 720 + 5040 + 720 = 6480 from
        // the left.
        const QList<QPoint> corners{{720, 720}, {720, 7560}, {6480, 720}, {6480, 7560}};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(texts.at(i).richText->toPlainText(),
                     QStringLiteral("Bench [[Bench Press]] for <<FullName>>"));
            QCOMPARE(frames.at(i).rect, QRect(corners.at(i), QSize(5040, 6480)));
            QCOMPARE(texts.at(i).rect.top(), corners.at(i).y());
        }
    }

    // A stored card of no height or of a hundredth of an inch is drawn a
    // tenth of an inch high: a sheet of copies is the one page of its sheet
    // (in the pane and its PDF alike), and athletes' cards move on down.
    void cardsOfNoSizeAreDrawnAtTheSmallestSize_data()
    {
        QTest::addColumn<float>("height");
        QTest::addColumn<int>("down");
        QTest::newRow("no height") << 0.0f << 500;
        QTest::newRow("negative height") << -1.0f << 500;
        QTest::newRow("a hundredth of an inch") << 0.01f << 2000;
    }
    void cardsOfNoSizeAreDrawnAtTheSmallestSize()
    {
        QFETCH(float, height);
        QFETCH(int, down);
        CardsFixture f;
        PageClass &page = ReportsFixture::addPage(*f.card, 1, PageClass::RichText,
                                                  QStringLiteral("{\\rtf1 <<FullName>>}"));
        // Far more rows are asked for than fit, 500 or 2000, so the foot of the sheet has to end
        // the column and not the row count. With a height of zero or less taken as it stands, the
        // cards would never reach the foot.
        page.EditPage({.RowsPerSheet = qint16(down), .DrawBorders = true, .PageHeight = height});

        PrintDocument sheet;
        QCOMPARE(PrintWorkoutCards(f.templateSheet(), {&sheet}), WorkoutCardsOutcome::Done);
        // The last card's name is cut at the sheet's foot: one sheet, one page.
        QCOMPARE(sheet.pageCount(), 1);
        QList<DisplayItem> copies;
        for (const PrintPage &page : sheet.pages())
            copies += itemsOf(page, Kind::Frame);
        // The sheet has 14400 twips between its margins and the smallest card is 144 high, so
        // exactly 100 cards fit.
        QCOMPARE(copies.size(), 100); // ten inches down
        // The last card starts at 720 + 99 * 144 = 14976 and ends at 15120, right on the bottom
        // margin. A card that just touches the margin still counts as fitting.
        QCOMPARE(copies.last().rect, QRect(720, 720 + 99 * 144, 10800, 144));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        QCOMPARE(PrintDocumentOutput::writePdf(sheet, pdf), QString());
        // The PDF is written from the finished document, so it has to show the same single page
        // and not spread the cut text over a second one.
        QCOMPARE(readPdf(pdf).count, sheet.pageCount());

        PrintDocument cards;
        QCOMPARE(PrintWorkoutCards(f.teamRequest(), {&cards}), WorkoutCardsOutcome::Done);
        const QList<DisplayItem> frames = itemsOf(cards.pages().at(0), Kind::Frame);
        // The athletes' cards share a page here because the section allows many rows on a sheet.
        // Bo's card starts at 720 + 144 = 864, directly below Ann's, as no vertical space is set.
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames.at(0).rect, QRect(720, 720, 10800, 144));
        QCOMPARE(frames.at(1).rect, QRect(720, 864, 10800, 144));
    }

    // A sheet of copies is one sheet, also where its cards do not all fit.
    void templateModeDrawsOneSheetOfCopies()
    {
        CardsFixture f;
        PageClass &page = ReportsFixture::addPage(*f.card, 1, PageClass::RichText,
                                                  QStringLiteral("{\\rtf1 Card}"));
        // Six copies are asked for, but a third card of 4 inches would need 12 of the 10 inches
        // available. Each column therefore ends after two, and the third copy does not open a new
        // page.
        page.EditPage(
            {.ColumnsPerSheet = 2, .RowsPerSheet = 3, .PageWidth = 3.5f, .PageHeight = 4});
        PrintDocument sheet;
        QCOMPARE(PrintWorkoutCards(f.templateSheet(), {&sheet}), WorkoutCardsOutcome::Done);
        QCOMPARE(sheet.pageCount(), 1);
        QCOMPARE(itemsOf(sheet.pages().at(0), Kind::RichText).size(), 4);
    }

    // The header rows go once above the first card of each sheet; every card
    // shows the rest, filled for its athlete.
    void gridHeaderRowsAreDrawnOncePerSheet()
    {
        CardsFixture f;
        PageClass &page = ReportsFixture::addPage(*f.card, 1, PageClass::Grid, headerGrid());
        // The stored height of half an inch, 720 twips, does not survive: a card with header rows
        // gets the height of its body, 645 twips. The 6 inches of space, 8640 twips, keep the two
        // cards well apart.
        page.EditPage({.ColumnsPerSheet = 1,
                       .RowsPerSheet = 2,
                       .DrawBorders = true,
                       .VerticalSpace = 6,
                       .PageHeight = 0.5f});
        PrintDocument document;
        WorkoutCardsRequest request = f.teamRequest();
        // A third entry, Ann again, overflows the sheet of two and forces a second sheet, which is
        // where the repeated header block can be seen. The template is added to the other list as
        // well, to keep the pairs aligned.
        request.athleteIDs << f.ann().ID;
        request.workoutIDs << f.card->ID;
        QCOMPARE(PrintWorkoutCards(request, {&document}), WorkoutCardsOutcome::Done);

        // Header 1 + 21 pixels, body 1 + 2 * 21 pixels, 15 twips each.
        QCOMPARE(document.pageCount(), 2);
        const QList<DisplayItem> first = itemsOf(document.pages().at(0), Kind::Grid);
        const QList<DisplayItem> second = itemsOf(document.pages().at(1), Kind::Grid);
        // The first sheet holds the header block and two bodies, the second the header block and
        // one body.
        QCOMPARE(first.size(), 3);
        QCOMPARE(second.size(), 2);
        QCOMPARE(first.at(0).rect, QRect(725, 720, 10800, 330));
        // The first body starts right under the header block, at 720 + 330 = 1050. The next one
        // follows after the body's 645 twips and the 8640 of space; the header block is not
        // counted again.
        QCOMPARE(first.at(1).rect, QRect(725, 1050, 10800, 645));
        QCOMPARE(first.at(2).rect, QRect(725, 1050 + 645 + 8640, 10800, 645));
        // Placement starts afresh on each sheet, so the header block and the first card land on
        // the same spots as on the sheet before.
        QCOMPARE(second.at(0).rect, first.at(0).rect);
        QCOMPARE(second.at(1).rect, first.at(1).rect);

        // Row 0 and the one marked row. The body below has 3 rows, row 0 and the two that were not
        // marked.
        QCOMPARE(first.at(0).grid->rows, 2);
        QCOMPARE(first.at(0).grid->cell(1, 1).text, QStringLiteral("Lift"));
        const PageClass &stored = f.storedPage(1);
        // The entries are Ann, Bo and Ann, so the last card must be filled for Ann again and not
        // keep Bo's text from the sheet before.
        QCOMPARE(*first.at(1).grid, filledBody(f.ann(), *f.card, stored));
        QCOMPARE(*first.at(2).grid, filledBody(f.bo(), *f.card, stored));
        QCOMPARE(*second.at(1).grid, filledBody(f.ann(), *f.card, stored));
        QCOMPARE(first.at(1).grid->rows, 3);

        const QList<DisplayItem> frames = itemsOf(document.pages().at(0), Kind::Frame);
        // One frame belongs to the header block and one to each card. Frames start at the card's
        // corner, 720, while the grids sit 5 twips to the right of it.
        QCOMPARE(frames.size(), 3);
        QCOMPARE(frames.at(0).rect, QRect(720, 720, 10800, 330));
        QCOMPARE(frames.at(1).rect, QRect(720, 1050, 10800, 645));
    }

    // In the single-card layout the header rows stay in place.
    void gridInTheSingleCardLayoutKeepsItsHeaderRows()
    {
        CardsFixture f;
        ReportsFixture::addPage(*f.card, 1, PageClass::Grid, headerGrid());
        PrintDocument document;
        QCOMPARE(PrintWorkoutCards(f.teamRequest(), {&document}), WorkoutCardsOutcome::Done);
        QCOMPARE(document.pageCount(), 2);
        const QList<DisplayItem> grids = itemsOf(document.pages().at(1), Kind::Grid);
        QCOMPARE(grids.size(), 1);
        // The grid is not split in this layout, so it takes the full card height of 10 inches,
        // 14400 twips, instead of a height worked out from its rows. All 4 stored rows are still
        // there.
        QCOMPARE(grids.at(0).rect, QRect(725, 720, 10800, 14400));
        QCOMPARE(grids.at(0).grid->rows, 4);
        QCOMPARE(grids.at(0).grid->cell(1, 1).text, QStringLiteral("Lift"));
    }

    // One table for the section: the headings, then a row per athlete, with
    // the titles in the page header.
    void columnarSectionListsTheAthletes()
    {
        CardsFixture f;
        QuickReportContents columnar;
        columnar.leftTitle = QStringLiteral("Varsity Testing");
        // A tag in a title has no row of its own, so the test has to settle which athlete fills
        // it; the last check shows that it is Bo, the last one listed.
        columnar.rightTitle = QStringLiteral("<<FullName>>");
        ReportFieldSettings name;
        name.text = QStringLiteral("Full Name");
        name.tag = QStringLiteral("<<FullName>>");
        ReportFieldSettings lift;
        lift.text = QStringLiteral("Bench Press Log");
        // A heading, where one is set, replaces the field's text at the top of the column. The
        // name field has none and shows its text.
        lift.heading = QStringLiteral("Bench");
        lift.width = 1.5f;
        lift.widthKind = 1;
        lift.hAlign = 1;
        lift.wrapText = false;
        lift.tag = QStringLiteral("[[Bench Press]]");
        columnar.fields = {name, lift};
        ReportsFixture::addPage(*f.card, 1, PageClass::Columnar,
                                BuildQuickReportContents(columnar));
        PrintDocument document;
        QCOMPARE(PrintWorkoutCards(f.teamRequest(), {&document}), WorkoutCardsOutcome::Done);

        QCOMPARE(document.pageCount(), 1);
        const PageClass &page = f.storedPage(1);
        QStringList cells;
        QList<QPoint> places;
        QStringList header;
        for (const DisplayItem &item : itemsOf(document.pages().at(0), Kind::Text)) {
            // The page titles are text items too, but they start at the very top of the page.
            // Their zero offset separates them from the table's cells, which begin below the
            // margin.
            if (item.rect.top() == 0) {
                header << item.text;
                continue;
            }
            cells << item.text;
            places << item.rect.topLeft();
        }
        // Cells are drawn row by row: the two headings, then both fields for Ann, then both for
        // Bo.
        const QStringList expected{QStringLiteral("Full Name"),
                                   QStringLiteral("Bench"),
                                   filledField(f.ann(), *f.card, page, name.tag),
                                   filledField(f.ann(), *f.card, page, lift.tag),
                                   filledField(f.bo(), *f.card, page, name.tag),
                                   filledField(f.bo(), *f.card, page, lift.tag)};
        QCOMPARE(cells, expected);
        // Cells inside their columns: the equal share of 10800 twips, then 1.5 inches.
        QCOMPARE(places.at(0).x(), 720 + 60);
        // The name column has no width of its own and gets 10800 / 2 = 5400 twips, an equal share
        // among both fields. The fixed 1.5 inches of the second column are not taken off first.
        // The 60 twips are the distance of the text from the cell's edge.
        QCOMPARE(places.at(1).x(), 720 + 5400 + 60);
        // Entries 0, 2 and 4 are the first cells of the heading, Ann's row and Bo's row, so both
        // checks together show the rows running downwards.
        QVERIFY(places.at(2).y() > places.at(0).y());
        QVERIFY(places.at(4).y() > places.at(2).y());
        QCOMPARE(header, QStringList({QStringLiteral("Varsity Testing"),
                                      filledField(f.bo(), *f.card, page, columnar.rightTitle)}));
    }

    void singleCardPagingWithFilterAndFirstSheetOnly()
    {
        CardsFixture f;
        ReportsFixture::addPage(*f.card, 1, PageClass::RichText, QStringLiteral("{\\rtf1 a}"));
        ReportsFixture::addPage(*f.card, 2, PageClass::RichText, QStringLiteral("{\\rtf1 b}"));
        WorkoutCardsRequest request = f.teamRequest();
        // The third entry uses another template and comes last. The filter skips it, and the
        // rendering must not have opened a page for it beforehand.
        request.athleteIDs << f.ann().ID;
        request.workoutIDs << f.weekly->ID;
        request.onlyWorkoutID = f.card->ID;
        PrintDocument filtered;
        QCOMPARE(PrintWorkoutCards(request, {&filtered}), WorkoutCardsOutcome::Done);
        // No page after the filtered template's last entry.
        QCOMPARE(filtered.pageCount(), 4);

        request = f.teamRequest();
        request.firstSheetOnly = true;
        PrintDocument first;
        QCOMPARE(PrintWorkoutCards(request, {&first}), WorkoutCardsOutcome::Done);
        // The first athlete's two pages, and the page begun for the next.
        QCOMPARE(first.pageCount(), 3);
        QVERIFY(first.pages().at(2).items.isEmpty());
    }

    void noReportTemplatesDrawNothing()
    {
        CardsFixture f;
        PrintDocument document;
        WorkoutCardsRequest request;
        request.team = f.varsity;
        request.preview = false;
        request.zoom = 40;
        // An empty request is a normal outcome and not an error. The document ends up out of
        // preview mode, as asked, but without pages, and its zoom stays at 100 because the
        // requested 40 is not applied.
        QCOMPARE(PrintWorkoutCards(request, {&document}), WorkoutCardsOutcome::Done);
        QCOMPARE(document.pageCount(), 0);
        QVERIFY(!document.previewMode());
        QCOMPARE(document.zoom(), 100);
    }

    // Each report template gets a document of its own on the next target.
    void thumbnailsGetADocumentPerReportTemplate()
    {
        CardsFixture f;
        ReportsFixture::addPage(*f.card, 1, PageClass::RichText,
                                QStringLiteral("{\\rtf1 First <<FullName>>}"));
        ReportsFixture::addPage(*f.weekly, 4, PageClass::RichText, QStringLiteral("{\\rtf1 x}"));
        PrintDocument first;
        PrintDocument second;
        WorkoutCardsRequest request;
        request.team = f.varsity;
        // One athlete stands against two templates here, so the lists are not pairs: the single
        // athlete is used for every template listed.
        request.athleteIDs = {f.ann().ID};
        request.workoutIDs = {f.card->ID, f.weekly->ID};
        request.zoom = 15;
        // The documents are used in the order of the template IDs, so the first one shows the
        // athlete card and the second the weekly card. Both are ended and both get the requested
        // zoom.
        QCOMPARE(PrintWorkoutCards(request, {&first, &second}), WorkoutCardsOutcome::Done);
        QCOMPARE(first.pageCount(), 1);
        QVERIFY(first.isEnded());
        QCOMPARE(first.zoom(), 15);
        QCOMPARE(itemsOf(first.pages().at(0), Kind::RichText).at(0).richText->toPlainText(),
                 filledRichText(f.ann(), *f.card, f.storedPage(1)));
        // The weekly card holds a columnar section: the multi-card layout.
        QVERIFY(second.pageCount() >= 4);
        QVERIFY(second.isEnded());
        QCOMPARE(second.zoom(), 15);
    }

    // Every card is filled with the report template it shows: its name and
    // the athletes of its own entries, in the athlete's thumbnails and in a
    // team's reports folder alike.
    void eachThumbnailIsFilledWithItsOwnReportTemplate_data()
    {
        QTest::addColumn<int>("cardsAcross");
        QTest::newRow("single-card layout") << 1;
        QTest::newRow("multi-card layout") << 2;
    }
    void eachThumbnailIsFilledWithItsOwnReportTemplate()
    {
        // The number of cards across picks the layout: 1 goes through the single-card path, 2
        // through the multi-card path. Both must switch to the next template's name and entries.
        QFETCH(int, cardsAcross);
        CardsFixture f;
        WorkoutClass &beta = f.sport->Workouts().Add(QStringLiteral("Beta"), 0);
        // Both templates carry the same text, so only the filled name and athlete can tell which
        // template and entry a card was made from.
        for (WorkoutClass *workout : {f.card, &beta}) {
            PageClass &page = ReportsFixture::addPage(
                *workout, 1, PageClass::RichText,
                QStringLiteral("{\\rtf1 <<ReportName>> for <<FirstName>>}"));
            page.EditPage({.ColumnsPerSheet = qint16(cardsAcross), .PageWidth = 3});
        }
        // Gathers the texts over all pages in drawing order, so an extra card anywhere in the
        // document makes the comparison fail.
        const auto texts = [](const PrintDocument &document) {
            QStringList shown;
            for (const PrintPage &page : document.pages())
                for (const DisplayItem &item : itemsOf(page, Kind::RichText))
                    shown << item.richText->toPlainText();
            return shown;
        };

        WorkoutCardsRequest athlete;
        athlete.team = f.varsity;
        athlete.athleteIDs = {f.ann().ID};
        athlete.workoutIDs = {f.card->ID, beta.ID};
        PrintDocument alphaThumb;
        PrintDocument betaThumb;
        QCOMPARE(PrintWorkoutCards(athlete, {&alphaThumb, &betaThumb}), WorkoutCardsOutcome::Done);
        QCOMPARE(texts(alphaThumb), QStringList{"Athlete Card for Ann"});
        QCOMPARE(texts(betaThumb), QStringList{"Beta for Ann"});

        WorkoutCardsRequest folder;
        folder.team = f.varsity;
        // Here the lists are pairs again: Ann and Bo have the athlete card, and only Bo has Beta.
        // Beta's card filled from the first entry of the whole list would name Ann.
        folder.athleteIDs = {f.ann().ID, f.bo().ID, f.bo().ID};
        folder.workoutIDs = {f.card->ID, f.card->ID, beta.ID};
        folder.purpose = CardsPurpose::TeamReportsFolder;
        folder.firstSheetOnly = true;
        PrintDocument alphaFolder;
        PrintDocument betaFolder;
        QCOMPARE(PrintWorkoutCards(folder, {&alphaFolder, &betaFolder}), WorkoutCardsOutcome::Done);
        // Only the first card is compared, because the number drawn on the first sheet differs
        // between the two layouts. Beta has a single entry, so its list can be checked in full.
        QCOMPARE(texts(alphaFolder).first(), QStringLiteral("Athlete Card for Ann"));
        QCOMPARE(texts(betaFolder), QStringList{"Beta for Bo"});
    }

    // A fault inside a tag (here a division by 0) is reported once for the
    // rendering, in the error log and a box; each card then goes on without
    // the faulty text: a rich-text card without text, a grid card without
    // its grid, a columnar row with that cell empty.
    void aFaultInsideATagIsReportedOnceAndTheCardsGoOn_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("contents");
        QTest::newRow("rich text") << int(PageClass::RichText)
                                   << QStringLiteral("{\\rtf1 [[Bench Press/0]] <<FirstName>>}");
        QTest::newRow("grid") << int(PageClass::Grid)
                              << oneCellGrid(QStringLiteral("[[Bench Press/0]]"));
        QuickReportContents columnar;
        ReportFieldSettings name;
        name.text = QStringLiteral("Full Name");
        name.tag = QStringLiteral("<<FullName>>");
        // Starts as a copy of the name field, so the two columns differ only in their text and
        // tag. The name column stays sound and shows that the rest of a row survives the fault.
        ReportFieldSettings lift = name;
        lift.text = QStringLiteral("Bench");
        lift.tag = QStringLiteral("[[Bench Press/0]]");
        columnar.fields = {name, lift};
        QTest::newRow("columnar") << int(PageClass::Columnar) << BuildQuickReportContents(columnar);
    }
    void aFaultInsideATagIsReportedOnceAndTheCardsGoOn()
    {
        QFETCH(int, style);
        QFETCH(QString, contents);
        CardsFixture f;
        FakePrompter prompter;
        ReportsFixture::addPage(*f.card, 1, qint16(style), contents);
        PrintDocument document;
        QCOMPARE(PrintWorkoutCards(f.teamRequest(), {&document}), WorkoutCardsOutcome::Done);

        // Both athletes' cards run into the same fault, but a rendering reports it once. Unlike
        // unbalanced brackets, it does not stop the rendering, and the outcome is still Done.
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().at(0).title, QStringLiteral("Runtime Error"));
        QVERIFY2(prompter.shown().at(0).text.contains(
                     QStringLiteral("Division by zero in the tag [[Bench Press/0]]")),
                 qPrintable(prompter.shown().at(0).text));
        QFile log(Global().ErrorLogPath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The tag appears once in the whole log, so Bo's card added no second entry. This relies
        // on the log having no such entry when the test starts.
        QCOMPARE(log.readAll().count("[[Bench Press/0]]"), 1);

        QStringList shown;
        int grids = 0;
        for (const PrintPage &page : document.pages()) {
            for (const DisplayItem &item : itemsOf(page, Kind::RichText))
                shown << item.richText->toPlainText();
            // Leaves out the page titles at the top and any empty cell, so the faulty columnar
            // cells do not appear in the list even if they are drawn as empty items.
            for (const DisplayItem &item : itemsOf(page, Kind::Text))
                if (!item.text.isEmpty() && item.rect.top() != 0)
                    shown << item.text;
            grids += int(itemsOf(page, Kind::Grid).size());
        }
        // Holds for all three styles: the other two never draw a grid, and the grid card leaves
        // its grid out altogether instead of drawing an empty one.
        QCOMPARE(grids, 0);
        // One item for each athlete, both without text. The fault empties the whole card text,
        // including the first name, whose own tag is valid.
        if (style == PageClass::RichText)
            QCOMPARE(shown, QStringList({QString(), QString()}));
        // The two headings and the two names remain. The bench column keeps its heading although
        // neither of its cells could be filled.
        if (style == PageClass::Columnar)
            QCOMPARE(shown, QStringList({"Full Name", "Bench", "Ann Lee", "Bo Park"}));
    }

    // A stored grid larger than the editor makes shows as an empty grid and
    // is reported once; the template's other sections are drawn.
    void aGridBeyondTheBoundLeavesTheOtherSections()
    {
        CardsFixture f;
        FakePrompter prompter;
        // The size is the largest a signed 16-bit number can hold, for rows and columns alike. The
        // contents must be turned down by the stated size, before room is made for more than a
        // billion cells.
        ReportsFixture::addPage(
            *f.card, 1, PageClass::Grid,
            QStringLiteral("<grid version=1 rows=32767 columns=32767>"
                           "<cell row=1 column=1><text>&lt;&lt;FirstName&gt;&gt;</text></cell>"
                           "</grid>"));
        ReportsFixture::addPage(*f.card, 2, PageClass::RichText,
                                QStringLiteral("{\\rtf1 Card of <<FirstName>>}"));
        PrintDocument document;
        QCOMPARE(PrintWorkoutCards(f.teamRequest(), {&document}), WorkoutCardsOutcome::Done);
        // Two athletes with two sections each: the unreadable grid still takes its page.
        QCOMPARE(document.pageCount(), 4);
        const QList<DisplayItem> grids = itemsOf(document.pages().at(0), Kind::Grid);
        QCOMPARE(grids.size(), 1);
        // Unlike a fault inside a tag, contents that cannot be read still give a grid item, but
        // with the default empty contents. The one readable cell is dropped too.
        QVERIFY(*grids.at(0).grid == GridContents());
        // Page 3 is Bo's second section, the last one drawn, so the rendering got past the bad
        // grid for both athletes.
        QCOMPARE(itemsOf(document.pages().at(3), Kind::RichText).at(0).richText->toPlainText(),
                 QStringLiteral("Card of Bo"));
        // The grid is met on both athletes' cards but reported once. The message names the section
        // and the size, so that the user can find it.
        QCOMPARE(prompter.shown().size(), 1);
        QVERIFY2(prompter.shown().at(0).text.contains(QStringLiteral(
                     "The grid of the section \"Section 1\" shows only what could be read. The "
                     "grid contents cannot be read: the grid has 32767 rows and 32767 columns")),
                 qPrintable(prompter.shown().at(0).text));
    }

    void aRenderingAskedForMeanwhileIsRefused()
    {
        CardsFixture f;
        ReportsFixture::addPage(*f.card, 1, PageClass::RichText, QStringLiteral("{\\rtf1 x}"));
        ReenteringProgress progress;
        // Kept in a variable because the progress sink holds its address and uses it again while
        // the outer rendering is running.
        const WorkoutCardsRequest request = f.teamRequest();
        progress.again = &request;
        Global().setProgress(&progress);
        PrintDocument document;
        const WorkoutCardsOutcome outcome = PrintWorkoutCards(request, {&document});
        // Comes before the checks on purpose: a failing QCOMPARE returns from the function at
        // once, and the global state would be left pointing at a sink that no longer exists.
        Global().setProgress(nullptr);
        QCOMPARE(outcome, WorkoutCardsOutcome::Done);
        // An empty optional does not equal Busy, so this also fails if no progress step was
        // reported and the inner rendering was never tried.
        QVERIFY(progress.nested == WorkoutCardsOutcome::Busy);
        // The refused call leaves the running one untouched: both athletes still get their page.
        QCOMPARE(document.pageCount(), 2);
        // Once done, the next rendering runs.
        PrintDocument later;
        // Shows that the busy state ends with the rendering and does not block the next one.
        QCOMPARE(PrintWorkoutCards(request, {&later}), WorkoutCardsOutcome::Done);
    }

    // The team's cards saved as a PDF: a page per card and section, owner-only,
    // the grid drawn as vector graphics rather than a picture.
    void teamCardsSaveAsAPdf()
    {
        CardsFixture f;
        ReportsFixture::addPage(*f.card, 1, PageClass::RichText,
                                QStringLiteral("{\\rtf1 Card of <<FullName>>}"));
        ReportsFixture::addPage(*f.card, 2, PageClass::Grid, headerGrid());
        PrintDocument document;
        QCOMPARE(PrintWorkoutCards(f.teamRequest(), {&document}), WorkoutCardsOutcome::Done);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cards.pdf"));
        QCOMPARE(PrintDocumentOutput::writePdf(document, path), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Masks the permissions down to the group and other bits and expects none of them to be
        // set. The cards hold athletes' personal results, so the file must not be readable for
        // other accounts.
        QCOMPARE(file.permissions() &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        // Counts the page objects in the raw bytes. The character after the word is part of each
        // pattern, because the page tree node is of type Pages and would otherwise be counted too.
        // Two athletes with two sections give 4.
        QCOMPARE(int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") +
                     pdf.count("/Type /Page/") + pdf.count("/Type /Page ")),
                 4);
        // A grid painted as a bitmap would be stored as an image object, so finding none shows
        // that it was drawn as lines and text.
        QVERIFY(!pdf.contains("/Subtype /Image"));
    }
};

// The test class is defined in a source file, so the moc output has to be included at its end;
// without it the Q_OBJECT members would have no definitions to link against.
QTEST_MAIN(tst_WorkoutCards)
#include "tst_workoutcards.moc"

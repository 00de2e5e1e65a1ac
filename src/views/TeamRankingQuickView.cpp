/*
 * Fills a grid with a team's athletes as rows and a block of columns per ranking template.
 * ShowTeamRankingQuickView opens a read transaction and runs a fresh QuickViewFill, which lays out
 * the heading rows, adds the admitted athletes by last name and finally hands the grid to the
 * view. Blocks are not known beforehand: the first reading that needs a template appends its block
 * at the right, so column order follows the order in which readings are met. The athlete being
 * filled and the block layout are shared through member state, so rows have to be completed one at
 * a time.
 */
#include "views/TeamRankingQuickView.h"

#include "common/DecimalText.h"
#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/PositionList.h"
#include "engine/ReadTransaction.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/PositionClass.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/MeasureClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/ReadingClass.h"
#include "model/rankings/Readings.h"
#include "model/rankings/calculation/RowValue.h"
#include "model/rankings/formula/BodyWeightCoefficients.h"
#include "views/ListView.h"
#include "views/ViewTexts.h"

#include <QHash>

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

constexpr Qt::Alignment Centred = Qt::AlignCenter;
// The highest column count still accepted, column 0 included: 32767 passes and 32768 raises the
// overflow.
constexpr int MaxColumns = 32767;
// Compared with the absolute value of a rank, so 99999 and -99999 both count as no rank.
constexpr int MissingMark = 99999;

int twips(double value)
{
    // std::nearbyint rounds halves to the even number in the default rounding mode.
    return int(std::nearbyint(value));
}

// The athlete fields a formula can use, in the order their columns follow a
// template's row columns, with the test that makes each column.
enum Field
{
    Height,
    Weight,
    Age,
    Schwartz,
    Malone,
    // Sizes the caption table and the array in Block, so it has to stay last; a new field goes
    // before it, with its caption at the same position in FieldCaptions.
    FieldCount
};

const char *const FieldCaptions[FieldCount] = {"Height", "Weight", "Age", "Schwartz", "Malone"};

// Whether the expression names the field. Age alone is matched with its
// capital, so that "Average All Rows" makes no Age column.
bool usesField(const QString &expression, Field field)
{
    if (field == Age)
        return expression.contains(QLatin1String("Age"), Qt::CaseSensitive);
    // Both sides are lowered, so any spelling such as "WEIGHT" or "weight" matches, also inside a
    // longer word.
    return expression.toLower().contains(QString::fromLatin1(FieldCaptions[field]).toLower());
}

// A template's columns in this fill: the first, and the column of each
// athlete field (0 where the block has none).
struct Block
{
    // Column 0 belongs to the names, so no block or field column can have that index, which leaves
    // 0 free to mean "none".
    int first = 0;
    std::array<int, FieldCount> fields{};
};

// Does one fill and is then spent, because run() moves the grid out. It keeps references to the
// sport and team and a pointer to the group, so these must outlive it; the options are copied.
class QuickViewFill
{
public:
    QuickViewFill(const SportClass &sport, const TeamClass &team, const RankingClass *group,
                  const RankingQuickViewOptions &options, double fontSize, const QDate &today)
        : m_sport(sport), m_team(team), m_group(group), m_options(options), m_fontSize(fontSize),
          m_today(today), m_rows(TeamRankingQuickView::rowsOf(group == nullptr))
    {}

    TeamRankingQuickView run();

private:
    void shapeGrid();
    void addAthlete(const AthleteClass &athlete);
    static bool passesPositionTest(const ComponentClass &component, const AthleteClass &athlete);
    QString templateCaption(const ComponentClass &component) const;
    // The reference points into m_blocks. A later insertion may move the entries, so it is to be
    // used up before the next template is looked up, as addAthlete does.
    const Block &blockOf(const ComponentClass &component);
    const Block &AddRankingTemplateColumns(const ComponentClass &component);
    int appendColumns(int count);
    void FillRankingTemplateCells(const AthleteClass &athlete, const ReadingClass &reading, int row,
                                  const Block &block);
    void paint(int row, int column, const QString &text, qint64 colour);
    void paintRank(int row, int column, qint32 rank);
    void paintValue(int row, int column, float value);
    // The athlete's value of the field; none for a missing one.
    std::optional<QString> fieldText(const AthleteClass &athlete, Field field) const;
    // Print codes, extents, current cell and scroll position; a team without
    // athletes keeps extents of 0 and the view's cell and scroll position.
    void FinishRankingQuickView(TeamRankingQuickView &view, bool measured) const;

    const SportClass &m_sport;
    const TeamClass &m_team;
    // Null for the all-groups view, which also decides the row layout in m_rows.
    const RankingClass *m_group;
    const RankingQuickViewOptions m_options;
    const double m_fontSize;
    const QDate m_today;
    const TeamRankingQuickView::Rows m_rows;
    ViewGrid m_grid;
    QHash<int, Block> m_blocks; // by ComponentID
    // Whether the current athlete has a cell painted Missing; reset at the start of each row and
    // raised by paint().
    bool m_redMark = false;
};

TeamRankingQuickView QuickViewFill::run()
{
    TeamRankingQuickView view;
    view.caption =
        m_team.Description + QLatin1Char(' ') + m_sport.Description + QStringLiteral(" Rankings");
    if (m_group)
        view.caption += QStringLiteral(" - ") + m_group->Description;
    shapeGrid();
    // Counts the whole team, not the admitted athletes: a filter that admits nobody still gives a
    // view with its extents measured.
    const bool noAthletes = m_team.Athletes().Count() == 0;
    if (!noAthletes) {
        for (const AthleteClass *athlete : m_team.AthletesByLastName())
            if (AthleteFilter::admits(*athlete, m_options.athleteFilter))
                addAthlete(*athlete);
    }
    // From here on the grid lives in the view, and the finishing step works on that one, not on
    // m_grid.
    view.grid = std::move(m_grid);
    FinishRankingQuickView(view, !noAthletes);
    return view;
}

void QuickViewFill::shapeGrid()
{
    const int fixed = m_rows.firstAthlete;
    // Starts with the heading rows and the name column alone (5 rows for all groups, 4 for one);
    // athlete rows and template columns are appended later.
    m_grid.reset(fixed, 1, fixed, 1);
    m_grid.setDefaultRowHeight(ListGrid::defaultRowHeight(m_fontSize));
    m_grid.setMergeRow(0, true);
    // Row 0 is the group caption with all groups but the template caption with one, so the
    // template caption needs a call of its own only in the first case.
    if (m_rows.group >= 0)
        m_grid.setMergeRow(m_rows.templateCaption, true);
    m_grid.setMergeColumn(0, true);

    // Row heights are given for 6.75 points and scaled: at 9 points the unit is 1.333, so 225
    // becomes 300 and 1125 becomes 1500.
    const double unit = m_fontSize / 6.75;
    const bool detail = m_options.showDetail;
    if (m_rows.group >= 0)
        m_grid.setRowHeight(m_rows.group, twips(225 * unit));
    m_grid.setRowHeight(m_rows.templateCaption, twips((detail ? 405 : 225) * unit));
    m_grid.setRowHeight(m_rows.columnCaption, twips((detail ? 1125 : 405) * unit));
    // Height 0 hides the two ID rows while their texts stay readable by column.
    m_grid.setRowHeight(m_rows.templateID, 0);
    m_grid.setRowHeight(m_rows.logTemplateID, 0);

    m_grid.setColumnWidth(0, twips(200 * m_fontSize));
    // Stops at the column caption, so column 0 has no text in the hidden ID rows.
    for (int r = 0; r <= m_rows.columnCaption; ++r)
        m_grid.setText(r, 0, QStringLiteral("Name"));
}

// Starts the row grey in the columns that exist so far, then lets each matching reading repaint
// its own block. Columns appended during or after this row are greyed by
// AddRankingTemplateColumns, so between them every template cell begins as NotUsed.
void QuickViewFill::addAthlete(const AthleteClass &athlete)
{
    m_redMark = false;
    const int row = ListGrid::addRow(m_grid);
    for (int c = 1; c < m_grid.columnCount(); ++c)
        m_grid.cell(row, c).backColour = TeamRankingQuickView::NotUsed;
    m_grid.setText(row, 0, athlete.FullName());
    m_grid.setRowData(row, athlete.ID);

    for (const MeasureClass &measure : athlete.Measures()) {
        // With one group, a measure without a ranking is skipped like one of another group; with
        // all groups it is let through.
        if (m_group && (!measure.Ranking || measure.Ranking->ID != m_group->ID))
            continue;
        for (const ReadingClass &reading : measure.Readings()) {
            if (!reading.Component || !passesPositionTest(*reading.Component, athlete))
                continue;
            FillRankingTemplateCells(athlete, reading, row, blockOf(*reading.Component));
        }
    }
    // The row is hidden, not removed, because whether it has a red cell is known only after it is
    // filled. Its row data and any blocks it added stay in the grid.
    if (m_options.athleteFilter == AthleteFilter::FlaggedData && !m_redMark)
        m_grid.setRowHeight(row, 0);
}

bool QuickViewFill::passesPositionTest(const ComponentClass &component, const AthleteClass &athlete)
{
    // Whole position names: a template for "Guard" does not rank a "Point Guard".
    return !athlete.Position ||
           PositionList::covers(component.PositionActive(), athlete.Position->Description);
}

QString QuickViewFill::templateCaption(const ComponentClass &component) const
{
    if (!m_options.formulas())
        return component.Description;
    return component.Description + QLatin1Char('\n') + QStringLiteral("Score = ") +
           component.GetCalculationExpression(true);
}

// Adds columns at the right and returns the index of the first: with 10 columns and a count of 3
// it returns 10 and the new ones are 10 to 12. The limit is tested first, so the grid is unchanged
// when it throws.
int QuickViewFill::appendColumns(int count)
{
    const int first = m_grid.columnCount();
    if (first + count > MaxColumns)
        throw RuntimeErrors::make(RuntimeErrors::Overflow,
                                  QStringLiteral("AddRankingTemplateColumns"));
    m_grid.setColumnCount(first + count);
    return first;
}

// Finds the template's block by its ID, so that templates of equal names keep
// blocks of their own; appends the block when the template has none yet.
const Block &QuickViewFill::blockOf(const ComponentClass &component)
{
    const auto found = m_blocks.constFind(component.ID);
    if (found != m_blocks.constEnd())
        return *found;
    return AddRankingTemplateColumns(component);
}

// Appends the template's block at the right-hand end with its heading rows,
// widths and alignments.
const Block &QuickViewFill::AddRankingTemplateColumns(const ComponentClass &component)
{
    // A block runs ranks, score, row values, fields. Starting at column 1 with both ranks, the
    // score, two rows and a formula naming Weight, the ranks are in 1 and 2, the score in 3, the
    // rows in 4 and 5 and Weight in 6.
    const int ranks = m_options.rankColumns();
    const int scores = m_options.scoreColumns();
    // FillRankingTemplateCells moves on one column per active row, so this count has to agree with
    // the number of active rows or the values would land in the wrong columns.
    const int rowColumns = m_options.showDetail ? component.RowCount() : 0;
    Block block;
    block.first = appendColumns(ranks + scores + rowColumns);
    const int c = block.first;
    const QString id = QString::number(component.ID);
    const QString groupName = component.Ranking ? component.Ranking->Description : QString();
    const QString caption = templateCaption(component);

    QStringList captions;
    if (m_options.bothRanks())
        captions << QStringLiteral("Team Rank") << QStringLiteral("Pos. Rank");
    else if (ranks == 1)
        captions << (m_options.showTeamRank ? QStringLiteral("Team Rank")
                                            : QStringLiteral("Pos. Rank"));
    if (scores)
        captions << QStringLiteral("Score");
    for (int k = 0; k < captions.size(); ++k) {
        m_grid.setText(m_rows.columnCaption, c + k, captions.at(k));
        m_grid.setText(m_rows.templateID, c + k, id);
        m_grid.setColumnWidth(c + k, twips(90 * m_fontSize));
        m_grid.setColumnAlignment(c + k, Centred);
    }
    // Repeats the same captions in each column of the block, including the field columns appended
    // further down.
    const auto headings = [&](int column) {
        m_grid.setText(m_rows.templateCaption, column, caption);
        if (m_rows.group >= 0)
            m_grid.setText(m_rows.group, column, groupName);
    };
    for (int column = c; column < m_grid.columnCount(); ++column)
        headings(column);

    if (m_options.showDetail) {
        // Only widths and alignments are set for the row columns here; their captions and IDs are
        // written by FillRankingTemplateCells once an athlete has a sheet for the row.
        for (int column = c + ranks + scores; column < m_grid.columnCount(); ++column) {
            m_grid.setColumnWidth(column, twips(200 * m_fontSize));
            m_grid.setColumnAlignment(column, Centred);
            m_grid.cell(m_rows.columnCaption, column).alignment =
                m_options.showFormulas ? Qt::AlignHCenter | Qt::AlignTop : Centred;
        }
        for (int field = 0; field < FieldCount; ++field) {
            // The expression is tested whether or not formulas are displayed, so a field column
            // depends only on the detail option and the formula.
            if (!usesField(component.GetCalculationExpression(true), Field(field)))
                continue;
            const int column = appendColumns(1);
            headings(column);
            m_grid.setText(m_rows.columnCaption, column, QLatin1String(FieldCaptions[field]));
            m_grid.setText(m_rows.templateID, column, id);
            m_grid.setColumnWidth(column, twips(100 * m_fontSize));
            m_grid.setColumnAlignment(column, Centred);
            block.fields[std::size_t(field)] = column;
        }
    }

    // The new columns start grey in every row so far: earlier athletes do not
    // use the template.
    for (int r = m_rows.firstAthlete; r < m_grid.rowCount(); ++r)
        for (int column = c; column < m_grid.columnCount(); ++column)
            m_grid.cell(r, column).backColour = TeamRankingQuickView::NotUsed;
    return *m_blocks.insert(component.ID, block);
}

// The one place that raises m_redMark, so a missing value has to be painted through here for the
// flagged-data filter to keep the row.
void QuickViewFill::paint(int row, int column, const QString &text, qint64 colour)
{
    ViewGrid::Cell &cell = m_grid.cell(row, column);
    cell.text = text;
    cell.backColour = colour;
    if (colour == TeamRankingQuickView::Missing)
        m_redMark = true;
}

void QuickViewFill::paintRank(int row, int column, qint32 rank)
{
    if (std::abs(rank) == MissingMark)
        paint(row, column, QString(), TeamRankingQuickView::Missing);
    else
        paint(row, column, QString::number(rank), TeamRankingQuickView::Value);
}

void QuickViewFill::paintValue(int row, int column, float value)
{
    if (std::abs(value) == ReadingClass::NoResult)
        paint(row, column, QString(), TeamRankingQuickView::Missing);
    else
        paint(row, column, GeneralNumberText(value), TeamRankingQuickView::Value);
}

// Walks the block in the order AddRankingTemplateColumns laid it out, using the same option
// counts; a change to the order or the counts has to be made in both.
void QuickViewFill::FillRankingTemplateCells(const AthleteClass &athlete,
                                             const ReadingClass &reading, int row,
                                             const Block &block)
{
    const int c = block.first;
    const int ranks = m_options.rankColumns();
    if (m_options.bothRanks()) {
        paintRank(row, c, reading.TeamRank);
        paintRank(row, c + 1, reading.PositionRank);
    } else if (ranks == 1) {
        paintRank(row, c, m_options.showTeamRank ? reading.TeamRank : reading.PositionRank);
    }
    if (m_options.showScore)
        paintValue(row, c + ranks, reading.TeamTotal);
    if (!m_options.showDetail)
        return;

    const ComponentClass &component = *reading.Component;
    // The row captions name the time frame except in the all-groups view
    // without ranks, where room is short.
    const int level = m_rows.group >= 0 && m_options.noRanks() ? 2 : 3;
    int column = c + ranks + m_options.scoreColumns();
    for (int n = 1; n <= ComponentClass::RowLimit; ++n) {
        const ComponentRow &source = component.Row(n);
        // An inactive row takes no column: with rows 1 and 3 active, row 3 goes in the column
        // right after row 1.
        if (!source.RowActive)
            continue;
        const SheetClass *sheet = source.Source == ComponentClass::LogTemplateSource
                                      ? RowSheet(athlete, source)
                                      : nullptr;
        if (sheet) {
            const float value = CalculateRowValue(component, *sheet, n, m_today).value;
            QString caption = component.RowDescription(n, level);
            if (m_options.showFormulas)
                caption = QStringLiteral("Row ") + QString::number(n) + QLatin1Char('\n') + caption;
            // Headings are rewritten for each athlete with a sheet. They depend only on the
            // template and the options, so the text comes out the same each time.
            m_grid.setText(m_rows.columnCaption, column, caption);
            m_grid.setText(m_rows.templateID, column, QString::number(component.ID));
            m_grid.setText(m_rows.logTemplateID, column, QString::number(source.SourceChildID));
            paintValue(row, column, value);
        } else {
            // A row of another source, or whose log template the athlete has
            // no sheet of, has no value here.
            m_grid.setText(row, column, QStringLiteral("?"));
        }
        // Moves on even when there was no sheet, which keeps later rows under their own captions.
        ++column;
    }
    for (int field = 0; field < FieldCount; ++field) {
        const int at = block.fields[std::size_t(field)];
        if (at <= 0)
            continue;
        // An athlete whose age is not available gets a red cell here, which also keeps the row
        // visible under the flagged-data filter.
        if (const std::optional<QString> text = fieldText(athlete, Field(field)))
            m_grid.setText(row, at, *text);
        else
            paint(row, at, QString(), TeamRankingQuickView::Missing);
    }
}

std::optional<QString> QuickViewFill::fieldText(const AthleteClass &athlete, Field field) const
{
    switch (field) {
    case Height:
        return GeneralNumberText(athlete.Height);
    case Weight:
        return GeneralNumberText(athlete.Weight);
    case Age:
        if (const std::optional<float> age = athlete.Age(m_today))
            return ViewTexts::optionalDigits(*age, 2);
        return std::nullopt;
    case Schwartz:
        return ViewTexts::optionalDigits(SchwartzCoefficient(athlete.Weight), 4);
    case Malone:
        return ViewTexts::optionalDigits(MaloneCoefficient(athlete.Weight), 4);
    default:
        return {};
    }
}

void QuickViewFill::FinishRankingQuickView(TeamRankingQuickView &view, bool measured) const
{
    ViewGrid &grid = view.grid;
    grid.setColumnData(0, TeamRankingQuickView::NamePrintCode);
    // The code is derived from the width: at 10 points a rank column is 900 wide, giving 900 *
    // 1.75 + 10000 = 11575.
    for (int c = 1; c < grid.columnCount(); ++c)
        grid.setColumnData(c, twips(grid.columnWidth(c) * 1.75 + 10000));
    if (!measured)
        return;
    PlaceQuickViewGrid(view, grid, grid.rowCount() - 1, m_rows.firstAthlete);
}

} // namespace

TeamRankingQuickView::Rows TeamRankingQuickView::rowsOf(bool allGroups)
{
    // The values follow the field order of Rows. Without the group row everything moves up by one,
    // and firstAthlete equals the number of heading rows.
    if (allGroups)
        return {0, 1, 2, 3, 4, 5};
    return {-1, 0, 1, 2, 3, 4};
}

TeamRankingQuickView ShowTeamRankingQuickView(const SportClass &sport, const TeamClass &team,
                                              const RankingClass *group,
                                              const RankingQuickViewOptions &options,
                                              double fontSize, const QDate &today)
{
    // Named so that it lives until the return, which keeps the transaction open for the whole
    // fill.
    const ReadTransaction reading(Global().CurrentDatabase.get());
    return QuickViewFill(sport, team, group, options, fontSize, today).run();
}

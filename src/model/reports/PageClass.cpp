/*
 * Writes edits of a report page to its row in Pages and then brings the object in memory into
 * line. Edit and EditPage share one course: gather the columns to write, update the row, hand the
 * old values to ModelUndo, and only then assign the new ones. An unset optional in the change set
 * means that the field is not touched. Layout gives the present layout in the form EditPage takes,
 * and Contents picks the text that belongs to the card style.
 */
#include "model/reports/PageClass.h"

#include "model/organisation/EntityRow.h"
#include "model/organisation/ModelUndo.h"
#include "model/reports/WorkoutClass.h"

namespace {

// Adds a given value that differs from the one the model holds, so that an
// edit never puts back a field another program changed meanwhile; every given
// value to a row added here.
template <typename T>
void addColumn(EntityRow::Assignments &columns, const char *column, const std::optional<T> &value,
               const T &held, bool addedHere)
{
    // An unset value adds no column. Otherwise the held value goes along for comparison: 3 given
    // and 3 held writes nothing. For a row added here an empty QVariant takes its place, so that
    // even an unchanged value is written.
    if (value)
        EntityRow::addChanged(columns, QLatin1StringView(column), QVariant::fromValue(*value),
                              addedHere ? QVariant() : QVariant::fromValue(held));
}

} // namespace

bool PageClass::Edit(const PageChanges &changes)
{
    EntityRow::Assignments columns;
    addColumn(columns, "PageDescription", changes.Description, Description, AddedHere);
    addColumn(columns, "PageNumber", changes.PageNumber, PageNumber, AddedHere);
    addColumn(columns, "PageInUse", changes.InUse, PageInUse, AddedHere);
    addColumn(columns, "PageVisible", changes.Visible, PageVisible, AddedHere);
    // Written whenever it is given, without a comparison. A given null means "no workout" and is
    // stored as 0.
    if (changes.Workout)
        columns.emplace_back(QStringLiteral("PageWorkoutID"),
                             *changes.Workout ? (*changes.Workout)->ID : 0);
    // The database comes first: if the update throws, the members still hold their old values and
    // nothing has been handed to ModelUndo.
    EntityRow::update(QStringLiteral("Pages"), QStringLiteral("PageID"), ID, columns,
                      QStringLiteral("Pages.Edit"));

    // Must stand before the assignments, which overwrite the values to be kept. A field that Edit
    // learns to change belongs in this list too.
    ModelUndo::keep(Description, PageNumber, PageInUse, PageVisible, Workout);
    Description = changes.Description.value_or(Description);
    PageNumber = changes.PageNumber.value_or(PageNumber);
    PageInUse = changes.InUse.value_or(PageInUse);
    PageVisible = changes.Visible.value_or(PageVisible);
    // A given null replaces the workout; only an unset optional keeps the old one.
    Workout = changes.Workout.value_or(Workout);
    return true;
}

bool PageClass::EditPage(const PageLayoutChanges &c)
{
    // Each layout field appears in four places: here, in the keep call, in the assignments and in
    // Layout(). One left out of the assignments would be stored in the row while the object went
    // on showing the old value.
    EntityRow::Assignments columns;
    addColumn(columns, "PageSheetOrientation", c.SheetOrientation, SheetOrientation, AddedHere);
    addColumn(columns, "PageSheetSize", c.SheetSize, SheetSize, AddedHere);
    addColumn(columns, "PageSheetWidth", c.SheetWidth, SheetWidth, AddedHere);
    addColumn(columns, "PageSheetHeight", c.SheetHeight, SheetHeight, AddedHere);
    addColumn(columns, "PagePagesPerSheet", c.PagesPerSheet, PagesPerSheet, AddedHere);
    addColumn(columns, "PageColumnsPerSheet", c.ColumnsPerSheet, ColumnsPerSheet, AddedHere);
    addColumn(columns, "PageRowsPerSheet", c.RowsPerSheet, RowsPerSheet, AddedHere);
    addColumn(columns, "PageDrawBorders", c.DrawBorders, DrawBorders, AddedHere);
    addColumn(columns, "PageCardStyle", c.CardStyle, CardStyle, AddedHere);
    addColumn(columns, "PageMarginTop", c.MarginTop, MarginTop, AddedHere);
    addColumn(columns, "PageMarginBottom", c.MarginBottom, MarginBottom, AddedHere);
    addColumn(columns, "PageMarginLeft", c.MarginLeft, MarginLeft, AddedHere);
    addColumn(columns, "PageMarginRight", c.MarginRight, MarginRight, AddedHere);
    addColumn(columns, "PageHorizontalSpace", c.HorizontalSpace, HorizontalSpace, AddedHere);
    addColumn(columns, "PageVerticalSpace", c.VerticalSpace, VerticalSpace, AddedHere);
    addColumn(columns, "PageSheetContents", c.SheetContents, SheetContents, AddedHere);
    addColumn(columns, "PageGridContents", c.GridContents, GridContents, AddedHere);
    addColumn(columns, "PageWidth", c.PageWidth, PageWidth, AddedHere);
    addColumn(columns, "PageHeight", c.PageHeight, PageHeight, AddedHere);
    addColumn(columns, "PageQuickReportContents", c.QuickReportContents, QuickReportContents,
              AddedHere);
    EntityRow::update(QStringLiteral("Pages"), QStringLiteral("PageID"), ID, columns,
                      QStringLiteral("Pages.EditPage"));

    // Same order as in Edit: after the update has succeeded and before the first member changes.
    ModelUndo::keep(SheetOrientation, SheetSize, SheetWidth, SheetHeight, PagesPerSheet,
                    ColumnsPerSheet, RowsPerSheet, DrawBorders, CardStyle, MarginTop, MarginBottom,
                    MarginLeft, MarginRight, HorizontalSpace, VerticalSpace, SheetContents,
                    GridContents, PageWidth, PageHeight, QuickReportContents);
    SheetOrientation = c.SheetOrientation.value_or(SheetOrientation);
    SheetSize = c.SheetSize.value_or(SheetSize);
    SheetWidth = c.SheetWidth.value_or(SheetWidth);
    SheetHeight = c.SheetHeight.value_or(SheetHeight);
    PagesPerSheet = c.PagesPerSheet.value_or(PagesPerSheet);
    ColumnsPerSheet = c.ColumnsPerSheet.value_or(ColumnsPerSheet);
    RowsPerSheet = c.RowsPerSheet.value_or(RowsPerSheet);
    DrawBorders = c.DrawBorders.value_or(DrawBorders);
    CardStyle = c.CardStyle.value_or(CardStyle);
    MarginTop = c.MarginTop.value_or(MarginTop);
    MarginBottom = c.MarginBottom.value_or(MarginBottom);
    MarginLeft = c.MarginLeft.value_or(MarginLeft);
    MarginRight = c.MarginRight.value_or(MarginRight);
    HorizontalSpace = c.HorizontalSpace.value_or(HorizontalSpace);
    VerticalSpace = c.VerticalSpace.value_or(VerticalSpace);
    // The three contents are separate fields, so changing the card style does not discard the text
    // of the other styles.
    SheetContents = c.SheetContents.value_or(SheetContents);
    GridContents = c.GridContents.value_or(GridContents);
    PageWidth = c.PageWidth.value_or(PageWidth);
    PageHeight = c.PageHeight.value_or(PageHeight);
    QuickReportContents = c.QuickReportContents.value_or(QuickReportContents);
    return true;
}

PageLayoutChanges PageClass::Layout() const
{
    // The values are matched by position, so their order must be that of the fields in
    // PageLayoutChanges. Two neighbours of the same type could be swapped without the compiler
    // noticing. Since the values are given even where they equal the defaults, passing the result
    // to EditPage of another page carries them all over.
    return {SheetOrientation, SheetSize,    SheetWidth,  SheetHeight,     PagesPerSheet,
            ColumnsPerSheet,  RowsPerSheet, DrawBorders, CardStyle,       MarginTop,
            MarginBottom,     MarginLeft,   MarginRight, HorizontalSpace, VerticalSpace,
            SheetContents,    GridContents, PageWidth,   PageHeight,      QuickReportContents};
}

QString PageClass::Contents() const
{
    // Only the text of the current style is returned, though the other two may hold text as well.
    // A style outside these three gives a null string.
    switch (CardStyle) {
    case RichText:
        return SheetContents;
    case Grid:
        return GridContents;
    case Columnar:
        return QuickReportContents;
    default:
        return {};
    }
}

void PageClass::deleteRows(Database &db) const
{
    // Uses the connection handed in by the caller. Being const, it leaves the members as they are,
    // so the object still holds its ID and contents afterwards.
    EntityRow::remove(db, QStringLiteral("Pages"), QStringLiteral("PageID"), ID,
                      QStringLiteral("Pages"), Key);
}

/*
 * Files the pages of one report template, whether they are read from the database, newly made or
 * copied. AddStored and AddCopy both go through Add, which decides by the ID alone: 0 inserts a
 * row and takes that row's ID, while another ID only files an object. AddStored then fills the
 * object's fields directly; AddCopy uses Edit and EditPage so that the values reach the new row
 * too.
 */
#include "model/reports/Pages.h"
#include "common/NodeKey.h"

#include "common/NumberedError.h"
#include "engine/Recordset.h"
#include "model/reports/WorkoutClass.h"

namespace {

constexpr int InsertFailed = 4001;

} // namespace

// Keeps a reference to the template, and Add hands its address to each page as Workout, so the
// template must outlive this collection.
Pages::Pages(WorkoutClass &workout)
    : KeyedCollection<PageClass>(QStringLiteral("Pages")), m_workout(workout)
{}

PageClass &Pages::Add(const QString &description, int id)
{
    const bool addedHere = id == 0;
    if (addedHere) {
        // The limit is tested for new rows only: a template stored with 25 pages still loads in
        // full but takes no further one.
        if (Count() >= MaxPages)
            throw NumberedError(
                InsertFailed, name() + QStringLiteral("Col.Add"),
                QStringLiteral("The maximum number of sections per report is %1.").arg(MaxPages));
        id = EntityRow::insert(QStringLiteral("Pages"),
                               {{QStringLiteral("PageDescription"), description},
                                {QStringLiteral("PageWorkoutID"), m_workout.ID}},
                               name(), description,
                               EntityRow::Parent{QStringLiteral("Workouts"),
                                                 QStringLiteral("WorkoutID"), m_workout.ID,
                                                 m_workout.Description});
    } else {
        // A stored ID could already be filed here, so its key is tested before the page object is
        // built; a new row gets its ID from the insert.
        checkKeyFree(MakeNodeKey(PageClass::Prefix, id));
    }
    auto page = std::make_unique<PageClass>();
    page->ID = id;
    page->Key = MakeNodeKey(PageClass::Prefix, id);
    page->Description = description;
    page->Workout = &m_workout;
    page->AddedHere = addedHere;
    return AddToCollection(std::move(page));
}

PageClass &Pages::AddStored(const Recordset &row)
{
    const auto number = [&row](const char *column) {
        return row.value(QLatin1StringView(column)).toFloat();
    };
    const auto whole = [&row](const char *column) {
        return qint16(row.value(QLatin1StringView(column)).toInt());
    };
    // Any non-zero number counts as set, so 1 and -1 both give true.
    const auto flag = [&row](const char *column) {
        return row.value(QLatin1StringView(column)).toInt() != 0;
    };
    const auto text = [&row](const char *column) {
        return row.value(QLatin1StringView(column)).toString();
    };
    // The row needs a non-zero PageID, because Add would take 0 as a request to insert a new row.
    // The values below are assigned straight to the fields, as going through Edit would write them
    // back.
    PageClass &page = Add(text("PageDescription"), row.value(QStringLiteral("PageID")).toInt());
    page.PageNumber = whole("PageNumber");
    page.PageInUse = flag("PageInUse");
    page.PageVisible = flag("PageVisible");
    page.SheetOrientation = whole("PageSheetOrientation");
    page.SheetSize = whole("PageSheetSize");
    page.SheetWidth = number("PageSheetWidth");
    page.SheetHeight = number("PageSheetHeight");
    page.PagesPerSheet = whole("PagePagesPerSheet");
    page.ColumnsPerSheet = whole("PageColumnsPerSheet");
    page.RowsPerSheet = whole("PageRowsPerSheet");
    page.DrawBorders = flag("PageDrawBorders");
    page.CardStyle = whole("PageCardStyle");
    page.MarginTop = number("PageMarginTop");
    page.MarginBottom = number("PageMarginBottom");
    page.MarginLeft = number("PageMarginLeft");
    page.MarginRight = number("PageMarginRight");
    page.HorizontalSpace = number("PageHorizontalSpace");
    page.VerticalSpace = number("PageVerticalSpace");
    page.PageWidth = number("PageWidth");
    page.PageHeight = number("PageHeight");
    page.SheetContents = text("PageSheetContents");
    page.GridContents = text("PageGridContents");
    page.QuickReportContents = text("PageQuickReportContents");
    return page;
}

PageClass &Pages::AddCopy(const PageClass &source)
{
    // The copy takes three writes, since Add stores only the name and template, so commit() has to
    // stay after the last of them. The copy belongs to this collection's template even when the
    // source page is from another one, and it counts towards MaxPages.
    Transaction transaction(EntityRow::database());
    PageClass &copy = Add(source.Description, 0);
    copy.Edit({.PageNumber = source.PageNumber,
               .InUse = source.PageInUse,
               .Visible = source.PageVisible});
    copy.EditPage(source.Layout());
    transaction.commit();
    return copy;
}

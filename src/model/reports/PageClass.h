#pragma once

#include <QString>

#include <optional>

class Database;
class NavigationTreeSink;
class WorkoutClass;

// The columns PageClass::Edit can change; a field left empty is not written.
struct PageChanges
{
    std::optional<QString> Description = std::nullopt;
    std::optional<qint16> PageNumber = std::nullopt;
    std::optional<bool> InUse = std::nullopt;
    std::optional<bool> Visible = std::nullopt;
    std::optional<WorkoutClass *> Workout = std::nullopt; // changes the reference and row only
};

// The layout and contents columns PageClass::EditPage can change; a field left
// empty is not written. Lengths are in inches.
struct PageLayoutChanges
{
    std::optional<qint16> SheetOrientation = std::nullopt;
    std::optional<qint16> SheetSize = std::nullopt;
    std::optional<float> SheetWidth = std::nullopt;
    std::optional<float> SheetHeight = std::nullopt;
    std::optional<qint16> PagesPerSheet = std::nullopt;
    std::optional<qint16> ColumnsPerSheet = std::nullopt;
    std::optional<qint16> RowsPerSheet = std::nullopt;
    std::optional<bool> DrawBorders = std::nullopt;
    std::optional<qint16> CardStyle = std::nullopt;
    std::optional<float> MarginTop = std::nullopt;
    std::optional<float> MarginBottom = std::nullopt;
    std::optional<float> MarginLeft = std::nullopt;
    std::optional<float> MarginRight = std::nullopt;
    std::optional<float> HorizontalSpace = std::nullopt;
    std::optional<float> VerticalSpace = std::nullopt;
    std::optional<QString> SheetContents = std::nullopt;
    std::optional<QString> GridContents = std::nullopt;
    std::optional<float> PageWidth = std::nullopt;
    std::optional<float> PageHeight = std::nullopt;
    std::optional<QString> QuickReportContents = std::nullopt;
};

// One page ("section") of a report template: one row of Pages with the sheet
// it is printed on, how many cards go on a sheet and how large a card is, its
// style and its contents in three stored forms (rich text as RTF, grid
// contents in our text form, the columnar definition). Only the form its
// CardStyle selects is drawn; the other two are kept as they are.
class PageClass
{
public:
    static constexpr bool ItemRaises = true;
    static inline const QString Prefix = QStringLiteral("PA");

    // CardStyle codes.
    enum Style : qint16
    {
        RichText = 0,
        Grid = 1,
        Columnar = 2,
        Simple = 3
    };
    // SheetSize of a sheet of SheetWidth by SheetHeight.
    static constexpr qint16 CustomSheet = 256;

    int ID = 0;
    QString Key;
    QString Description;
    qint16 PageNumber = 0; // pages are read, shown and printed in ascending order
    bool PageInUse = false;
    bool PageVisible = false;
    qint16 SheetOrientation = 0; // 0 portrait, 1 landscape
    qint16 SheetSize = 0;        // paper code: 1 Letter, 5 Legal, 9 A4, 256 custom
    float SheetWidth = 0;
    float SheetHeight = 0;
    qint16 PagesPerSheet = 0;
    qint16 ColumnsPerSheet = 0;
    qint16 RowsPerSheet = 0;
    bool DrawBorders = false;
    qint16 CardStyle = RichText;
    float MarginTop = 0;
    float MarginBottom = 0;
    float MarginLeft = 0;
    float MarginRight = 0;
    float HorizontalSpace = 0;
    float VerticalSpace = 0;
    float PageWidth = 0; // one card
    float PageHeight = 0;
    QString SheetContents;
    QString GridContents;
    QString QuickReportContents;
    WorkoutClass *Workout = nullptr; // owner, unless Edit gave another template
    // Added by this program since the file was opened: its row holds only what
    // Add wrote, so an edit writes every value it is given.
    bool AddedHere = false;

    // Writes the given columns, then takes them over.
    bool Edit(const PageChanges &changes);
    bool EditPage(const PageLayoutChanges &changes);
    // Every layout and contents value, as EditPage takes them.
    PageLayoutChanges Layout() const;
    // The stored contents the page's style draws; empty for the simple card.
    QString Contents() const;

    // Removal phases (see CascadeChildren): the page's row; a page has no node.
    void deleteRows(Database &db) const;
    void detach(NavigationTreeSink &) {}
};

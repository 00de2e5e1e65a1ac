#pragma once

#include "views/ThumbnailLayout.h"

#include <QList>
#include <QScrollArea>
#include <QSize>

class PrintDocument;
class PrintPreview;
class QLabel;

// A scrolling viewport of report thumbnails in rows, each a small preview with
// a caption above it: a sport's report templates folder (vspWorkouts,
// lblWorkouts), a team's Reports folder (vspCards, lblCards) and an athlete's
// Reports tab (vspAthleteCards, lblAthleteCards). Element 0 of each family is
// the hidden design element that gives the sizes; elements 1 to n are the
// thumbnails, each with a document of its own into which the pane renders.
// One thumbnail is selected: it has the active border colour and its caption
// the button-shadow background; selecting is visual only.
class ReportThumbnails final : public QScrollArea
{
    Q_OBJECT

public:
    struct Family
    {
        const char *viewport;
        const char *thumbnails;
        const char *captions;
        const char *designCaption;
        QSize thumbnailSize; // twips
        int captionGap;      // twips: the band above each row
        ThumbnailLayout::Rows rows;
    };
    static const Family Workouts;
    static const Family Cards;
    static const Family AthleteCards;

    // A thumbnail to place: its caption and its tag (a report template's ID).
    struct Entry
    {
        QString caption;
        QString tag;
    };

    // The zoom the thumbnails are rendered at, percent.
    static constexpr int Zoom = 15;

    explicit ReportThumbnails(const Family &family, QWidget *parent = nullptr);

    // Removes thumbnails and captions 1 to n; the selected number stays.
    void clear();
    // Removes the thumbnails before, then places one thumbnail and caption
    // per entry in rows for the viewport's present width, with empty
    // documents in preview mode. The pane renders into documents() afterwards.
    void build(const QList<Entry> &entries);
    int count() const { return int(m_thumbnails.size()) - 1; }
    // Element k (0 the hidden design element), or none.
    PrintPreview *thumbnail(int k) const;
    QLabel *caption(int k) const;
    // The documents of thumbnails 1 to n, in order.
    QList<PrintDocument *> documents() const;
    // The layout of the last build.
    const ThumbnailLayout &layout() const { return m_layout; }

    // Selects element k: every other thumbnail unselected, k selected (0 only
    // colours the hidden design element), and the selected number becomes k.
    // Out of range does nothing.
    void select(int k);
    int selectedNumber() const { return m_selected; }
    PrintPreview *selectedThumbnail() const;
    // The selected thumbnail's tag as a number; 0 when none is selected.
    int selectedWorkoutID() const;

    // Shows thumbnail k alone, filling the viewport at the zoom, with scroll
    // bars of its own; the others are hidden. restore() puts it back in the
    // rows at the thumbnail zoom and shows them all.
    void enlarge(int k, int zoom);
    void restore();
    int enlarged() const { return m_enlarged; }

    // Colours of the selection look, from the palette's system colours.
    QColor selectedBorder() const;
    QColor unselectedBorder() const;
    QColor selectedCaption() const;
    QColor unselectedCaption() const;

Q_SIGNALS:
    // A thumbnail or its caption was clicked (after it was selected).
    void thumbnailClicked(int k);
    void thumbnailDoubleClicked(int k);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addElement(int k);
    void colour(int k, bool selected);
    void place(int k);
    void fitContents();

    const Family m_family;
    QWidget *m_contents;
    QList<PrintPreview *> m_thumbnails;
    QList<QLabel *> m_captions;
    ThumbnailLayout m_layout;
    int m_selected = 0;
    int m_enlarged = 0;
};

#pragma once

#include "common/GlobalState.h"
#include "platform/ui/PrintPreview.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

// The row of page and zoom buttons under a report pane's preview: first,
// previous, next and last page, the page caption, zoom out, the zoom caption
// and zoom in. It pages through what the views rendered and changes the zoom
// by 10 within 10 to 200 %; it never renders. The zoom and the page count are
// the pane's program-wide values.
class PageZoomBar final : public QWidget
{
    Q_OBJECT

public:
    // The object names of one pane's row and the values it works on.
    struct Pane
    {
        const char *frame;
        const char *pages;
        const char *zoom;
        const char *firstPage;
        const char *previousPage;
        const char *nextPage;
        const char *lastPage;
        const char *zoomOut;
        const char *zoomIn;
        int GlobalState::*zoomValue;
        int GlobalState::*pageCount;
    };
    // The team report pane (fraCardControls), the report template pane
    // (fraWorkoutControls) and the athlete Reports tab (fraAthleteControls).
    static const Pane Card;
    static const Pane Workout;
    static const Pane Athlete;

    explicit PageZoomBar(const Pane &pane, QWidget *parent = nullptr);

    // The preview the buttons act on (the athlete tab's changes with the
    // enlarged report); none makes the buttons do nothing.
    void setPreview(PrintPreview *preview);
    PrintPreview *preview() const { return m_preview; }

    // "Page p of n": p read back from the preview, n the pane's page count.
    void showPage();
    // The pane's zoom followed by "%".
    void showZoom();

    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    // The zoom plus or minus 10; nothing changes when that leaves 10 to 200.
    void zoomIn();
    void zoomOut();
    // The pane's zoom taken over from the preview's own (a double-click on
    // the team report preview), so that the zoom buttons continue from it.
    void takePreviewZoom();

    QLabel &pageCaption() const { return *m_pages; }
    QLabel &zoomCaption() const { return *m_zoom; }

private:
    QLabel *caption(const char *name, const char *widest, int twips);
    QPushButton *addButton(const char *name, const char *caption, void (PageZoomBar::*action)());
    void goToPage(int page);
    void stepZoom(int step);

    const Pane m_pane;
    QPointer<PrintPreview> m_preview;
    QLabel *m_pages;
    QLabel *m_zoom;
};

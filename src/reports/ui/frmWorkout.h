#pragma once

#include "model/reports/TagAtCaret.h"
#include "model/reports/WorkoutDesign.h"

#include <QDialog>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>

class CellValueBox;
class DesignerTags;
class GridEditor;
struct GridCell;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QStackedWidget;
class QPlainTextEdit;
class QTabBar;
class QToolButton;
class RichTextBox;
class SportClass;
class WorkoutClass;
class QuickReportFrame;
class frmCardPreview;

// The report template designer ("New Report Template", "Edit Report
// Template"): the template's name, sort order and selection, and its one to
// twenty sections as tabs, each a rich-text card, a grid card or a columnar
// report on a sheet of cards. Edits stay in the window's WorkoutDesign until
// Apply (also OK, and Yes to the close question) writes them in one
// transaction. The preview window beside it shows the section being edited.
class frmWorkout final : public QDialog
{
    Q_OBJECT

public:
    // A new template of the sport (passedWorkout none) or an existing one.
    frmWorkout(SportClass &sport, WorkoutClass *passedWorkout, QWidget *parent = nullptr);
    ~frmWorkout() override;

    WorkoutDesign &design() { return m_design; }
    // The tag the last click in a section's editor selected, for the tag commands.
    TagSelection &tagSelection() { return m_tags; }
    bool RefreshRequested() const { return m_design.RefreshRequested; }
    WorkoutClass *PassedWorkout() const { return m_design.PassedWorkout; }

    // Apply: takes the shown section from its editor and writes everything.
    bool Apply();
    // Shows the slot's section (a tab switch), storing the one shown.
    void showSection(int slot);
    // Stores the shown section's editor into its slot and, while the preview
    // window is shown, redraws it.
    void RefreshPreview();
    // Stores the shown section's editor into its slot.
    void storeCurrentSection();
    frmCardPreview *previewWindow() const;
    RichTextBox *richTextBox(int slot) const;
    GridEditor *grid(int slot) const;
    CellValueBox *cellValueBox() const { return m_txtCellValue; }
    // Shows the current cell's address and text above the grid.
    void showCellAddress();
    // Shows the sort keys and selection criteria again after their dialogs.
    void updateSummaries();
    QuickReportFrame *quickReport() const { return m_quickReport; }

    // Section commands of the tab strip's menu.
    void newSection();
    void deleteSection();
    void renameSection();
    void reorderSections();

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct SectionEditors
    {
        QScrollArea *view = nullptr;
        RichTextBox *text = nullptr;
        GridEditor *grid = nullptr;
        bool textLoaded = false; // the editor holds the slot's contents
        bool gridLoaded = false;
    };

    void buildWindow();
    // Loads the template into the window's state and controls; throws on a
    // failure, leaving what was set up before it.
    void loadTemplate(WorkoutClass *passedWorkout);
    void connectEditors(int slot);
    void resetEditors();
    void showTabs();
    QWidget *buildTopBand();
    QWidget *buildCardOptions();
    QWidget *buildButtons();
    SectionEditors &editors(int slot);
    void loadControls();
    void storeSection(int slot);
    void redrawScreen();
    void takeCardSettings();
    void fillAlignments(bool grid);
    void fillPaperSizes();
    void setDataChanged() { m_design.DataChanged = true; }

    // Handlers of the settings.
    void chooseStyle(int style);
    void choosePaper(int index);
    void chooseCardSize(int index);
    void chooseOrientation(int orientation);
    void autoSize();
    void centreCards(bool across);
    void printingOptions();
    void numberChanged(QLineEdit *box);
    void numberLeft(QLineEdit *box);

    // Text toolbar and grid tools.
    void applyFont(const std::function<void(RichTextBox &)> &text,
                   const std::function<void(GridCell &)> &cell);
    void chooseForeColour();
    void chooseFillColour();
    void chooseAlignment(int index);
    void toggleGridTool(QToolButton *button);
    void gridClick();
    void valueBoxClick();
    void valueBoxEnter();
    void rulerMoved(int quarterInches);
    void placeRuler();
    void followCell();
    void followText();
    void warnMissingFont(const QString &name);
    void gridMenu(int x, int y);
    void gridKeyDown(int &keyCode, int shift);
    void gridKeyUp(int &keyCode, int shift);
    bool preparePaste();
    void rowColumnSize(bool columns);
    void borders();
    void sortAthletes();
    void selectAthletes();
    void togglePreview();
    bool closeQuestion();

    SportClass &m_sport;
    WorkoutDesign m_design;
    std::array<SectionEditors, WorkoutDesign::Slots> m_editors;
    QPointer<frmCardPreview> m_preview;

    bool m_updatingControls = false;
    bool m_loadingSection = false;
    bool m_settingPaperSize = false;
    bool m_closing = false;
    bool m_shownOnce = false;
    bool m_loaded = false;             // the template loaded to its end
    QSet<QString> m_missingFontsShown; // case-folded
    bool m_columnsChanged = false;     // a box changed since it last lost the focus
    bool m_rowsChanged = false;
    bool m_marginsChanged = false;
    bool m_spacingChanged = false;
    int m_previousPaperIndex = 0;
    int m_previousCardSizeIndex = 0;
    int m_clickRow = 0;
    int m_clickColumn = 0;
    int m_copyFirstRow = 0;
    int m_copyFirstColumn = 0;
    TagSelection m_tags;
    std::unique_ptr<DesignerTags> m_tagCommands;
    QString m_savedClipboardText;
    bool m_previewRefreshPending = false;

    QLineEdit *m_txtWorkoutName;
    QPlainTextEdit *m_txtSortSummary;
    QPlainTextEdit *m_txtSelectionSummary;
    QComboBox *m_cboPaperSize;
    QRadioButton *m_optPortrait;
    QRadioButton *m_optLandscape;
    QButtonGroup *m_styles;
    QComboBox *m_cboPageSize;
    QPushButton *m_cmdAutoSize;
    QLineEdit *m_txtMarginTop;
    QLineEdit *m_txtMarginBottom;
    QLineEdit *m_txtMarginLeft;
    QLineEdit *m_txtMarginRight;
    QLineEdit *m_txtColumnsPerSheet;
    QLineEdit *m_txtRowsPerSheet;
    QLineEdit *m_txtHorizontalSpace;
    QLineEdit *m_txtVerticalSpace;
    QCheckBox *m_chkCardBorders;
    QPushButton *m_cmdCenterHorizontal;
    QPushButton *m_cmdCenterVertical;
    QWidget *m_cardLayout;
    QFontComboBox *m_cboFontName;
    QComboBox *m_cboFontSize;
    QToolButton *m_cmdBold;
    QToolButton *m_cmdItalics;
    QToolButton *m_cmdUnderline;
    QToolButton *m_cmdForeColor;
    QComboBox *m_cboAlignment;
    QWidget *m_gridTools;
    QLabel *m_lblCellAddress;
    CellValueBox *m_txtCellValue;
    QToolButton *m_cmdBackColor;
    QToolButton *m_cmdBorders;
    QToolButton *m_cmdGrid;
    QToolButton *m_cmdMergeCells;
    QToolButton *m_cmdWrapText;
    QToolButton *m_cmdHideCellContents;
    QFrame *m_fraTags;
    QTabBar *m_tabWorkout;
    QWidget *m_rulerStrip;
    QSlider *m_sldContents;
    QStackedWidget *m_sections;
    QScrollArea *m_quickReportView;
    QuickReportFrame *m_quickReport;
    int m_quickReportSlot = 0; // the section the columnar controls hold
    QWidget *m_emptySection;
    QMenu *m_mnuPages;
    QMenu *m_mnuSelection;
    QAction *m_mnuColumnWidth;
    QAction *m_mnuRowHeight;
    QAction *m_mnuHeaderRow;
};

/*
 * Edits a report template made of sections, each a rich-text card, a grid card or a columnar
 * report. m_design holds the data, while text and grid editors are made per section when first
 * needed and the columnar frame is shared. An edit goes from a control to m_design or an editor,
 * then through RefreshPreview(), which stores the shown section and redraws the preview window.
 * showSection() stores the section being left before it loads the next. m_loadingSection and
 * m_updatingControls tell changes made by code from those of the user. Apply() stores and saves,
 * and OK and reject() decide whether the window may close.
 */
#include "reports/ui/frmWorkout.h"

#include "common/ColourNumber.h"
#include "common/DecimalText.h"
#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "common/ToldError.h"
#include "common/ui/ReturnKey.h"
#include "model/organisation/SportClass.h"
#include "model/reports/CriteriaSummary.h"
#include "model/reports/GridEdits.h"
#include "model/reports/GridLooks.h"
#include "model/reports/GridPaste.h"
#include "model/reports/QuickReportContents.h"
#include "model/reports/SheetSettings.h"
#include "model/reports/ui/frmCustomPageSize.h"
#include "model/reports/ui/frmPrintingOptions.h"
#include "model/reports/ui/frmRenamePage.h"
#include "model/reports/ui/frmReorderPages.h"
#include "platform/ColourNumberToQColor.h"
#include "platform/InstalledFonts.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/RichTextBox.h"
#include "reports/DesignerPreview.h"
#include "reports/ui/CellValueBox.h"
#include "reports/ui/DesignerTags.h"
#include "reports/ui/QuickReportFrame.h"
#include "reports/ui/frmBorders.h"
#include "reports/ui/frmCardPreview.h"
#include "reports/ui/frmRowColSize.h"
#include "reports/ui/frmSelectAthletes.h"
#include "reports/ui/frmSortCardsBy.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// An inch has 1440 twips, so this makes 1440 / 15 = 96 pixels to the inch.
constexpr int TwipsPerPixel = 15;

// The alignment list: key, grid code, rich-text paragraph alignment.
struct Alignment
{
    const char *key;
    qint16 code;
    int paragraph; // -1: grid only
};
// The three entries that rich text can use come first, in the order of their paragraph values 0, 1
// and 2. fillAlignments() keeps this order, so an index in the list is also an index in this array
// for both kinds of section. Moving an entry would break chooseAlignment() and followText().
constexpr std::array<Alignment, 9> Alignments{{{"left", 6, 0},
                                               {"right", 14, 1},
                                               {"center", 10, 2},
                                               {"lefttop", 5, -1},
                                               {"centertop", 9, -1},
                                               {"righttop", 13, -1},
                                               {"leftbottom", 7, -1},
                                               {"centerbottom", 11, -1},
                                               {"rightbottom", 15, -1}}};

// The list entry a cell's alignment code shows.
int alignmentEntry(qint16 code)
{
    // A cell without an alignment code shows as "left", and a code missing from the table shows as
    // entry 2, "center". Code 14, for example, is found at entry 1, "right".
    if (code == 0)
        return 0;
    for (int i = 0; i < int(Alignments.size()); ++i)
        if (Alignments[std::size_t(i)].code == code)
            return i;
    return 2;
}

QString numberText(float value)
{
    // The C locale keeps the decimal point a full stop whatever the system's settings.
    return GeneralNumberText(value, QLocale::c());
}

QLineEdit *numberBox(const char *name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaximumWidth(60);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QToolButton *toolButton(const char *name, const QString &text, const QString &tip, bool toggle,
                        QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setCheckable(toggle);
    return button;
}

Prompter &prompter()
{
    return Global().prompter();
}

QColor colourOf(qint64 number, const QWidget &widget)
{
    // A colour number may carry the system colour flag, as the grid line colour in
    // toggleGridTool() does, so a palette is passed along with it.
    return ColourNumberToQColor(number, widget.palette());
}

qint64 numberOf(const QColor &colour)
{
    // Only red, green and blue are carried over; the colour's alpha is dropped.
    return ColourNumber::fromRgb(colour.red(), colour.green(), colour.blue());
}

} // namespace

// The window keeps a reference to the sport, which must outlive it. All controls are built before
// the template is loaded, because loading writes into them. If loading throws, the message is
// shown and m_loaded stays false, which keeps showEvent() from opening the preview.
frmWorkout::frmWorkout(SportClass &sport, WorkoutClass *passedWorkout, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      m_sport(sport)
{
    setObjectName(QStringLiteral("frmWorkout"));
    setWindowTitle(QStringLiteral("Report Template"));
    // The zoom belongs to the preview class, not to one window, so each new designer sets it back
    // to 30. togglePreview() reads it for the first drawing.
    frmCardPreview::CardPreviewZoom() = 30;
    buildWindow();
    try {
        loadTemplate(passedWorkout);
        m_loaded = true;
    } catch (const std::exception &) {
        // The window stays open with what was set up before the error.
        prompter().question(QCoreApplication::applicationName(),
                            QStringLiteral("Error in frmWorkout_Load"), Prompter::Buttons::Ok,
                            Prompter::Icon::None, Prompter::Ok);
    }
    ReturnPressesOnlyTheDefault(*this);
}

void frmWorkout::loadTemplate(WorkoutClass *passedWorkout)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor if anything below throws. On the normal path it is dismissed
    // and the cursor restored by hand before showSection(), which can bring up the missing font
    // message; leaving the guard active would restore twice.
    auto cursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    // A null workout means a new template for the sport; otherwise the given one is read into the
    // design.
    if (passedWorkout)
        m_design.load(*passedWorkout);
    else
        m_design.loadNew(m_sport);
    setWindowTitle(passedWorkout ? QStringLiteral("Edit Report Template")
                                 : QStringLiteral("New Report Template"));
    m_txtWorkoutName->setText(m_design.WorkoutName);
    fillPaperSizes();
    updateSummaries();
    showTabs();
    cursor.dismiss();
    QGuiApplication::restoreOverrideCursor();
    showSection(1);
    // These flags are cleared last, so that whatever filling the controls may have marked does not
    // count as an edit by the user. Were this done before showSection(), a template just opened
    // could ask to be saved.
    m_columnsChanged = m_rowsChanged = m_marginsChanged = m_spacingChanged = false;
    m_design.DataChanged = false;
}

// The base classes delete the child widgets after the members of this class are gone. A signal
// sent during that time, such as editingFinished, would run a slot on an object that is already
// partly destroyed. Breaking every connection from a descendant to this window here, while it is
// still whole, prevents that.
frmWorkout::~frmWorkout()
{
    // A box that loses the focus while the window is taken down tells nobody.
    for (const QWidget *child : findChildren<QWidget *>())
        disconnect(child, nullptr, this, nullptr);
}

// ---------------------------------------------------------------- building

void frmWorkout::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildTopBand());
    layout->addWidget(buildCardOptions());

    m_tabWorkout = new QTabBar(this);
    m_tabWorkout->setObjectName(QStringLiteral("tabWorkout"));
    m_tabWorkout->setToolTip(QStringLiteral("Right-click to see more options."));
    m_tabWorkout->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tabWorkout->setExpanding(false);
    // One tab per slot is made at once, and showTabs() hides those not in use. Tab index t
    // therefore stands for slot t + 1 throughout, and tabs are hidden rather than removed so that
    // this holds.
    for (int t = 0; t < WorkoutDesign::Slots; ++t)
        m_tabWorkout->addTab(t == 0 ? QStringLiteral("Section 1") : QString());
    layout->addWidget(m_tabWorkout);

    // The ruler over a rich-text section: its track lines up with the card,
    // and its handle sets where the text wraps, in quarter inches.
    m_rulerStrip = new QWidget(this);
    m_rulerStrip->setObjectName(QStringLiteral("rulerStrip"));
    m_sldContents = new QSlider(Qt::Horizontal, m_rulerStrip);
    m_sldContents->setObjectName(QStringLiteral("sldContents"));
    m_sldContents->setTickPosition(QSlider::TicksBelow);
    m_sldContents->setTickInterval(1);
    m_sldContents->setPageStep(4);
    m_rulerStrip->setFixedHeight(m_sldContents->sizeHint().height());
    // The slider is in no layout; placeRuler() sets its geometry whenever this strip or a
    // section's text box moves, changes size or appears.
    m_rulerStrip->installEventFilter(this);
    connect(m_sldContents, &QSlider::valueChanged, this, &frmWorkout::rulerMoved);
    layout->addWidget(m_rulerStrip);

    m_sections = new QStackedWidget(this);
    m_sections->setObjectName(QStringLiteral("sections"));
    // The columnar controls scroll where the window is too low for them.
    m_quickReportView = new QScrollArea(m_sections);
    m_quickReportView->setObjectName(QStringLiteral("vsvQuickReport"));
    m_quickReportView->setFrameShape(QFrame::NoFrame);
    m_quickReportView->setWidgetResizable(true);
    m_quickReport = new QuickReportFrame(m_sport, m_quickReportView);
    m_quickReportView->setWidget(m_quickReport);
    m_sections->addWidget(m_quickReportView);
    // The preview is redrawn for each report of the frame, but the template counts as changed only
    // when the frame says so.
    connect(m_quickReport, &QuickReportFrame::edited, this, [this](bool changed) {
        RefreshPreview();
        if (changed)
            setDataChanged();
    });
    m_emptySection = new QWidget(m_sections);
    m_sections->addWidget(m_emptySection);
    layout->addWidget(m_sections, 1);

    m_fraTags = new QFrame(this);
    m_fraTags->setObjectName(QStringLiteral("fraTags"));
    auto *tags = new QHBoxLayout(m_fraTags);
    tags->setContentsMargins(0, 0, 0, 0);
    // The tag commands; the Insert buttons run the items of the hidden menu "Tokens".
    m_tagCommands = std::make_unique<DesignerTags>(*this);
    auto *mnuTokens = new QMenu(QStringLiteral("Tokens"), this);
    mnuTokens->setObjectName(QStringLiteral("mnuTokens"));
    const std::array<std::pair<const char *, const char *>, 3> tokenItems{{
        {"mnuTokenLog", "Log Token..."},
        {"mnuTokenRanking", "Ranking Token..."},
        {"mnuTokenExtended", "Extended Token..."},
    }};
    const std::array<std::pair<const char *, const char *>, 5> tagButtons{{
        {"cmdInsertLogTag", "Insert Log Tag..."},
        {"cmdInsertRankingTag", "Insert Ranking Tag..."},
        {"cmdInsertSpecialTag", "Insert Special Tag..."},
        {"cmdEditToken", "Edit Tag..."},
        {"cmdDeleteToken", "Delete Tag..."},
    }};
    // The position in the arrays carries meaning: 0 to 2 are cast to DesignerTags::Kind and have a
    // menu item each, 3 edits and 4 deletes. Reordering the entries would join captions to the
    // wrong commands.
    for (int i = 0; i < int(tagButtons.size()); ++i) {
        auto *button =
            new QPushButton(QString::fromLatin1(tagButtons[std::size_t(i)].second), m_fraTags);
        button->setObjectName(QLatin1String(tagButtons[std::size_t(i)].first));
        if (i < 3) {
            QAction *item = mnuTokens->addAction(
                QString::fromLatin1(tokenItems[std::size_t(i)].second), this,
                [this, i] { m_tagCommands->insertTag(DesignerTags::Kind(i)); });
            item->setObjectName(QLatin1String(tokenItems[std::size_t(i)].first));
            // The button triggers the menu item, so both ways run the same single handler.
            connect(button, &QPushButton::clicked, item, &QAction::trigger);
        } else {
            connect(button, &QPushButton::clicked, this, [this, i] {
                if (i == 3)
                    m_tagCommands->editTag();
                else
                    m_tagCommands->deleteTag();
            });
        }
        tags->addWidget(button);
    }
    tags->addStretch();
    layout->addWidget(m_fraTags);
    layout->addWidget(buildButtons());

    m_mnuPages = new QMenu(QStringLiteral("Pages"), this);
    m_mnuPages->setObjectName(QStringLiteral("mnuPages"));
    m_mnuPages->addAction(QStringLiteral("New Section"), this, &frmWorkout::newSection)
        ->setObjectName(QStringLiteral("mnuSectionsNew"));
    m_mnuPages->addAction(QStringLiteral("Delete Section..."), this, &frmWorkout::deleteSection)
        ->setObjectName(QStringLiteral("mnuSectionsDelete"));
    m_mnuPages->addAction(QStringLiteral("Rename..."), this, &frmWorkout::renameSection)
        ->setObjectName(QStringLiteral("mnuSectionsRename"));
    m_mnuPages->addAction(QStringLiteral("Reorder..."), this, &frmWorkout::reorderSections)
        ->setObjectName(QStringLiteral("mnuSectionsReorder"));

    m_mnuSelection = new QMenu(this);
    m_mnuSelection->setObjectName(QStringLiteral("mnuSelection"));
    // The grid is looked up on each use, since the menu is built once while the current section,
    // and the grid with it, changes.
    const auto current = [this] { return grid(m_design.CurrentSection); };
    // The top left cell of the copied range is remembered because preparePaste() shifts cell
    // references by the distance from there to the target. The clipboard is read after the grid
    // has filled it, so the saved text is the unshifted one.
    const auto copy = [this, current](bool cut) {
        const GridRange range = current()->selectedRange();
        m_copyFirstRow = range.firstRow;
        m_copyFirstColumn = range.firstColumn;
        cut ? current()->cutSelection() : current()->copySelection();
        m_savedClipboardText = QGuiApplication::clipboard()->text();
    };
    m_mnuSelection->addAction(QStringLiteral("Cut"), this, [copy] { copy(true); });
    m_mnuSelection->addAction(QStringLiteral("Copy"), this, [copy] { copy(false); });
    m_mnuSelection->addAction(QStringLiteral("Paste"), this, [this, current] {
        // preparePaste() may put a text with shifted references on the clipboard. After the paste
        // the original text goes back, so that a second paste elsewhere shifts from the copied
        // cells again and not from the first target.
        if (!preparePaste())
            return;
        current()->pasteAtSelection();
        QGuiApplication::clipboard()->setText(m_savedClipboardText);
    });
    // Rows or columns, by the heading the menu was opened from; nothing from a body cell.
    const auto lines = [this, current](bool insert) {
        GridEditor *g = current();
        // Row 0 is the column headings and column 0 the row headings. A click on a column heading
        // gives row 0 and a column other than 0; the corner, with both 0, falls through to the
        // last branch and does nothing.
        if (m_clickRow == 0 && m_clickColumn != 0)
            insert ? g->insertColumns() : g->deleteColumns();
        else if (m_clickRow != 0 && m_clickColumn == 0)
            insert ? g->insertRows() : g->deleteRows();
        else
            return;
        // Inserting or deleting lines leaves the headings out of step with their positions, so
        // they are labelled anew.
        g->changeContents(GridLooks::relabelHeadings);
    };
    m_mnuSelection->addAction(QStringLiteral("Insert"), this, [lines] { lines(true); });
    m_mnuSelection->addAction(QStringLiteral("Delete"), this, [lines] { lines(false); });
    m_mnuSelection->addAction(QStringLiteral("Clear Contents"), this,
                              [current] { current()->clearContents(); });
    m_mnuColumnWidth = m_mnuSelection->addAction(QStringLiteral("Column Width..."), this,
                                                 [this] { rowColumnSize(true); });
    m_mnuRowHeight = m_mnuSelection->addAction(QStringLiteral("Row Height..."), this,
                                               [this] { rowColumnSize(false); });
    m_mnuHeaderRow = m_mnuSelection->addAction(QStringLiteral("Header Row"), this, [this, current] {
        const GridRange range = current()->selectedRange();
        // The check mark has turned already: it now shows what the rows become.
        const bool header = m_mnuHeaderRow->isChecked();
        current()->changeContents([&](GridContents &g) {
            GridLooks::setHeaderRows(g, range.firstRow, range.lastRow, header);
        });
    });
    m_mnuHeaderRow->setCheckable(true);

    // The comparison stops a needless reload when the tab already matches the shown section. Code
    // that moves or hides tabs itself blocks this signal and calls showSection() on its own.
    connect(m_tabWorkout, &QTabBar::currentChanged, this, [this](int tab) {
        if (tab >= 0 && tab + 1 != m_design.CurrentSection)
            showSection(tab + 1);
    });
    connect(m_tabWorkout, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The current section is stored and loaded again before the menu opens, so its commands
        // start from what the editors hold.
        showSection(m_design.CurrentSection);
        m_mnuPages->popup(m_tabWorkout->mapToGlobal(at));
    });
}

QWidget *frmWorkout::buildTopBand()
{
    auto *band = new QWidget(this);
    auto *grid = new QGridLayout(band);
    grid->setContentsMargins(0, 0, 0, 0);

    m_txtWorkoutName = new QLineEdit(band);
    m_txtWorkoutName->setObjectName(QStringLiteral("txtWorkoutName"));
    auto *nameLabel = new QLabel(QStringLiteral("Template Name"), band);
    nameLabel->setBuddy(m_txtWorkoutName);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_txtWorkoutName, 0, 1);
    // textEdited comes from typing and not from setText(), so loading a template into the box does
    // not mark it as changed.
    connect(m_txtWorkoutName, &QLineEdit::textEdited, this, [this] { setDataChanged(); });
    m_txtWorkoutName->installEventFilter(this);

    m_cboPaperSize = new QComboBox(band);
    m_cboPaperSize->setObjectName(QStringLiteral("cboPaperSize"));
    auto *paperLabel = new QLabel(QStringLiteral("Sheet Size"), band);
    paperLabel->setBuddy(m_cboPaperSize);
    grid->addWidget(paperLabel, 0, 2);
    grid->addWidget(m_cboPaperSize, 0, 3);
    connect(m_cboPaperSize, &QComboBox::activated, this, &frmWorkout::choosePaper);

    m_optPortrait = new QRadioButton(QStringLiteral("Portrait"), band);
    m_optPortrait->setObjectName(QStringLiteral("optPortrait"));
    m_optLandscape = new QRadioButton(QStringLiteral("Landscape"), band);
    m_optLandscape->setObjectName(QStringLiteral("optLandscape"));
    auto *orientation = new QHBoxLayout;
    orientation->addWidget(m_optPortrait);
    orientation->addWidget(m_optLandscape);
    grid->addLayout(orientation, 0, 4);
    connect(m_optPortrait, &QRadioButton::clicked, this, [this] { chooseOrientation(0); });
    connect(m_optLandscape, &QRadioButton::clicked, this, [this] { chooseOrientation(1); });

    // A summary of the sort keys or the selection, and the button of its dialog.
    const auto summaryRow = [this, band, grid](int row, const char *box, const char *button,
                                               const QString &caption, void (frmWorkout::*open)(),
                                               QPlainTextEdit *&summary) {
        summary = new QPlainTextEdit(band);
        summary->setObjectName(QLatin1String(box));
        summary->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        summary->setTabChangesFocus(true);
        // Room for two lines of text plus the frame on both sides and 8 pixels of margin; longer
        // summaries scroll.
        summary->setFixedHeight(summary->fontMetrics().lineSpacing() * 2 +
                                2 * summary->frameWidth() + 8);
        auto *opener = new QPushButton(caption, band);
        opener->setObjectName(QLatin1String(button));
        grid->addWidget(summary, row, 0, 1, 2);
        grid->addWidget(opener, row, 2, Qt::AlignTop);
        connect(opener, &QPushButton::clicked, this, open);
        return opener;
    };
    summaryRow(1, "txtSortBy", "cmdSortCardsBy", QStringLiteral("Sort Athletes By..."),
               &frmWorkout::sortAthletes, m_txtSortSummary)
        ->setToolTip(QStringLiteral(
            "Sets the data items that will be used to sort the athletes on this report"));
    // Nothing reads the sort summary back: it takes no typing.
    m_txtSortSummary->setReadOnly(true);
    summaryRow(2, "txtSelectAthletes", "cmdSelectAthletes", QStringLiteral("Select Athletes..."),
               &frmWorkout::selectAthletes, m_txtSelectionSummary);
    grid->setColumnStretch(1, 1);
    return band;
}

QWidget *frmWorkout::buildCardOptions()
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fraCardOptions"));
    auto *outer = new QVBoxLayout(frame);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    outer->addLayout(row);

    // Section style.
    auto *styles = new QGroupBox(QStringLiteral("Section Style"), frame);
    auto *styleColumn = new QVBoxLayout(styles);
    m_styles = new QButtonGroup(this);
    const std::array<std::tuple<const char *, const char *, const char *, int>, 3> options{{
        {"optQuickReportStyle", "Columnar Report", "Selects tools for creating a columnar report",
         PageClass::Columnar},
        {"optTextStyle", "Workout Card (basic)",
         "Selects word processor-style formatting tools for designing a report",
         PageClass::RichText},
        {"optGridStyle", "Workout Card (advanced)",
         "Selects spreadsheet-style formatting tools for designing a report", PageClass::Grid},
    }};
    for (const auto &[name, caption, tip, code] : options) {
        auto *option = new QRadioButton(QString::fromLatin1(caption), styles);
        option->setObjectName(QLatin1String(name));
        option->setToolTip(QString::fromLatin1(tip));
        // Each option's id is the section's style code. loadControls() finds the option by that
        // code and idClicked passes it straight to chooseStyle().
        m_styles->addButton(option, code);
        styleColumn->addWidget(option);
    }
    connect(m_styles, &QButtonGroup::idClicked, this, &frmWorkout::chooseStyle);
    row->addWidget(styles);

    // Card layout.
    m_cardLayout = new QGroupBox(QStringLiteral("Cards"), frame);
    auto *cards = new QGridLayout(m_cardLayout);
    m_cboPageSize = new QComboBox(m_cardLayout);
    m_cboPageSize->setObjectName(QStringLiteral("cboPageSize"));
    m_cboPageSize->addItems(SheetSettings::cardSizes());
    // loadControls(), chooseCardSize() and autoSize() can append sizes after this entry, so it is
    // recognised by its text and not by its place in the list.
    m_cboPageSize->addItem(QStringLiteral("Custom"));
    m_cmdAutoSize = new QPushButton(QStringLiteral("Auto Size"), m_cardLayout);
    m_cmdAutoSize->setObjectName(QStringLiteral("cmdAutoSize"));
    m_cmdAutoSize->setToolTip(QStringLiteral("Set the card size automatically, based on current "
                                             "settings for margins, number of cards, and card "
                                             "spacing"));
    cards->addWidget(new QLabel(QStringLiteral("Card Size (W x H)"), m_cardLayout), 0, 0);
    cards->addWidget(m_cboPageSize, 0, 1);
    cards->addWidget(m_cmdAutoSize, 0, 2);
    m_txtColumnsPerSheet = numberBox("txtColumnsPerSheet", m_cardLayout);
    m_txtRowsPerSheet = numberBox("txtRowsPerSheet", m_cardLayout);
    m_txtHorizontalSpace = numberBox("txtHorizontalSpace", m_cardLayout);
    m_txtVerticalSpace = numberBox("txtVerticalSpace", m_cardLayout);
    auto *across = new QLabel(QStringLiteral("Cards across each page"), m_cardLayout);
    across->setToolTip(
        QStringLiteral("Number of athletes (cards) displayed horizontally on each page."));
    auto *down = new QLabel(QStringLiteral("Cards down each page"), m_cardLayout);
    down->setToolTip(
        QStringLiteral("Number of athletes (cards) displayed vertically on each page."));
    auto *acrossSpace = new QLabel(QStringLiteral("Inches between each"), m_cardLayout);
    acrossSpace->setToolTip(QStringLiteral("Horizontal distance between each card."));
    auto *downSpace = new QLabel(QStringLiteral("Inches between each"), m_cardLayout);
    downSpace->setToolTip(QStringLiteral("Vertical distance between each card."));
    cards->addWidget(across, 1, 0);
    cards->addWidget(m_txtColumnsPerSheet, 1, 1);
    cards->addWidget(acrossSpace, 1, 2);
    cards->addWidget(m_txtHorizontalSpace, 1, 3);
    cards->addWidget(down, 2, 0);
    cards->addWidget(m_txtRowsPerSheet, 2, 1);
    cards->addWidget(downSpace, 2, 2);
    cards->addWidget(m_txtVerticalSpace, 2, 3);
    m_chkCardBorders = new QCheckBox(QStringLiteral("Draw border around each card?"), m_cardLayout);
    m_chkCardBorders->setObjectName(QStringLiteral("chkCardBorders"));
    m_chkCardBorders->setToolTip(
        QStringLiteral("If checked, a border will be drawn around each individual card."));
    cards->addWidget(m_chkCardBorders, 3, 0, 1, 4);
    // Kept hidden: the margins they set are reached through the margin boxes.
    m_cmdCenterHorizontal = new QPushButton(QStringLiteral("Center Cards Horiz."), m_cardLayout);
    m_cmdCenterHorizontal->setObjectName(QStringLiteral("cmdCenterHorizontal"));
    m_cmdCenterHorizontal->setToolTip(
        QStringLiteral("Sets the left and right margins needed to center the cards across the "
                       "sheet, based on the card width and the number of athletes across."));
    m_cmdCenterVertical = new QPushButton(QStringLiteral("Center Cards Vert."), m_cardLayout);
    m_cmdCenterVertical->setObjectName(QStringLiteral("cmdCenterVertical"));
    m_cmdCenterVertical->setToolTip(
        QStringLiteral("Sets the top and bottom margins needed to center the cards across the "
                       "sheet, based on the card height and the number of athletes down."));
    for (QPushButton *centre : {m_cmdCenterHorizontal, m_cmdCenterVertical}) {
        centre->hide();
        connect(centre, &QPushButton::clicked, this,
                [this, centre] { centreCards(centre == m_cmdCenterHorizontal); });
    }
    row->addWidget(m_cardLayout);
    connect(m_cboPageSize, &QComboBox::activated, this, &frmWorkout::chooseCardSize);
    connect(m_cmdAutoSize, &QPushButton::clicked, this, &frmWorkout::autoSize);
    // The clicked signal is sent for a user's click and not for setChecked(), so loadControls()
    // can set the box without marking the template as changed.
    connect(m_chkCardBorders, &QCheckBox::clicked, this, [this](bool checked) {
        m_design.current().DrawBorders = checked;
        RefreshPreview();
        setDataChanged();
    });

    // Margins.
    auto *margins = new QGroupBox(QStringLiteral("Margins"), frame);
    auto *marginGrid = new QGridLayout(margins);
    m_txtMarginLeft = numberBox("txtMarginLeft", margins);
    m_txtMarginRight = numberBox("txtMarginRight", margins);
    m_txtMarginTop = numberBox("txtMarginTop", margins);
    m_txtMarginBottom = numberBox("txtMarginBottom", margins);
    marginGrid->addWidget(new QLabel(QStringLiteral("Left"), margins), 0, 0);
    marginGrid->addWidget(m_txtMarginLeft, 0, 1);
    marginGrid->addWidget(new QLabel(QStringLiteral("Right"), margins), 0, 2);
    marginGrid->addWidget(m_txtMarginRight, 0, 3);
    marginGrid->addWidget(new QLabel(QStringLiteral("Top"), margins), 1, 0);
    marginGrid->addWidget(m_txtMarginTop, 1, 1);
    marginGrid->addWidget(new QLabel(QStringLiteral("Bot."), margins), 1, 2);
    marginGrid->addWidget(m_txtMarginBottom, 1, 3);
    row->addWidget(margins);
    // The boxes work in two stages. Each keystroke goes through numberChanged(), which stores a
    // readable value and raises a flag; leaving the box or pressing Enter goes through
    // numberLeft(), which redraws the preview if the flag is up. This keeps the preview from being
    // drawn at every keystroke.
    for (QLineEdit *box :
         {m_txtMarginLeft, m_txtMarginRight, m_txtMarginTop, m_txtMarginBottom,
          m_txtColumnsPerSheet, m_txtRowsPerSheet, m_txtHorizontalSpace, m_txtVerticalSpace}) {
        connect(box, &QLineEdit::textEdited, this, [this, box] { numberChanged(box); });
        box->installEventFilter(this);
        connect(box, &QLineEdit::editingFinished, this, [this, box] { numberLeft(box); });
    }

    // Text toolbar, alignment and grid tools.
    auto *tools = new QWidget(frame);
    auto *toolRows = new QVBoxLayout(tools);
    toolRows->setContentsMargins(0, 0, 0, 0);
    auto *text = new QHBoxLayout;
    m_cboFontName = new QFontComboBox(tools);
    m_cboFontName->setObjectName(QStringLiteral("cboFontName"));
    m_cboFontSize = new QComboBox(tools);
    m_cboFontSize->setObjectName(QStringLiteral("cboFontSize"));
    for (const int size : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        m_cboFontSize->addItem(QString::number(size));
    m_cboFontSize->setCurrentText(QStringLiteral("10"));
    m_cmdBold = toolButton("cmdBold", QStringLiteral("B"), QStringLiteral("Bold"), true, tools);
    m_cmdItalics =
        toolButton("cmdItalics", QStringLiteral("I"), QStringLiteral("Italic"), true, tools);
    m_cmdUnderline =
        toolButton("cmdUnderline", QStringLiteral("U"), QStringLiteral("Underline"), true, tools);
    m_cmdForeColor =
        toolButton("cmdForeColor", QStringLiteral("A"), QStringLiteral("Font Color"), false, tools);
    QFont boldFont = m_cmdBold->font();
    boldFont.setBold(true);
    m_cmdBold->setFont(boldFont);
    m_cboAlignment = new QComboBox(tools);
    m_cboAlignment->setObjectName(QStringLiteral("cboAlignment"));
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_cboFontName, m_cboFontSize, m_cmdBold, m_cmdItalics,
                                          m_cmdUnderline, m_cmdForeColor, m_cboAlignment})
        text->addWidget(w);
    text->addStretch();
    toolRows->addLayout(text);
    // Each font control passes two edits, one for the rich-text box and one for a grid cell, and
    // applyFont() runs the one that fits the section. The activated signal comes from a user's
    // choice, so followText() and followCell() can set the lists without changing the contents.
    connect(m_cboFontName, &QComboBox::activated, this, [this] {
        const QString name = m_cboFontName->currentText();
        applyFont([&](RichTextBox &box) { box.setSelFontName(name); },
                  [&](GridCell &cell) { cell.fontName = name; });
    });
    connect(m_cboFontSize, &QComboBox::activated, this, [this] {
        const float size = m_cboFontSize->currentText().toFloat();
        applyFont([&](RichTextBox &box) { box.setSelFontSize(size); },
                  [&](GridCell &cell) { cell.fontSize = size; });
    });
    // The button has already turned when clicked is sent, so the argument is the state the
    // selection is to take.
    connect(m_cmdBold, &QToolButton::clicked, this, [this](bool on) {
        applyFont([&](RichTextBox &box) { box.setSelBold(on); },
                  [&](GridCell &cell) { cell.bold = on; });
    });
    connect(m_cmdItalics, &QToolButton::clicked, this, [this](bool on) {
        applyFont([&](RichTextBox &box) { box.setSelItalic(on); },
                  [&](GridCell &cell) { cell.italic = on; });
    });
    connect(m_cmdUnderline, &QToolButton::clicked, this, [this](bool on) {
        applyFont([&](RichTextBox &box) { box.setSelUnderline(on); },
                  [&](GridCell &cell) { cell.underline = on; });
    });
    connect(m_cmdForeColor, &QToolButton::clicked, this, &frmWorkout::chooseForeColour);
    connect(m_cboAlignment, &QComboBox::activated, this, &frmWorkout::chooseAlignment);

    m_gridTools = new QWidget(tools);
    auto *gridRow = new QHBoxLayout(m_gridTools);
    gridRow->setContentsMargins(0, 0, 0, 0);
    m_lblCellAddress = new QLabel(m_gridTools);
    m_lblCellAddress->setObjectName(QStringLiteral("lblCellAddress"));
    m_lblCellAddress->setMinimumWidth(40);
    m_txtCellValue = new CellValueBox(m_gridTools);
    m_txtCellValue->setObjectName(QStringLiteral("txtCellValue"));
    m_cmdBackColor = toolButton("cmdBackColor", QStringLiteral("Fill"),
                                QStringLiteral("Fill Color"), false, m_gridTools);
    m_cmdBorders = toolButton("cmdBorders", QStringLiteral("Borders"), QStringLiteral("Borders"),
                              false, m_gridTools);
    m_cmdGrid = toolButton("cmdGrid", QStringLiteral("Grid"), QStringLiteral("Show/Hide Grid"),
                           true, m_gridTools);
    m_cmdMergeCells = toolButton("cmdMergeCells", QStringLiteral("Merge"),
                                 QStringLiteral("Merge Cells"), true, m_gridTools);
    m_cmdWrapText = toolButton("cmdWrapText", QStringLiteral("Wrap"), QStringLiteral("Wrap Text"),
                               true, m_gridTools);
    m_cmdHideCellContents = toolButton("cmdHideCellContents", QStringLiteral("Hide"),
                                       QStringLiteral("Hide Cell Contents"), true, m_gridTools);
    gridRow->addWidget(m_lblCellAddress);
    gridRow->addWidget(m_txtCellValue, 1);
    for (QToolButton *b : {m_cmdBackColor, m_cmdBorders, m_cmdGrid, m_cmdMergeCells, m_cmdWrapText,
                           m_cmdHideCellContents}) {
        gridRow->addWidget(b);
        // One handler serves all grid buttons and tells them apart by their pointer.
        connect(b, &QToolButton::clicked, this, [this, b] { toggleGridTool(b); });
    }
    toolRows->addWidget(m_gridTools);
    row->addStretch();
    outer->addWidget(tools);

    // Typing here goes straight into the current cell through the model. The cell's change comes
    // back as cellChanged, which connectEditors() ignores while this box has the focus.
    connect(m_txtCellValue, &QLineEdit::textEdited, this, [this](const QString &value) {
        GridEditor *g = grid(m_design.CurrentSection);
        if (g && g->currentIndex().isValid())
            g->model()->setData(g->currentIndex(), value, Qt::EditRole);
    });
    connect(m_txtCellValue, &CellValueBox::Click, this, &frmWorkout::valueBoxClick);
    connect(m_txtCellValue, &CellValueBox::enterPressed, this, &frmWorkout::valueBoxEnter);
    connect(m_txtCellValue, &QLineEdit::editingFinished, this, [this] {
        if (!m_txtCellValue->hasSelectedText())
            RefreshPreview();
    });
    return frame;
}

QWidget *frmWorkout::buildButtons()
{
    auto *row = new QWidget(this);
    auto *buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    const auto button = [row](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, row);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    QPushButton *preview = button("cmdPreview", QStringLiteral("Show/Hide Preview Window"));
    QPushButton *options = button("cmdPrintingOptions", QStringLiteral("Printing Options..."));
    QPushButton *apply = button("cmdSave", QStringLiteral("Apply"));
    QPushButton *ok = button("cmdOK", QStringLiteral("OK"));
    QPushButton *cancel = button("cmdCancel", QStringLiteral("Cancel"));
    buttons->addWidget(preview);
    buttons->addWidget(options);
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(preview, &QPushButton::clicked, this, &frmWorkout::togglePreview);
    connect(options, &QPushButton::clicked, this, &frmWorkout::printingOptions);
    connect(apply, &QPushButton::clicked, this, &frmWorkout::Apply);
    // An unchanged template closes without being written. If Apply() fails the window stays open,
    // so that the user's work is kept. m_closing is set before the preview closes, which lets a
    // reject() that follows pass without asking.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (m_design.DataChanged && !Apply())
            return;
        m_closing = true;
        if (m_preview)
            m_preview->close();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &frmWorkout::reject);
    return row;
}

// ---------------------------------------------------------------- sections

frmWorkout::SectionEditors &frmWorkout::editors(int slot)
{
    // Slots count from 1 and the array from 0. The editors of a slot are built on the first call
    // and kept, so opening a template with several sections creates only those that are shown.
    // richTextBox() and grid() do not build anything and give null until this has run for the
    // slot.
    SectionEditors &e = m_editors[std::size_t(slot - 1)];
    if (e.view)
        return e;
    e.view = new QScrollArea(m_sections);
    e.view->setObjectName(QStringLiteral("vsvNormal%1").arg(slot - 1));
    auto *surface = new QWidget(e.view);
    auto *stack = new QVBoxLayout(surface);
    stack->setContentsMargins(0, 0, 0, 0);
    e.text = new RichTextBox(surface);
    e.text->setObjectName(QStringLiteral("rtbContents%1").arg(slot - 1));
    e.grid = new GridEditor(surface);
    e.grid->setObjectName(QStringLiteral("grdContents%1").arg(slot - 1));
    // The rich-text box is as large as the card; the grid fills the view
    // port and scrolls itself.
    stack->addWidget(e.text, 0, Qt::AlignLeft | Qt::AlignTop);
    stack->addWidget(e.grid, 1);
    e.view->setWidget(surface);
    e.view->setWidgetResizable(true);
    // The surface and the text box are watched because the ruler stands over the text:
    // eventFilter() moves it when either is moved, resized or shown.
    surface->installEventFilter(this);
    e.text->installEventFilter(this);
    m_sections->addWidget(e.view);
    connectEditors(slot);
    return e;
}

void frmWorkout::connectEditors(int slot)
{
    SectionEditors &e = m_editors[std::size_t(slot - 1)];
    RichTextBox *text = e.text;
    GridEditor *g = e.grid;
    // Text set by code while a section is being drawn also sends Change; the flag keeps that from
    // marking the template as changed.
    connect(text, &RichTextBox::Change, this, [this] {
        if (m_updatingControls)
            return;
        RefreshPreview();
        setDataChanged();
    });
    connect(text, &RichTextBox::SelChange, this, &frmWorkout::followText);
    connect(text, &RichTextBox::Click, this, [this, text] { m_tagCommands->textClick(*text); });
    connect(text, &RichTextBox::KeyDown, this,
            [this, text](int &keyCode, int) { m_tagCommands->textKeyDown(*text, keyCode); });
    connect(g, &GridEditor::currentCellMoved, this, &frmWorkout::showCellAddress);
    // The signal counts rows and columns from 1 and the model index from 0, hence the + 1. The
    // focus test matters while the user types in the value box: setting its text then would throw
    // the caret to the end at each key.
    connect(g, &GridEditor::cellChanged, this, [this, g](int row, int column) {
        const QModelIndex current = g->currentIndex();
        if (current.isValid() && current.row() + 1 == row && current.column() + 1 == column &&
            !m_txtCellValue->hasFocus())
            m_txtCellValue->setText(g->contents().cell(row, column).text);
    });
    connect(g, &GridEditor::contentsChanged, this, [this] {
        if (!m_updatingControls)
            setDataChanged();
    });
    // An edit marks the template at once, but the redraw waits for the grid to leave the cell.
    // Several commits in the same cell thus cost one drawing of the preview.
    connect(g, &GridEditor::editCommitted, this, [this] {
        m_previewRefreshPending = true;
        setDataChanged();
    });
    connect(g, &GridEditor::leavingCell, this, [this] {
        if (!m_previewRefreshPending)
            return;
        m_previewRefreshPending = false;
        RefreshPreview();
    });
    connect(g, &GridEditor::gridClicked, this, &frmWorkout::gridClick);
    connect(g, &GridEditor::keyDown, this, &frmWorkout::gridKeyDown);
    connect(g, &GridEditor::keyUp, this, &frmWorkout::gridKeyUp);
    // The cell under the pointer is kept for the menu commands, which run later when the pointer
    // is elsewhere. Button 1 brings the toolbar in line with the cell, and button 2 opens the
    // menu.
    connect(g, &GridEditor::mouseDown, this, [this, g](int button, int, int x, int y) {
        m_clickRow = g->mouseRow();
        m_clickColumn = g->mouseColumn();
        if (button == 1)
            followCell();
        else if (button == 2)
            gridMenu(x, y);
    });
    const auto sizeChanged = [this](int line, int pixels) {
        if (line == 0 || pixels == 0)
            return;
        RefreshPreview();
        setDataChanged();
    };
    connect(g, &GridEditor::rowHeightChanged, this, sizeChanged);
    connect(g, &GridEditor::columnWidthChanged, this, sizeChanged);
}

void frmWorkout::resetEditors()
{
    // Clearing the slot number keeps the columnar frame from being packed into whichever section
    // now has that number. deleteLater() puts off the deletion until control is back in the event
    // loop, so a signal still being delivered does not find its sender gone.
    m_quickReportSlot = 0;
    for (SectionEditors &e : m_editors) {
        if (e.view) {
            m_sections->removeWidget(e.view);
            e.view->deleteLater();
        }
        e = SectionEditors{};
    }
}

// Null until editors() has been called for the slot; callers that can run earlier test for it.
RichTextBox *frmWorkout::richTextBox(int slot) const
{
    return m_editors[std::size_t(slot - 1)].text;
}

GridEditor *frmWorkout::grid(int slot) const
{
    return m_editors[std::size_t(slot - 1)].grid;
}

void frmWorkout::showTabs()
{
    // Hiding the current tab makes the tab bar pick another and report it. Without the blocker
    // that would run showSection() in the middle of this loop, while the tabs are half updated.
    const QSignalBlocker blocker(m_tabWorkout);
    for (int s = 1; s <= WorkoutDesign::Slots; ++s) {
        m_tabWorkout->setTabText(s - 1, m_design.slot(s).Description);
        m_tabWorkout->setTabVisible(s - 1, m_design.slot(s).PageInUse);
    }
    m_tabWorkout->setCurrentIndex(m_design.CurrentSection - 1);
}

void frmWorkout::storeSection(int slot)
{
    SectionEditors &e = m_editors[std::size_t(slot - 1)];
    SectionSlot &s = m_design.slot(slot);
    // Each editor stores only what it was given: the contents of a style the
    // section does not show stay as they were loaded.
    if (e.textLoaded)
        s.SheetContents = e.text->TextRtf();
    if (e.gridLoaded)
        s.GridContents = GridLooks::storedForm(e.grid->contents());
    // One frame serves every columnar section, so it is packed only into the slot that it was last
    // loaded for. The style test leaves the stored report alone once the section has another
    // style, which is why chooseStyle() stores before it changes the style.
    if (m_quickReportSlot == slot && s.CardStyle == PageClass::Columnar)
        s.QuickReportContents = m_quickReport->pack();
}

void frmWorkout::storeCurrentSection()
{
    storeSection(m_design.CurrentSection);
}

// The central step for changing sections. The section being left is stored while CurrentSection
// still points to it; doing it after the switch would write to the wrong slot. Then the settings
// boxes are loaded, and after them the editors, because redrawScreen() reads some of those boxes
// back. Calling it for the section already shown stores and reloads that one.
void frmWorkout::showSection(int slot)
{
    m_loadingSection = true;
    storeCurrentSection();
    m_design.CurrentSection = slot;
    {
        const QSignalBlocker blocker(m_tabWorkout);
        m_tabWorkout->setCurrentIndex(slot - 1);
    }
    loadControls();
    m_loadingSection = false;
    m_updatingControls = true;
    redrawScreen();
    m_updatingControls = false;
    RefreshPreview();
}

void frmWorkout::loadControls()
{
    const SectionSlot &s = m_design.current();
    m_optPortrait->setChecked(s.SheetOrientation == 0);
    m_optLandscape->setChecked(s.SheetOrientation == 1);

    m_settingPaperSize = true;
    // A stored sheet size of 0 is treated as a custom sheet, with its width and height taken as
    // they stand.
    const qint16 code = s.SheetSize == 0 ? qint16(PageClass::CustomSheet) : s.SheetSize;
    if (code == PageClass::CustomSheet) {
        const QString custom = SheetSettings::customText(s.SheetWidth, s.SheetHeight);
        // A custom size is added to the list once and found again by its text afterwards, so
        // returning to the section does not add it a second time.
        if (m_cboPaperSize->findText(custom) < 0)
            m_cboPaperSize->addItem(custom, int(PageClass::CustomSheet));
        m_cboPaperSize->setCurrentIndex(m_cboPaperSize->findText(custom));
    } else if (const int index = m_cboPaperSize->findData(int(code)); index >= 0) {
        m_cboPaperSize->setCurrentIndex(index);
    }
    // Kept so that choosePaper() can go back to this entry when its dialog is cancelled, because
    // the list has already moved to the new entry by then.
    m_previousPaperIndex = m_cboPaperSize->currentIndex();
    m_settingPaperSize = false;

    m_txtColumnsPerSheet->setText(QString::number(s.ColumnsPerSheet));
    m_txtRowsPerSheet->setText(QString::number(s.RowsPerSheet));
    m_chkCardBorders->setChecked(s.DrawBorders);
    if (QAbstractButton *option = m_styles->button(s.CardStyle)) {
        option->setChecked(true);
    } else {
        // An exclusive group does not let its checked button be unchecked, so exclusiveness is
        // lifted for a moment to show a section whose style matches none of the options.
        m_styles->setExclusive(false);
        for (QAbstractButton *b : m_styles->buttons())
            b->setChecked(false);
        m_styles->setExclusive(true);
    }
    m_txtMarginTop->setText(numberText(s.MarginTop));
    m_txtMarginBottom->setText(numberText(s.MarginBottom));
    m_txtMarginLeft->setText(numberText(s.MarginLeft));
    m_txtMarginRight->setText(numberText(s.MarginRight));
    m_txtHorizontalSpace->setText(numberText(s.HorizontalSpace));
    m_txtVerticalSpace->setText(numberText(s.VerticalSpace));

    // Three tries in turn: the plain "width x height" text of a listed size, then the custom text
    // of the same size, and last a new entry with that custom text. The list therefore ends up
    // showing the section's own size, which takeCardSettings() later reads back from it.
    const QString size = SheetSettings::lengthText(s.PageWidth) + QStringLiteral(" x ") +
                         SheetSettings::lengthText(s.PageHeight);
    int index = m_cboPageSize->findText(size);
    if (index < 0) {
        const QString custom = SheetSettings::customText(s.PageWidth, s.PageHeight);
        index = m_cboPageSize->findText(custom);
        if (index < 0) {
            m_cboPageSize->addItem(custom);
            index = m_cboPageSize->count() - 1;
        }
    }
    m_cboPageSize->setCurrentIndex(index);
    m_previousCardSizeIndex = index;
}

// Reads the card settings back from the boxes, so these must already show the current section. A
// count that cannot be read becomes 0, whereas a width or height that cannot be read keeps its
// stored value. Margins and spaces are not read here; numberChanged() stores them as they are
// typed.
void frmWorkout::takeCardSettings()
{
    SectionSlot &s = m_design.current();
    s.ColumnsPerSheet = SheetSettings::readCount(m_txtColumnsPerSheet->text()).value_or(0);
    s.RowsPerSheet = SheetSettings::readCount(m_txtRowsPerSheet->text()).value_or(0);
    s.DrawBorders = m_chkCardBorders->isChecked();
    const SheetSettings::SizeText size = SheetSettings::readSize(m_cboPageSize->currentText());
    if (size.twoParts) {
        s.PageWidth = size.width.value_or(s.PageWidth);
        s.PageHeight = size.height.value_or(s.PageHeight);
    }
}

// Brings the editor and the tools of the section's style into view. Contents are put into a text
// or grid editor the first time only; later calls just show it, so unsaved edits, the caret and
// the selection survive a change of section.
void frmWorkout::redrawScreen()
{
    const int slot = m_design.CurrentSection;
    SectionSlot &s = m_design.current();
    switch (s.CardStyle) {
    case PageClass::RichText: {
        takeCardSettings();
        SectionEditors &e = editors(slot);
        e.grid->hide();
        if (!e.textLoaded) {
            e.text->setTextRtf(s.SheetContents);
            e.textLoaded = true;
        }
        // The box has the size of the card on paper at 96 pixels to the inch: a length of 5 inches
        // from cardLength() gives 5 * 1440 / 15 = 480 pixels.
        e.text->setFixedSize(
            qRound(SheetSettings::cardLength(s.PageWidth) * 1440 / TwipsPerPixel),
            qRound(SheetSettings::cardLength(s.PageHeight) * 1440 / TwipsPerPixel));
        e.text->show();
        m_sections->setCurrentWidget(e.view);
        m_fraTags->show();
        fillAlignments(false);
        m_gridTools->hide();
        m_cardLayout->show();
        {
            // Lowering the maximum can force the slider to a smaller value, which would reach
            // rulerMoved() and narrow the text. The signal is blocked, and followText() then sets
            // the handle from the margin of the box. The scale is in quarter inches: a card 8.5
            // inches wide gives 34 steps.
            const QSignalBlocker blocker(m_sldContents);
            m_sldContents->setMaximum(int(std::nearbyint(double(s.PageWidth) * 4)));
        }
        // The strip must be shown before placeRuler(), which returns at once while it is not
        // visible. On the first load the window itself is still hidden, and the ruler is placed by
        // the show event instead.
        m_rulerStrip->show();
        followText();
        placeRuler();
        break;
    }
    case PageClass::Grid: {
        takeCardSettings();
        SectionEditors &e = editors(slot);
        e.text->hide();
        m_rulerStrip->hide();
        if (!e.gridLoaded) {
            // Drawing is held back so that the grid appears once, after the contents have been
            // loaded and adapted for designing. gridLoaded is set after that, because from then on
            // storeSection() takes the grid as the source of the section's contents.
            e.grid->suspendDrawing();
            e.grid->LoadContents(s.GridContents);
            e.grid->changeContents(GridLooks::designing);
            e.grid->resumeDrawing();
            e.gridLoaded = true;
        }
        e.grid->show();
        m_cmdGrid->setChecked(e.grid->contents().showGridLines);
        m_sections->setCurrentWidget(e.view);
        m_gridTools->show();
        m_fraTags->show();
        m_cardLayout->show();
        fillAlignments(true);
        // A grid without a current cell would leave the address, the value box and the font
        // controls with nothing to show, so it starts at the first cell.
        if (!e.grid->currentIndex().isValid())
            e.grid->setCurrentIndex(e.grid->model()->index(0, 0));
        showCellAddress();
        followCell();
        break;
    }
    case PageClass::Columnar: {
        // A columnar report is a single card that fills the sheet inside its margins. With a sheet
        // 8.5 inches wide and side margins of 0.5 the card is 8.5 - 0.5 - 0.5 = 7.5 inches wide.
        // These values replace the stored counts, card size and border setting, so they do not
        // come back when the section changes to another style.
        s.RowsPerSheet = 1;
        s.ColumnsPerSheet = 1;
        s.PageWidth = s.SheetWidth - s.MarginLeft - s.MarginRight;
        s.PageHeight = s.SheetHeight - s.MarginTop - s.MarginBottom;
        s.DrawBorders = false;
        m_sections->setCurrentWidget(m_quickReportView);
        m_fraTags->hide();
        m_cardLayout->hide();
        m_gridTools->hide();
        m_rulerStrip->hide();
        // The frame is shared, so unlike the other editors it is loaded at each call. The slot is
        // recorded after loading, and storeSection() then knows whose contents the frame holds.
        m_quickReport->load(s.QuickReportContents);
        m_quickReportSlot = slot;
        break;
    }
    default:
        m_sections->setCurrentWidget(m_emptySection);
        break;
    }
}

void frmWorkout::fillAlignments(bool gridSection)
{
    // Emptying and refilling the list changes its current index; the signals of that are held
    // back. Rich text gets the first three entries and a grid gets all nine, in the order of the
    // table.
    const QSignalBlocker blocker(m_cboAlignment);
    m_cboAlignment->clear();
    for (const Alignment &a : Alignments)
        if (gridSection || a.paragraph >= 0)
            m_cboAlignment->addItem(QString::fromLatin1(a.key), int(a.code));
}

void frmWorkout::newSection()
{
    // The shown section is stored first, because showSection() is to move away from it. A result
    // of 0 from addSection() means that no section was added, and everything stays as it was.
    storeCurrentSection();
    const SectionSlot &sheet = m_design.current();
    const int s = m_design.addSection();
    if (s == 0)
        return;
    // The sheet is the template's: a new section keeps its paper and
    // orientation rather than turning the template back to portrait Letter.
    SectionSlot &added = m_design.slot(s);
    added.SheetOrientation = sheet.SheetOrientation;
    added.SheetSize = sheet.SheetSize;
    added.SheetWidth = sheet.SheetWidth;
    added.SheetHeight = sheet.SheetHeight;
    // A deleted section leaves its editors behind in its slot. When the slot is taken again they
    // must go, or the new section would show the old text and store it over its own contents.
    SectionEditors &e = m_editors[std::size_t(s - 1)];
    if (e.view) {
        m_sections->removeWidget(e.view);
        e.view->deleteLater();
        e = SectionEditors{};
    }
    const QSignalBlocker blocker(m_tabWorkout);
    m_tabWorkout->setTabText(s - 1, added.Description);
    m_tabWorkout->setTabVisible(s - 1, true);
    showSection(s);
}

void frmWorkout::deleteSection()
{
    const int s = m_design.CurrentSection;
    // The design decides whether the section may go; on a refusal neither the tab nor the
    // selection changes.
    if (!m_design.deleteSection(s))
        return;
    {
        const QSignalBlocker blocker(m_tabWorkout);
        m_tabWorkout->setTabVisible(s - 1, false);
    }
    // The nearest section in use on the left is taken, and if there is none, the nearest on the
    // right. With sections 1, 2, 3 and 5 in use, deleting 3 leads to 2, and deleting 1 leads to 2
    // as well.
    int next = 0;
    for (int other = s - 1; other >= 1 && next == 0; --other)
        if (m_design.slot(other).PageInUse)
            next = other;
    for (int other = s + 1; other <= WorkoutDesign::Slots && next == 0; ++other)
        if (m_design.slot(other).PageInUse)
            next = other;
    // The deleted section's editors are left as they are: its slot is out of use.
    m_design.CurrentSection = next;
    m_loadingSection = true;
    showSection(next);
}

void frmWorkout::renameSection()
{
    const int s = m_design.CurrentSection;
    frmRenamePage dialog(this);
    dialog.PageName = m_tabWorkout->tabText(s - 1);
    dialog.exec();
    // A cancelled dialog leaves both the tab and the design untouched; otherwise the two are
    // changed together, since the tab text is what the dialog starts from next time.
    if (dialog.CancelClicked)
        return;
    m_tabWorkout->setTabText(s - 1, dialog.PageName);
    m_design.renameSection(s, dialog.PageName);
}

void frmWorkout::reorderSections()
{
    frmReorderPages dialog(this);
    for (int s = 1; s <= WorkoutDesign::Slots; ++s) {
        dialog.PageDescription[std::size_t(s - 1)] = m_design.slot(s).Description;
        dialog.PageInUse[std::size_t(s - 1)] = m_design.slot(s).PageInUse;
    }
    dialog.exec();
    if (dialog.CancelClicked)
        return;
    // The order matters. Edits are stored first so that they travel with their section, then the
    // design moves the slots, and then the editors are thrown away because they still hold the
    // contents of the old order. With no editor loaded, the storing at the start of showSection()
    // writes nothing over the moved contents.
    storeCurrentSection();
    m_design.reorder(dialog.FromPages);
    // The editors follow their slots' contents afresh.
    resetEditors();
    // The slot shown before may be empty after the move, in which case the first slot in use is
    // taken.
    if (!m_design.current().PageInUse)
        for (int s = 1; s <= WorkoutDesign::Slots; ++s)
            if (m_design.slot(s).PageInUse) {
                m_design.CurrentSection = s;
                break;
            }
    showTabs();
    showSection(m_design.CurrentSection);
}

// ---------------------------------------------------------------- settings

void frmWorkout::fillPaperSizes()
{
    m_cboPaperSize->clear();
    // Each entry carries its paper code as item data. choosePaper() reads it from there, and
    // loadControls() finds an entry by it.
    for (const SheetSettings::PaperEntry &paper : SheetSettings::papers())
        m_cboPaperSize->addItem(paper.entry(), int(paper.code));
    const SectionSlot &s = m_design.slot(1);
    if (s.SheetSize == PageClass::CustomSheet)
        m_cboPaperSize->addItem(SheetSettings::customText(s.SheetWidth, s.SheetHeight),
                                int(PageClass::CustomSheet));
}

void frmWorkout::choosePaper(int index)
{
    if (m_settingPaperSize || index < 0)
        return;
    int code = m_cboPaperSize->itemData(index).toInt();
    SectionSlot &s = m_design.current();
    float width = s.SheetWidth;
    float height = s.SheetHeight;
    // An entry whose code is 0 or custom asks for the size, starting from the present sheet. All
    // other entries take their width and height from the table of papers.
    if (code == 0 || code == PageClass::CustomSheet) {
        code = PageClass::CustomSheet;
        frmCustomPageSize dialog(this);
        dialog.PageWidth = s.SheetWidth;
        dialog.PageHeight = s.SheetHeight;
        dialog.exec();
        if (dialog.CancelClicked) {
            // The list already shows the new entry, so a cancel has to put the old one back.
            // Setting the index by code does not send activated, so this method is not entered
            // again.
            m_cboPaperSize->setCurrentIndex(m_previousPaperIndex);
            return;
        }
        width = dialog.PageWidth;
        height = dialog.PageHeight;
        const QString custom = SheetSettings::customText(width, height);
        m_settingPaperSize = true;
        if (m_cboPaperSize->findText(custom) < 0)
            m_cboPaperSize->addItem(custom, int(PageClass::CustomSheet));
        m_cboPaperSize->setCurrentIndex(m_cboPaperSize->findText(custom));
        m_settingPaperSize = false;
    } else {
        for (const SheetSettings::PaperEntry &paper : SheetSettings::papers())
            if (paper.code == code) {
                width = paper.width;
                height = paper.height;
            }
    }
    m_previousPaperIndex = m_cboPaperSize->currentIndex();
    // The paper goes into the design as a whole and not just into the current slot; the list entry
    // and the remembered index have been settled before this.
    m_design.setPaper(qint16(code), width, height);
    RefreshPreview();
}

void frmWorkout::chooseCardSize(int index)
{
    if (m_loadingSection || index < 0)
        return;
    // This entry stands for a question and not for a size. After the dialog the list is moved to
    // an entry with the chosen size, because redrawScreen() reads the size from the list's text
    // and would otherwise find the word "Custom" there.
    if (m_cboPageSize->itemText(index) == QStringLiteral("Custom")) {
        SectionSlot &s = m_design.current();
        frmCustomPageSize dialog(this);
        dialog.PageWidth = s.PageWidth;
        dialog.PageHeight = s.PageHeight;
        dialog.exec();
        if (dialog.CancelClicked) {
            m_cboPageSize->setCurrentIndex(m_previousCardSizeIndex);
        } else {
            s.PageWidth = dialog.PageWidth;
            s.PageHeight = dialog.PageHeight;
            const QString custom = SheetSettings::customText(s.PageWidth, s.PageHeight);
            if (m_cboPageSize->findText(custom) < 0)
                m_cboPageSize->addItem(custom);
            m_cboPageSize->setCurrentIndex(m_cboPageSize->findText(custom));
        }
    }
    // The remembered entry is one that shows a size, so cancelling the next custom dialog has
    // something to go back to.
    m_previousCardSizeIndex = m_cboPageSize->currentIndex();
    redrawScreen();
    RefreshPreview();
    setDataChanged();
}

void frmWorkout::chooseOrientation(int orientation)
{
    m_design.setOrientation(qint16(orientation));
    RefreshPreview();
}

void frmWorkout::chooseStyle(int style)
{
    // Stored before the style changes: the columnar frame is packed only while the section still
    // has the columnar style, so the reverse order would lose its latest edits.
    storeCurrentSection();
    m_design.current().CardStyle = qint16(style);
    // The flag lets redrawScreen() fill the editors without the resulting signals counting as
    // edits. The change of style itself is reported below in any case.
    if (!m_loadingSection) {
        m_updatingControls = true;
        redrawScreen();
        m_updatingControls = false;
        RefreshPreview();
    }
    setDataChanged();
}

void frmWorkout::autoSize()
{
    const SectionSlot &s = m_design.current();
    QList<int> headingRows;
    GridContents contents;
    // A grid that has been opened holds newer contents than the slot, so it is asked first.
    // Otherwise the stored text is parsed for this calculation alone and no editor is made.
    if (const SectionEditors &e = m_editors[std::size_t(m_design.CurrentSection - 1)]; e.gridLoaded)
        contents = e.grid->contents();
    else
        contents = ReadGridContents(s.GridContents).contents;
    // Only the heights of header rows are gathered. They are in pixels, which is why the twips per
    // pixel go along to headerAllowance().
    for (int row = 1; row < contents.rows - 1; ++row)
        if (GridLooks::isHeaderRow(contents, row))
            headingRows.append(contents.rowHeight(row));
    const SheetSettings::AutoSizeResult size = SheetSettings::autoSize(
        {.orientation = s.SheetOrientation,
         .sheetWidth = s.SheetWidth,
         .sheetHeight = s.SheetHeight,
         .marginTop = s.MarginTop,
         .marginBottom = s.MarginBottom,
         .marginLeft = s.MarginLeft,
         .marginRight = s.MarginRight,
         .horizontalSpace = s.HorizontalSpace,
         .verticalSpace = s.VerticalSpace,
         .columns = s.ColumnsPerSheet,
         .rows = s.RowsPerSheet,
         .headerAllowance = SheetSettings::headerAllowance(headingRows, TwipsPerPixel)});
    // When the settings leave no usable card size the reason is shown, and neither the list nor
    // the section is changed.
    if (!size.refusal.isEmpty()) {
        prompter().information(size.refusalTitle, size.refusal);
        return;
    }
    int found = -1;
    // Entries are compared by the numbers read from their text, so a listed size and a custom one
    // of equal measure both match. The first match wins, and a size found nowhere is added.
    for (int i = 0; i < m_cboPageSize->count() && found < 0; ++i) {
        const SheetSettings::SizeText entry = SheetSettings::readSize(m_cboPageSize->itemText(i));
        if (entry.width && entry.height && *entry.width == size.width &&
            *entry.height == size.height)
            found = i;
    }
    if (found < 0) {
        m_cboPageSize->addItem(SheetSettings::customText(size.width, size.height));
        found = m_cboPageSize->count() - 1;
    }
    m_cboPageSize->setCurrentIndex(found);
    // Choosing an entry by code does not send activated, so the handler is called directly; it
    // stores the size, redraws the section and marks the template.
    chooseCardSize(found);
}

void frmWorkout::centreCards(bool across)
{
    const SectionSlot &s = m_design.current();
    // The sheet's extent across is its width in portrait and its height in landscape.
    const bool portrait = s.SheetOrientation != 1;
    // The sheet's width and height are stored for portrait, so landscape swaps them. On a sheet of
    // 8.5 by 11, centring across uses 8.5 in portrait and 11 in landscape.
    const float margin = across
                             ? SheetSettings::centredMargin(portrait ? s.SheetWidth : s.SheetHeight,
                                                            s.ColumnsPerSheet, s.PageWidth)
                             : SheetSettings::centredMargin(portrait ? s.SheetHeight : s.SheetWidth,
                                                            s.RowsPerSheet, s.PageHeight);
    const std::array<QLineEdit *, 2> boxes = across ? std::array{m_txtMarginLeft, m_txtMarginRight}
                                                    : std::array{m_txtMarginTop, m_txtMarginBottom};
    for (QLineEdit *box : boxes) {
        box->setText(numberText(margin));
        // setText() does not send textEdited, so the new margin is passed on by hand. Both boxes
        // get the same margin, which is what puts the cards in the middle.
        numberChanged(box);
    }
    RefreshPreview();
}

// Takes a value over while it is being typed. Text that is not yet a number, such as an emptied
// box, returns early: the stored value stays, no flag is raised and the box keeps what was typed.
void frmWorkout::numberChanged(QLineEdit *box)
{
    SectionSlot &s = m_design.current();
    const QString text = box->text();
    if (box == m_txtColumnsPerSheet || box == m_txtRowsPerSheet) {
        const std::optional<qint16> count = SheetSettings::readCount(text);
        if (!count)
            return;
        (box == m_txtColumnsPerSheet ? s.ColumnsPerSheet : s.RowsPerSheet) = *count;
        (box == m_txtColumnsPerSheet ? m_columnsChanged : m_rowsChanged) = true;
    } else {
        const std::optional<float> value = SheetSettings::readNumber(text);
        if (!value)
            return;
        if (box == m_txtMarginTop)
            s.MarginTop = *value;
        else if (box == m_txtMarginBottom)
            s.MarginBottom = *value;
        else if (box == m_txtMarginLeft)
            s.MarginLeft = *value;
        else if (box == m_txtMarginRight)
            s.MarginRight = *value;
        else if (box == m_txtHorizontalSpace)
            s.HorizontalSpace = *value;
        else
            s.VerticalSpace = *value;
        // One flag serves the four margins and one the two spaces, while the counts of columns and
        // rows have a flag each. numberLeft() must pick its flag by the same grouping, or an edit
        // would go without a redraw.
        const bool spacing = box == m_txtHorizontalSpace || box == m_txtVerticalSpace;
        (spacing ? m_spacingChanged : m_marginsChanged) = true;
    }
    setDataChanged();
}

void frmWorkout::numberLeft(QLineEdit *box)
{
    bool *flag = &m_marginsChanged;
    if (box == m_txtColumnsPerSheet)
        flag = &m_columnsChanged;
    else if (box == m_txtRowsPerSheet)
        flag = &m_rowsChanged;
    else if (box == m_txtHorizontalSpace || box == m_txtVerticalSpace)
        flag = &m_spacingChanged;
    // editingFinished also comes when the user just passes through a box. Without an edit since
    // the last redraw there is nothing to do.
    if (!*flag)
        return;
    if (box == m_txtMarginLeft || box == m_txtMarginRight) {
        SectionSlot &s = m_design.current();
        // New side margins change the width left for the cards, which is shared out among the
        // columns: a sheet of 8.5 with margins of 0.5 and three columns gives (8.5 - 0.5 - 0.5) /
        // 3 = 2.5. The test avoids dividing by zero when no column count is set.
        if (s.ColumnsPerSheet > 0)
            s.PageWidth = (s.SheetWidth - s.MarginLeft - s.MarginRight) / float(s.ColumnsPerSheet);
    }
    RefreshPreview();
    *flag = false;
}

void frmWorkout::printingOptions()
{
    // The reference stays bound to the current section, from which the dialog is filled and to
    // which its results go back. Paper and orientation go through the design instead, since they
    // belong to the whole template. A cancel returns before anything is written.
    SectionSlot &s = m_design.current();
    frmPrintingOptions dialog(this);
    dialog.WorkoutName = m_txtWorkoutName->text();
    dialog.SheetOrientation = s.SheetOrientation;
    dialog.SheetSize = s.SheetSize;
    dialog.SheetWidth = s.SheetWidth;
    dialog.SheetHeight = s.SheetHeight;
    dialog.PagesPerSheet = s.PagesPerSheet;
    dialog.RowsPerSheet = s.RowsPerSheet;
    dialog.ColumnsPerSheet = s.ColumnsPerSheet;
    // The dialog keeps this as a number, -1 for drawn and 0 for not; on the way back anything
    // other than 0 counts as drawn.
    dialog.DrawBorders = s.DrawBorders ? -1 : 0;
    dialog.MarginTop = s.MarginTop;
    dialog.MarginBottom = s.MarginBottom;
    dialog.MarginLeft = s.MarginLeft;
    dialog.MarginRight = s.MarginRight;
    dialog.PageWidth = s.PageWidth;
    dialog.PageHeight = s.PageHeight;
    dialog.exec();
    if (dialog.CancelClicked)
        return;
    // A paper the designer's list lacks is a custom sheet of its size, in
    // every section alike.
    qint16 paper = dialog.SheetSize;
    if (paper != PageClass::CustomSheet && m_cboPaperSize->findData(int(paper)) < 0)
        paper = PageClass::CustomSheet;
    m_design.setPaper(paper, dialog.SheetWidth, dialog.SheetHeight);
    m_design.setOrientation(dialog.SheetOrientation);
    s.PagesPerSheet = dialog.PagesPerSheet;
    s.RowsPerSheet = dialog.RowsPerSheet;
    s.ColumnsPerSheet = dialog.ColumnsPerSheet;
    s.DrawBorders = dialog.DrawBorders != 0;
    s.MarginTop = dialog.MarginTop;
    s.MarginBottom = dialog.MarginBottom;
    s.MarginLeft = dialog.MarginLeft;
    s.MarginRight = dialog.MarginRight;
    m_loadingSection = true;
    // The boxes must show the new values before anything else reads them, since takeCardSettings()
    // takes its counts, border and card size from the boxes.
    loadControls();
    m_loadingSection = false;
    RefreshPreview();
}

void frmWorkout::updateSummaries()
{
    m_txtSortSummary->setPlainText(CriteriaSummary::sorting(m_design.Criteria.SortBy));
    m_txtSelectionSummary->setPlainText(CriteriaSummary::selection(m_design.Criteria.Select));
}

void frmWorkout::sortAthletes()
{
    frmSortCardsBy dialog(m_sport, this);
    dialog.SortBy = m_design.Criteria.SortBy;
    dialog.exec();
    if (dialog.Cancelled)
        return;
    // Pressing OK without changing a key does not mark the template as changed. selectAthletes()
    // follows the same rule.
    if (dialog.SortBy != m_design.Criteria.SortBy) {
        m_design.Criteria.SortBy = dialog.SortBy;
        setDataChanged();
    }
    updateSummaries();
}

void frmWorkout::selectAthletes()
{
    frmSelectAthletes dialog(m_sport, this);
    dialog.Select = m_design.Criteria.Select;
    dialog.exec();
    if (dialog.Cancelled)
        return;
    if (dialog.Select != m_design.Criteria.Select) {
        m_design.Criteria.Select = dialog.Select;
        setDataChanged();
    }
    updateSummaries();
}

// ---------------------------------------------------------------- formatting

void frmWorkout::applyFont(const std::function<void(RichTextBox &)> &text,
                           const std::function<void(GridCell &)> &cell)
{
    // Exactly one of the two edits runs: the text edit in a rich-text section and the cell edit in
    // any other. While the toolbar is being brought in line with a selection nothing is applied,
    // since the controls then follow the contents and not the reverse.
    if (m_updatingControls)
        return;
    SectionEditors &e = editors(m_design.CurrentSection);
    if (m_design.current().CardStyle == PageClass::RichText)
        text(*e.text);
    else
        e.grid->formatSelection(cell);
    RefreshPreview();
    setDataChanged();
}

void frmWorkout::chooseForeColour()
{
    SectionEditors &e = editors(m_design.CurrentSection);
    const bool richText = m_design.current().CardStyle == PageClass::RichText;
    // The dialog starts from the first cell of the selection in a grid, or from the selected
    // text's colour. If the text has no single colour, SelColor() gives nothing and the colour
    // last put on the button serves instead.
    QColor start = m_cmdForeColor->palette().color(QPalette::ButtonText);
    if (!richText) {
        const GridRange range = e.grid->selectedRange();
        start =
            colourOf(e.grid->contents().cell(range.firstRow, range.firstColumn).textColour, *this);
    } else if (const auto colour = e.text->SelColor()) {
        start = colourOf(*colour, *this);
    }
    const QColor chosen = QColorDialog::getColor(start, this);
    if (!chosen.isValid())
        return; // Cancel changes nothing
    const qint64 number = numberOf(chosen);
    if (richText)
        e.text->setSelColor(number);
    else
        e.grid->formatSelection([number](GridCell &cell) { cell.textColour = number; });
    // The button wears the chosen colour, which also makes it the fallback start for the next
    // call.
    QPalette colours = m_cmdForeColor->palette();
    colours.setColor(QPalette::ButtonText, chosen);
    m_cmdForeColor->setPalette(colours);
    RefreshPreview();
    setDataChanged();
}

void frmWorkout::chooseFillColour()
{
    GridEditor *g = editors(m_design.CurrentSection).grid;
    // The first cell of the selection gives the starting colour, though the chosen one goes to
    // every selected cell. Unlike the font colour this is a grid command alone, so there is no
    // branch for rich text.
    const GridRange range = g->selectedRange();
    const QColor start =
        colourOf(g->contents().cell(range.firstRow, range.firstColumn).fillColour, *this);
    const QColor chosen = QColorDialog::getColor(start, this);
    if (!chosen.isValid())
        return; // Cancel changes nothing
    const qint64 number = numberOf(chosen);
    g->formatSelection([number](GridCell &cell) { cell.fillColour = number; });
    QPalette colours = m_cmdBackColor->palette();
    colours.setColor(QPalette::Button, chosen);
    m_cmdBackColor->setPalette(colours);
    RefreshPreview();
    setDataChanged();
}

void frmWorkout::chooseAlignment(int index)
{
    if (index < 0)
        return;
    // The list index is used directly on the table. In a rich-text section the list offers just
    // the entries whose paragraph value is not -1, so the value passed on is 0, 1 or 2.
    const Alignment &a = Alignments[std::size_t(index)];
    SectionEditors &e = editors(m_design.CurrentSection);
    if (m_design.current().CardStyle == PageClass::RichText)
        e.text->setSelAlignment(a.paragraph);
    else
        e.grid->formatSelection([code = a.code](GridCell &cell) { cell.alignment = code; });
    RefreshPreview();
    setDataChanged();
}

void frmWorkout::toggleGridTool(QToolButton *button)
{
    GridEditor *g = editors(m_design.CurrentSection).grid;
    // Fill and borders open a dialog and do their own redrawing and marking, so they return here;
    // a cancel in either then leaves the template unmarked.
    if (button == m_cmdBackColor)
        return chooseFillColour();
    if (button == m_cmdBorders)
        return borders();
    if (button == m_cmdGrid) {
        const bool on = button->isChecked();
        // The lines are switched for the whole grid and not for the selection, and their colour
        // changes together with the switch.
        g->changeContents([on](GridContents &grid) {
            grid.showGridLines = on;
            grid.gridLineColour = on ? ColourNumber::SystemColourFlag | 16 : 16777215;
        });
    } else {
        if (m_updatingControls)
            return;
        // The button has already turned, so its state is what the cells are to become. For hiding
        // the sense is reversed: a pressed button means contentsShown is false.
        const bool down = button->isChecked();
        if (button == m_cmdMergeCells)
            down ? g->mergeSelection() : g->unmergeSelection();
        else if (button == m_cmdWrapText)
            g->formatSelection([down](GridCell &cell) { cell.wordWrap = down; });
        else
            g->formatSelection([down](GridCell &cell) { cell.contentsShown = !down; });
    }
    RefreshPreview();
    setDataChanged();
}

void frmWorkout::showCellAddress()
{
    GridEditor *g = grid(m_design.CurrentSection);
    if (!g)
        return;
    const QModelIndex current = g->currentIndex();
    // Without a current cell both fields are emptied, so they do not go on showing a cell that is
    // no longer current.
    if (!current.isValid()) {
        m_lblCellAddress->clear();
        m_txtCellValue->clear();
        return;
    }
    // The model counts from 0 and the contents from 1: model row 2 is shown and read as row 3.
    const int row = current.row() + 1;
    const int column = current.column() + 1;
    m_lblCellAddress->setText(GridLooks::columnLetters(column) + QString::number(row));
    m_txtCellValue->setText(g->contents().cell(row, column).text);
}

void frmWorkout::gridClick()
{
    // Records where tag commands are to act: in the cell and not in the value box. The old tag is
    // forgotten first, so a click outside any tag leaves none recorded.
    GridEditor *g = grid(m_design.CurrentSection);
    m_tags.EditingInCell = true;
    m_tags.EditingInValueBox = false;
    m_tags.clearBodies();
    const int caret = g->editorCaret();
    // With the caret below 1 there is no character before it that could belong to a tag, so start
    // and end both become 1 without a search.
    if (caret < 1) {
        m_tags.TagStart = m_tags.TagEnd = 1;
        return;
    }
    const QString text = g->editorText();
    const std::optional<TagAtCaret> tag = FindTagAtCaret(text, caret);
    if (!tag) {
        // Tag positions count from 1 while the caret counts the characters before it. With the
        // caret after four characters and no tag there, start and end are both 5, an empty range
        // at the caret.
        m_tags.TagStart = m_tags.TagEnd = caret + 1;
        return;
    }
    // The whole tag is selected so that it is handled as one piece. The editor counts from 0: a
    // tag starting at position 3 is selected from 2 on.
    g->setEditorSelection(tag->start - 1, tag->length());
    m_tags.record(*tag, text);
    m_tags.TagStart = tag->start;
    m_tags.TagEnd = tag->end();
}

void frmWorkout::valueBoxClick()
{
    m_tags.EditingInValueBox = true;
    m_tags.EditingInCell = false;
    m_tags.clearBodies();
    const QString text = m_txtCellValue->text();
    // The same search as in gridClick(), but on the value box. Here TagStart and TagEnd keep their
    // values; just the tag's contents are recorded and its text selected.
    if (const std::optional<TagAtCaret> tag =
            FindTagAtCaret(text, m_txtCellValue->cursorPosition())) {
        m_txtCellValue->setSelection(tag->start - 1, tag->length());
        m_tags.record(*tag, text);
    }
}

// Enter in the value box ends no line: the grid takes the focus and acts on it.
void frmWorkout::valueBoxEnter()
{
    GridEditor *g = grid(m_design.CurrentSection);
    if (!g)
        return;
    // The focus moves first, so the value box finishes its own editing before the grid sees the
    // key. The two events are then sent directly and handled before this method returns, which is
    // why they can live on the stack.
    g->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(g, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(g, &release);
}

// Where the text of the shown rich-text section wraps; not part of its contents.
void frmWorkout::rulerMoved(int quarterInches)
{
    // The slider counts quarter inches and the box wants twips: position 10 gives 10 * 1440 / 4 =
    // 3600, or 2.5 inches.
    if (RichTextBox *text = richTextBox(m_design.CurrentSection))
        text->setRightMargin(quarterInches * 1440 / 4);
}

// The ruler's handle stands over the card's left edge at 0 and its right edge at the end.
void frmWorkout::placeRuler()
{
    if (m_design.CurrentSection < 1 || !m_rulerStrip->isVisible() ||
        m_design.current().CardStyle != PageClass::RichText)
        return;
    const RichTextBox *text = richTextBox(m_design.CurrentSection);
    if (!text)
        return;
    const int handle =
        m_sldContents->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, m_sldContents);
    // Both positions are measured from this window, and their difference is the card's left edge
    // within the strip, however far the view has scrolled.
    const int left = text->mapTo(this, QPoint()).x() - m_rulerStrip->mapTo(this, QPoint()).x();
    // The handle's centre cannot reach the ends of the slider, so the slider is wider than the
    // card by half a handle on each side. With a card at 20, 480 wide, and a handle of 10, it
    // starts at 15 and is 490 wide, and the centre runs from 20 to 500.
    m_sldContents->setGeometry(left - handle / 2, 0, text->width() + handle,
                               m_rulerStrip->height());
}

bool frmWorkout::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        // The name and settings boxes select their whole text on getting the
        // focus, once a click that gave it has placed the caret.
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        placeRuler();
        break;
    default:
        break;
    }
    // The event is passed on in every case; this filter watches and takes nothing away from the
    // widgets.
    return QDialog::eventFilter(watched, event);
}

void frmWorkout::followText()
{
    const RichTextBox *text = richTextBox(m_design.CurrentSection);
    if (!text)
        return;
    // Brings the toolbar in line with the selected text. The flag is up while the controls are
    // set, since moving the ruler's handle reaches rulerMoved() and the box, whose Change signal
    // must not count as an edit.
    m_updatingControls = true;
    const std::optional<QString> name = text->SelFontName();
    if (name)
        m_cboFontName->setCurrentFont(QFont(*name));
    // The fraction is cut off for display, so 10.5 shows as 10; the text itself is not touched.
    if (const auto size = text->SelFontSize())
        m_cboFontSize->setCurrentText(QString::number(int(*size)));
    // A style the selection mixes leaves its button as it is.
    if (const auto bold = text->SelBold())
        m_cmdBold->setChecked(*bold);
    if (const auto italic = text->SelItalic())
        m_cmdItalics->setChecked(*italic);
    if (const auto underline = text->SelUnderline())
        m_cmdUnderline->setChecked(*underline);
    // Paragraph values 1 and 2 are also the list entries for right and center; any other value
    // shows as left.
    if (const auto alignment = text->SelAlignment())
        m_cboAlignment->setCurrentIndex(*alignment == 1 ? 1 : *alignment == 2 ? 2 : 0);
    // The reverse of rulerMoved(): a margin of 3600 twips is 2.5 inches, so the handle goes to 10.
    // Margins between two steps are rounded to the nearest quarter inch.
    m_sldContents->setValue(int(std::nearbyint(text->RightMargin() / 1440.0 * 4)));
    m_updatingControls = false;
    // Text that names no font of its own is in the box's default font.
    if (name && *name != text->document()->defaultFont().family())
        warnMissingFont(*name);
}

// Tells of a font that is not installed once a font while the window is open:
// a box at every caret move within such text would leave it no way to edit it.
void frmWorkout::warnMissingFont(const QString &name)
{
    // The folded name makes spellings that differ in case count as one font.
    const QString key = name.toCaseFolded();
    if (m_missingFontsShown.contains(key) || FontIsInstalled(name))
        return;
    // Recorded before the message is shown. The message lets other events run, and another caret
    // move meanwhile would otherwise bring up the same message again.
    m_missingFontsShown.insert(key);
    prompter().information(
        QStringLiteral("Missing Font"),
        QStringLiteral("This template is using a font style that is not installed on this "
                       "computer.\r\n\r\nThere are two ways to fix this:\r\n    1. Edit the "
                       "template and change the font to one that is on this computer.\r\n    2. "
                       "Install the font ") +
            name +
            QStringLiteral(" onto this computer.  Many fonts can be found on the Internet."));
}

void frmWorkout::followCell()
{
    GridEditor *g = grid(m_design.CurrentSection);
    const QModelIndex current = g->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row() + 1;
    const int column = current.column() + 1;
    const GridCell cell = g->contents().cell(row, column);
    // The counterpart of followText() for a grid: it reads the current cell and not the whole
    // selection, so a mixed selection shows the look of that one cell.
    m_updatingControls = true;
    m_cboFontName->setCurrentFont(QFont(cell.fontName));
    // The size is rounded to a whole number for the list, so 9.75 shows as 10 while the cell keeps
    // its own value.
    m_cboFontSize->setCurrentText(QString::number(int(std::floor(cell.fontSize + 0.5f))));
    m_cmdBold->setChecked(cell.bold);
    m_cmdItalics->setChecked(cell.italic);
    m_cmdUnderline->setChecked(cell.underline);
    m_cboAlignment->setCurrentIndex(alignmentEntry(cell.alignment));
    // The block is the merged area around the cell. One that spans more than a single row or
    // column shows the merge button pressed, so the next click on it takes the merge apart.
    const GridRange block = GridEdits::blockAt(g->contents(), row, column);
    m_cmdMergeCells->setChecked(block.firstRow != block.lastRow ||
                                block.firstColumn != block.lastColumn);
    m_cmdWrapText->setChecked(cell.wordWrap);
    m_cmdHideCellContents->setChecked(!cell.contentsShown);
    m_updatingControls = false;
}

void frmWorkout::gridMenu(int x, int y)
{
    GridEditor *g = grid(m_design.CurrentSection);
    const GridRange selection = g->selectedRange();
    const bool body = m_clickRow != 0 && m_clickColumn != 0;
    const bool rowHeading = m_clickRow != 0 && m_clickColumn == 0;
    const bool columnHeading = m_clickRow == 0 && m_clickColumn > 0;
    // A negative row or column means that the click hit no cell, and then no menu opens.
    if (m_clickRow < 0 || m_clickColumn < 0)
        return;
    // A right click inside a selection of several cells keeps it, so that the command applies to
    // all of them. A click outside it, or with one cell selected, first moves the selection to the
    // clicked cell: with rows 2 to 4 selected, a click on row 3 keeps them and one on row 7
    // selects that cell.
    if (body && (selection == GridRange{selection.firstRow, selection.firstColumn,
                                        selection.firstRow, selection.firstColumn} ||
                 !selection.contains(m_clickRow, m_clickColumn)))
        g->selectRange({m_clickRow, m_clickColumn, m_clickRow, m_clickColumn});
    if (rowHeading && selection.firstRow == selection.lastRow)
        g->selectRange({m_clickRow, 1, m_clickRow, g->contents().columns - 1});
    if (columnHeading && selection.firstColumn == selection.lastColumn)
        g->selectRange({1, m_clickColumn, g->contents().rows - 1, m_clickColumn});
    m_mnuColumnWidth->setVisible(columnHeading);
    m_mnuRowHeight->setVisible(rowHeading);
    m_mnuHeaderRow->setVisible(rowHeading);
    m_mnuHeaderRow->setChecked(rowHeading && GridLooks::isHeaderRow(g->contents(), m_clickRow));
    m_mnuSelection->popup(g->mapToGlobal(QPoint(x, y)));
}

void frmWorkout::gridKeyDown(int &keyCode, int shift)
{
    GridEditor *g = grid(m_design.CurrentSection);
    // Codes 67, 88 and 86 are the letters C, X and V, and they count here only with shift equal to
    // 2. Copy and cut themselves are left to the grid; this just notes where the copied range
    // begins, as the menu commands do.
    if ((keyCode == 67 || keyCode == 88) && shift == 2) {
        const GridRange range = g->selectedRange();
        m_copyFirstRow = range.firstRow;
        m_copyFirstColumn = range.firstColumn;
    } else if (keyCode == 86 && shift == 2 && !preparePaste()) {
        // The key code is a reference, and setting it to 0 drops the key, so a refused paste does
        // not reach the grid.
        keyCode = 0;
        return;
    }
    // Typing moves the insertion point for tags along with the caret; start and end are equal, so
    // no tag counts as selected.
    m_tags.TagStart = m_tags.TagEnd = g->editorCaret() + 1;
}

void frmWorkout::gridKeyUp(int &keyCode, int shift)
{
    // The grid pastes between key down and key up, so the clipboard gets its original text back
    // here. The menu's Paste does the same right after its call.
    if (keyCode == 86 && shift == 2)
        QGuiApplication::clipboard()->setText(m_savedClipboardText);
}

bool frmWorkout::preparePaste()
{
    GridEditor *g = grid(m_design.CurrentSection);
    // Makes the clipboard ready for a paste at the selection and returns false if the paste must
    // not happen. The original text is saved first, for the caller to restore. Cells copied from
    // row 2 and pasted at row 5 have their references shifted by 5 - 2 = 3 rows; the grid's size
    // goes along as the limit.
    m_savedClipboardText = QGuiApplication::clipboard()->text();
    const GridRange range = g->selectedRange();
    const GridPaste::Result result = GridPaste::shiftReferences(
        m_savedClipboardText, range.firstRow - m_copyFirstRow,
        range.firstColumn - m_copyFirstColumn, g->contents().rows, g->contents().columns);
    if (!result.refusal.isEmpty()) {
        prompter().information(QStringLiteral("Cell Reference Error"), result.refusal);
        return false;
    }
    // The clipboard is rewritten only when a reference has moved, because setting plain text would
    // replace whatever else it holds.
    if (result.text != m_savedClipboardText)
        QGuiApplication::clipboard()->setText(result.text);
    return true;
}

void frmWorkout::rowColumnSize(bool columns)
{
    GridEditor *g = grid(m_design.CurrentSection);
    const GridRange range = g->selectedRange();
    const GridContents &contents = g->contents();
    const int first = columns ? range.firstColumn : range.firstRow;
    const int last = columns ? range.lastColumn : range.lastRow;
    const auto sizeOf = [&](int line) {
        return columns ? contents.columnWidth(line) : contents.rowHeight(line);
    };
    // Stays at the common size of the selected lines or falls to 0 once they differ: 80, 80 and 95
    // give 0, and the dialog then starts with an empty box.
    int start = sizeOf(first);
    for (int line = first + 1; line <= last; ++line)
        if (sizeOf(line) != start)
            start = 0;
    frmRowColSize dialog(this);
    dialog.setWindowTitle(columns ? QStringLiteral("Column Width") : QStringLiteral("Row Height"));
    dialog.setStartingText(start == 0 ? QString() : QString::number(start));
    // Beside the pointer, where the menu was opened.
    dialog.move(QCursor::pos());
    dialog.exec();
    if (dialog.Cancelled)
        return;
    const int pixels = dialog.HeightWidth;
    // The size goes to every line of the range in one change of the contents, so lines that
    // differed before are equal afterwards.
    g->changeContents([&](GridContents &grid) {
        for (int line = first; line <= last; ++line)
            (columns ? grid.columnWidths : grid.rowHeights)[line] = pixels;
    });
}

// All eight edges of the selection take the dialog's styles, changed or not.
void frmWorkout::borders()
{
    GridEditor *g = grid(m_design.CurrentSection);
    const GridRange range = g->selectedRange();
    const QModelIndex current = g->currentIndex();
    // The dialog starts from the borders of the current cell, or from the selection's first cell
    // if there is no current one.
    const GridCell cell = current.isValid()
                              ? g->contents().cell(current.row() + 1, current.column() + 1)
                              : g->contents().cell(range.firstRow, range.firstColumn);
    frmBorders dialog(this);
    dialog.MultiRows = range.lastRow > range.firstRow;
    dialog.MultiColumns = range.lastColumn > range.firstColumn;
    // The grid numbers its edges left, right, top, bottom, inside vertical,
    // inside horizontal, rising and falling diagonal.
    const std::array<int *, 8> edges{&dialog.LeftBorder,     &dialog.RightBorder,
                                     &dialog.TopBorder,      &dialog.BottomBorder,
                                     &dialog.VerticalBorder, &dialog.HorizontalBorder,
                                     &dialog.DiagUpBorder,   &dialog.DiagDownBorder};
    // The pointers let one index serve both the dialog's fields and the cell's array. Their order
    // must stay that of the cell's borders, since the same index goes to setSelectionBorder()
    // below.
    for (std::size_t edge = 0; edge < edges.size(); ++edge)
        *edges[edge] = cell.borders[edge];
    dialog.exec();
    if (dialog.Cancelled)
        return;
    // Eight changes are made one after the other; drawing is held back so that the grid is painted
    // once at the end.
    g->suspendDrawing();
    for (const int edge : {2, 3, 0, 1, 4, 5, 6, 7})
        g->setSelectionBorder(edge, qint8(*edges[std::size_t(edge)]));
    g->resumeDrawing();
    RefreshPreview();
    setDataChanged();
}

// ---------------------------------------------------------------- preview, apply, close

void frmWorkout::RefreshPreview()
{
    // Storing comes before the test, so the design is brought up to date even with the preview
    // closed. Code that reads the slots after an edit can count on that.
    storeCurrentSection();
    if (!m_preview || !m_preview->isVisible())
        return;
    PreviewWorkouts(m_preview->vspCardPreview(), m_design.SectionSlots, m_preview->zoom(),
                    m_design.CurrentSection);
}

void frmWorkout::togglePreview()
{
    if (m_preview && m_preview->isVisible()) {
        m_preview->close();
        return;
    }
    // Each opening asks for a window again and draws into it before showing it. The first drawing
    // uses the zoom shared by the preview class, while RefreshPreview() asks the window for its
    // own.
    m_preview = frmCardPreview::open(this);
    storeCurrentSection();
    PreviewWorkouts(m_preview->vspCardPreview(), m_design.SectionSlots,
                    frmCardPreview::CardPreviewZoom(), m_design.CurrentSection);
    m_preview->show();
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // The frame is measured after the window is shown, since its border is not known before.
        // 500 twips are 500 / 15 = 33 pixels, the distance kept from the top and the right edge of
        // the screen.
        m_preview->move(area.right() - m_preview->frameGeometry().width() - 500 / TwipsPerPixel,
                        area.top() + 500 / TwipsPerPixel);
    }
    m_preview->raise();
}

void frmWorkout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Showing the window again, for instance after it was hidden, does not reopen a preview that
    // the user has closed.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Opened once the designer stands on the screen, so that it opens above
    // it; not on a template that failed to load.
    QTimer::singleShot(0, this, [this] {
        if (m_loaded && !m_preview)
            togglePreview();
    });
}

bool frmWorkout::Apply()
{
    // The name is taken from its box only now; typing in it merely marks the template as changed.
    // The editors are stored as well, so the design is complete before it is written.
    m_design.WorkoutName = m_txtWorkoutName->text();
    storeCurrentSection();
    try {
        m_design.apply();
    } catch (const NumberedError &error) {
        prompter().error(QCoreApplication::applicationName(), ShownText(error));
    } catch (const std::exception &error) {
        prompter().error(QCoreApplication::applicationName(), QString::fromUtf8(error.what()));
    }
    // The result is the design's own report of success and not the absence of an error message. OK
    // and closeQuestion() keep the window open when it is false.
    return m_design.ApplySucceeded;
}

bool frmWorkout::closeQuestion()
{
    // Returns whether the window may close. Yes closes only if saving succeeds, No closes without
    // saving, and Cancel keeps the window open.
    if (!m_design.DataChanged)
        return true;
    const Prompter::Button answer = prompter().question(
        QCoreApplication::applicationName(),
        QStringLiteral("The changes you made have not been saved.\r\n\r\n"
                       "Do you want to save them now?"),
        Prompter::Buttons::YesNoCancel, Prompter::Icon::Question, Prompter::Yes);
    if (answer == Prompter::Yes)
        return Apply();
    return answer == Prompter::No;
}

void frmWorkout::reject()
{
    // Cancel, Esc and the close box all arrive here. Once m_closing is set the question is not
    // asked again, so a second call while the preview is closing passes straight through.
    if (!m_closing && !closeQuestion())
        return;
    m_closing = true;
    if (m_preview)
        m_preview->close();
    QDialog::reject();
}

// Null until the preview has been opened for the first time.
frmCardPreview *frmWorkout::previewWindow() const
{
    return m_preview;
}

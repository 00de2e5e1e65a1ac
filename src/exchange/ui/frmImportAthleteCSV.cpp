/*
 * Shows a CSV file in three linked grids and imports its rows as athletes of a team. load must
 * succeed first: it keeps the parsed rows, guesses a field code for each column and fills the
 * grids. Clicks then change the codes, held beside the header labels, and the omit marks, which
 * live only in the text of the left grid. importNow hands rows, codes and marks to AthleteImport
 * and writes the outcome back as colours and marks. The grids scroll together, so their row
 * heights and column widths have to agree.
 */
#include "exchange/ui/frmImportAthleteCSV.h"

#include "commands/CommandSteps.h"
#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "common/ui/ReturnKey.h"
#include "exchange/AthleteImport.h"
#include "exchange/CsvReader.h"
#include "files/ui/RememberedSize.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString SizeKey = QStringLiteral("ImportCSVWindowSize");
const QColor Imported(128, 255, 128);
const QColor Failed(255, 128, 128);
const QColor BadCell(255, 255, 0);

QTableWidget *grid(const char *name, const QColor &background, QWidget *parent)
{
    // Set up alike for all three grids, since they are laid side by side. Cells can't be edited or
    // selected: a click is only reported, and no selection highlight covers the colours of a
    // result.
    auto *table = new QTableWidget(parent);
    table->setObjectName(QLatin1String(name));
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // Scroll bar values count pixels in this mode, so the same value handed from one grid to its
    // neighbour means the same offset.
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The row height follows the font: a font 16 pixels high gives rows of 24.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    QPalette palette = table->palette();
    palette.setColor(QPalette::Base, background);
    table->setPalette(palette);
    return table;
}

// The width of a cell of the grid that shows the widest of the texts whole,
// with the margins a cell keeps around its text.
int widthFor(const QTableWidget &table, const QStringList &texts)
{
    // Item views keep the focus frame margin and one more pixel on either side of a text. With a
    // margin of 2 that makes 6, and a widest text of 100 pixels gives 100 + 6 + 8 = 114. An empty
    // list gives just the margins and the 8.
    const int margins = 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    const QFontMetrics metrics = table.fontMetrics();
    int widest = 0;
    for (const QString &text : texts)
        widest = qMax(widest, metrics.horizontalAdvance(text));
    return widest + margins + 8;
}

QTableWidgetItem *cell(const QString &text)
{
    return new QTableWidgetItem(text);
}

} // namespace

frmImportAthleteCSV::frmImportAthleteCSV(TeamClass &team, QWidget *parent)
    : QDialog(parent), m_team(team)
{
    setObjectName(QStringLiteral("frmImportAthleteCSV"));
    setWindowTitle(QStringLiteral("Import CSV File"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);

    m_flxTop = grid("flxTop", QColor(192, 192, 255), this);
    m_flxTop->setRowCount(1);
    // Exactly one row and the frame above and below it; the header has no scroll bars and is moved
    // by the data grid's.
    m_flxTop->setFixedHeight(m_flxTop->verticalHeader()->defaultSectionSize() +
                             2 * m_flxTop->frameWidth());
    m_flxTop->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_flxTop->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_flxAthletes = grid("flxAthletes", palette().color(QPalette::Base), this);
    // The bars stay on even when everything fits, because the header row below reserves the width
    // of the vertical one once and for all.
    m_flxAthletes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_flxAthletes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_flxLeft = grid("flxLeft", QColor(255, 255, 128), this);
    m_flxLeft->setColumnCount(1);
    // Measured over all the marks a row may get, not just the omit mark, so a result written after
    // an import fits without resizing.
    m_flxLeft->setColumnWidth(0, widthFor(*m_flxLeft, AthleteImport::RowMarks()));
    m_flxLeft->setFixedWidth(m_flxLeft->columnWidth(0) + 2 * m_flxLeft->frameWidth());
    m_flxLeft->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_flxLeft->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cboFieldName = new QComboBox(this);
    m_cboFieldName->setObjectName(QStringLiteral("cboFieldName"));
    m_cboFieldName->addItems(AthleteImport::FieldListEntries());
    m_cboFieldName->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The list belongs to no layout: it floats over the header, and showFieldList places it on the
    // clicked cell each time.
    m_cboFieldName->hide();
    // The filter lets the window see the list lose its focus, which is when it has to disappear.
    m_cboFieldName->installEventFilter(this);

    auto *cmdImport = new QPushButton(QStringLiteral("Import Now"), this);
    cmdImport->setObjectName(QStringLiteral("cmdImport"));
    auto *cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto *steps = new QVBoxLayout;
    for (const QString &text :
         {QStringLiteral("Here is the data from your CSV file.  To complete the import you will "
                         "need to perform the following steps:"),
          QStringLiteral("1. Specify the contents of each of your columns of data.  Click in the "
                         "blue area to bring up a list of available column names for you to "
                         "choose from."),
          QStringLiteral("2. Mark any rows you don't want to import.  Click in the yellow area "
                         "on the rows that don't contain athletes."),
          QStringLiteral("3. Click the Import Now button to load the athletes into Vantrel.")}) {
        auto *label = new QLabel(text, this);
        label->setWordWrap(true);
        steps->addWidget(label);
    }
    auto *top = new QHBoxLayout;
    top->addLayout(steps, 1);
    top->addWidget(cmdImport, 0, Qt::AlignBottom);

    auto *grids = new QGridLayout;
    grids->addWidget(new QLabel(QStringLiteral("Column names..."), this), 0, 1);
    // The header grid leaves out the width of the data grid's vertical scroll
    // bar: both show the same width of columns, so they scroll as far.
    auto *header = new QHBoxLayout;
    header->addWidget(m_flxTop);
    header->addSpacing(m_flxAthletes->verticalScrollBar()->sizeHint().width());
    grids->addLayout(header, 1, 1);
    grids->addWidget(new QLabel(QStringLiteral("Rows to omit..."), this), 2, 0);
    grids->addWidget(new QLabel(QStringLiteral("Your file contents..."), this), 2, 1);
    grids->addWidget(m_flxLeft, 3, 0);
    grids->addWidget(m_flxAthletes, 3, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grids, 1);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
    RememberedSize::restore(*this, SizeKey, QSize(840, 590));

    // The header has a single row, so only the column matters here, as only the row does for the
    // left grid.
    connect(m_flxTop, &QTableWidget::cellClicked, this,
            [this](int, int column) { showFieldList(column); });
    connect(m_cboFieldName, &QComboBox::activated, this, &frmImportAthleteCSV::fieldChosen);
    connect(m_flxLeft, &QTableWidget::cellClicked, this, [this](int row, int) { toggleMark(row); });
    // Each pair of scroll bars is connected both ways. This does not run in circles, since a
    // scroll bar given the value it already has emits no signal.
    connect(m_flxAthletes->horizontalScrollBar(), &QScrollBar::valueChanged,
            m_flxTop->horizontalScrollBar(), &QScrollBar::setValue);
    // A header cell clicked at the edge scrolls into view: the columns follow.
    connect(m_flxTop->horizontalScrollBar(), &QScrollBar::valueChanged,
            m_flxAthletes->horizontalScrollBar(), &QScrollBar::setValue);
    connect(m_flxAthletes->verticalScrollBar(), &QScrollBar::valueChanged,
            m_flxLeft->verticalScrollBar(), &QScrollBar::setValue);
    connect(m_flxLeft->verticalScrollBar(), &QScrollBar::valueChanged,
            m_flxAthletes->verticalScrollBar(), &QScrollBar::setValue);
    connect(cmdImport, &QPushButton::clicked, this, &frmImportAthleteCSV::importNow);
    // Close accepts the dialog, which goes through done, as does closing it by the title bar; so
    // the size is kept either way.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    ReturnPressesOnlyTheDefault(*this);
}

QString frmImportAthleteCSV::load(const QString &path)
{
    // Both failures return before a member or a grid is touched, so a file that can't be read
    // leaves the window as it was.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The file ") + path + QStringLiteral(" could not be read: ") +
               file.errorString();
    const CsvReader::Contents contents = CsvReader::read(file.readAll());
    if (!contents.error.isEmpty())
        return QStringLiteral("The file ") + path +
               QStringLiteral(" cannot be read as a comma-separated file.\r\n\r\n") +
               contents.error;
    m_rows = contents.rows;
    // The first row decides the number of columns for the whole grid. An empty file gives no
    // columns and no rows, and importNow then does nothing.
    const int columns = m_rows.isEmpty() ? 0 : int(m_rows.first().size());
    m_codes.clear();
    // The counts come before the cells, because a table ignores an item set outside its present
    // size.
    m_flxTop->setColumnCount(columns);
    m_flxAthletes->setColumnCount(columns);
    m_flxAthletes->setRowCount(int(m_rows.size()));
    m_flxLeft->setRowCount(int(m_rows.size()));
    // Becomes true as soon as one cell of the first row is recognised, that is, gives a code other
    // than 0. One such name is enough to take the row for a heading.
    bool recognised = false;
    for (int c = 0; c < columns; ++c) {
        const int code = AthleteImport::RecogniseColumn(m_rows.first().at(c));
        recognised = recognised || code != 0;
        // The codes are appended in column order, so that m_codes[c] belongs to the header cell c;
        // fieldChosen relies on this.
        m_codes.append(code);
        m_flxTop->setItem(0, c, cell(AthleteImport::LabelOf(code)));
    }
    QList<QStringList> texts(columns);
    for (int r = 0; r < m_rows.size(); ++r) {
        for (int c = 0; c < columns; ++c) {
            // A row shorter than the first yields empty texts for its missing cells. Every cell
            // gets an item, which paintRow later uses without a check for null.
            const QString text = m_rows.at(r).value(c);
            m_flxAthletes->setItem(r, c, cell(text));
            texts[c].append(text);
        }
        // A recognised heading line starts out as omitted, so that it isn't imported as an
        // athlete. The user can still click the mark away.
        auto *mark = cell(r == 0 && recognised ? AthleteImport::Omitted : QString());
        mark->setTextAlignment(Qt::AlignCenter);
        m_flxLeft->setItem(r, 0, mark);
    }
    // Each column shows its cells and any label its header may take whole.
    const int labels = widthFor(*m_flxTop, AthleteImport::FieldListEntries());
    for (int c = 0; c < columns; ++c) {
        // Header and data columns get the same width, or they would drift apart while scrolling.
        // If the labels need 120 pixels, a column whose texts need 90 becomes 120 wide and one
        // that needs 200 becomes 200.
        const int width = qMax(labels, widthFor(*m_flxAthletes, texts.at(c)));
        m_flxTop->setColumnWidth(c, width);
        m_flxAthletes->setColumnWidth(c, width);
    }
    return QString();
}

void frmImportAthleteCSV::done(int result)
{
    // Kept before the base class closes the window, while it still has the size the user gave it.
    RememberedSize::keep(*this, SizeKey);
    QDialog::done(result);
}

bool frmImportAthleteCSV::eventFilter(QObject *watched, QEvent *event)
{
    // Opening the drop-down also takes the focus from the combo box. The list is therefore hidden
    // only when its drop-down isn't showing; otherwise it would vanish on the click that opens it.
    if (watched == m_cboFieldName && event->type() == QEvent::FocusOut &&
        !m_cboFieldName->view()->isVisible())
        m_cboFieldName->hide();
    return QDialog::eventFilter(watched, event);
}

void frmImportAthleteCSV::showFieldList(int column)
{
    // Remembered for fieldChosen, which is told the chosen entry but not the column it is for.
    m_fieldColumn = column;
    const QRect cellRect = m_flxTop->visualRect(m_flxTop->model()->index(0, column));
    // The cell's rectangle is relative to the grid's viewport, while the list is a child of the
    // window, so the point has to be converted.
    const QPoint at = m_flxTop->viewport()->mapTo(this, cellRect.topLeft());
    // As wide as its longest entry, and kept inside the window.
    const QSize size(qMax(cellRect.width(), m_cboFieldName->sizeHint().width()),
                     m_cboFieldName->sizeHint().height());
    // In a window 840 wide, a list of 200 for a cell at 700 is moved left to 640. A cell scrolled
    // partly out to the left can't pull the list below 0, and 0 also wins when the list is wider
    // than the window.
    m_cboFieldName->setGeometry(qMax(0, qMin(at.x(), width() - size.width())), at.y(), size.width(),
                                size.height());
    // The current label is looked up so the list opens on it; a label that is not among the
    // entries selects the first. Setting the index from code doesn't emit activated, so nothing is
    // chosen by this.
    const int entry =
        int(AthleteImport::FieldListEntries().indexOf(m_flxTop->item(0, column)->text()));
    m_cboFieldName->setCurrentIndex(qMax(entry, 0));
    m_cboFieldName->show();
    m_cboFieldName->raise();
    // Without the focus there would be no FocusOut, and a list left unused would stay on screen.
    m_cboFieldName->setFocus();
}

void frmImportAthleteCSV::fieldChosen(int entry)
{
    // The column is -1 until a header cell has been clicked. Label and code are changed together
    // from the same entry, as the import uses the code and the user sees the label.
    if (m_fieldColumn >= 0 && m_fieldColumn < m_codes.size()) {
        m_flxTop->item(0, m_fieldColumn)->setText(AthleteImport::FieldListEntries().at(entry));
        m_codes[m_fieldColumn] = AthleteImport::CodeOfEntry(entry);
    }
    m_cboFieldName->hide();
}

void frmImportAthleteCSV::toggleMark(int row)
{
    QTableWidgetItem *mark = m_flxLeft->item(row, 0);
    // Any text counts as a mark: clicking a row that carries a mark from an earlier import clears
    // it, and the next click omits the row.
    mark->setText(mark->text().isEmpty() ? AthleteImport::Omitted : QString());
}

void frmImportAthleteCSV::paintRow(int row, const QColor &colour, int badColumn)
{
    // A badColumn of -1 equals no column, so the whole row takes the one colour.
    for (int c = 0; c < m_flxAthletes->columnCount(); ++c)
        m_flxAthletes->item(row, c)->setBackground(c == badColumn ? BadCell : colour);
}

void frmImportAthleteCSV::importNow()
{
    // Access is checked only when there are rows, so an empty file causes no refusal message.
    if (m_rows.isEmpty() ||
        !CheckAccess(1, false, QStringLiteral("Sorry, you cannot import athletes.")))
        return;
    // Collected from the grid at each press, in row order, so marks written by an earlier run are
    // passed in again together with the user's own.
    QStringList marks;
    for (int r = 0; r < m_flxLeft->rowCount(); ++r)
        marks.append(m_flxLeft->item(r, 0)->text());
    AthleteImport::RunResult run;
    // An error thrown out of the import ends here, before the grids are touched: no row is
    // coloured or marked for that run.
    try {
        run = AthleteImport::ImportRows(m_team, m_rows, m_codes, marks, &Global().progress());
    } catch (const NumberedError &error) {
        CommandSteps::showError(error);
        return;
    }
    {
        // Every changed cell would tell its view on its own, which takes
        // seconds for a roster of thousands; both grids are redrawn once.
        const QSignalBlocker athletes(m_flxAthletes->model());
        const QSignalBlocker marksShown(m_flxLeft->model());
        for (int r = 0; r < run.rows.size(); ++r) {
            const AthleteImport::RowResult &row = run.rows.at(r);
            if (row.status == AthleteImport::RowResult::Status::Imported)
                paintRow(r, Imported, -1);
            else if (row.status == AthleteImport::RowResult::Status::Failed)
                paintRow(r, Failed, row.badColumn);
            // The mark is replaced for every row of the result, whatever its status, while rows
            // that were neither imported nor failed keep their colour.
            m_flxLeft->item(r, 0)->setText(row.mark);
        }
    }
    // The blocked models told their views nothing, so the repaint has to be asked for once the
    // blockers are gone.
    m_flxAthletes->viewport()->update();
    m_flxLeft->viewport()->update();
    // A run that stopped early has its rows painted too; only the kind of message differs.
    if (run.stopped)
        Global().prompter().error(run.title, run.text);
    else
        Global().prompter().information(run.title, run.text);
}

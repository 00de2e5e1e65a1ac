#include "mainwindow/DetailPanes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int px(int twips)
{
    return twips / 15;
}

struct Column
{
    int width; // twips; 0 hides the column
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    const char *header = nullptr;
};

const Qt::Alignment Centred = Qt::AlignCenter;

// A grid whose row 0 carries the headings, without the table's own headers.
QTableWidget *grid(const char *name, const QList<Column> &columns, QWidget *parent)
{
    auto *table = new QTableWidget(1, int(columns.size()), parent);
    table->setObjectName(QLatin1String(name));
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < columns.size(); ++c) {
        const Column &column = columns.at(c);
        if (column.width > 0)
            table->setColumnWidth(c, px(column.width));
        else
            table->setColumnHidden(c, true);
        auto *heading = new QTableWidgetItem(QLatin1String(column.header ? column.header : ""));
        heading->setTextAlignment(column.alignment);
        heading->setBackground(table->palette().button());
        table->setItem(0, c, heading);
    }
    return table;
}

QPushButton *button(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    return b;
}

// The buttons along the bottom of a frame, kept at its right edge.
QHBoxLayout *bottomButtons(const QStringList &texts, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (const QString &text : texts)
        row->addWidget(button(text, parent));
    return row;
}

QLabel *legendLabel(const QString &name, const QString &text, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    if (colour.isValid()) {
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, colour);
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }
    return label;
}

// The colour legend under a log grid: a caption and two coloured boxes.
QHBoxLayout *legend(const char *name, int first, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    const QString base = QLatin1String(name);
    row->addWidget(legendLabel(base + QString::number(first), QStringLiteral("Color Legend"),
                               QColor(), parent));
    row->addWidget(legendLabel(base + QString::number(first + 1),
                               QStringLiteral("   Log data is missing   or flagged for retest"),
                               QColor(255, 128, 128), parent));
    row->addWidget(legendLabel(base + QString::number(first + 2),
                               QStringLiteral("  Log data is flagged  as ignored"),
                               QColor(255, 255, 128), parent));
    row->addStretch();
    return row;
}

QScrollArea *pageView(const char *name, QWidget *parent)
{
    auto *view = new QScrollArea(parent);
    view->setObjectName(QLatin1String(name));
    return view;
}

QWidget *pageControls(const char *name, QWidget *parent)
{
    auto *controls = new QWidget(parent); // without a border
    controls->setObjectName(QLatin1String(name));
    return controls;
}

} // namespace

DetailPanes::DetailPanes(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pctDetail"));
    auto *layout = new QVBoxLayout(this);
    // The shown frame stands at left 30, top 15 and leaves 350 twips at the right.
    layout->setContentsMargins(px(30), px(15), px(350), 0);
    InitializeDetailPanes();
}

QGroupBox *DetailPanes::addFrame(const char *name, const QString &caption)
{
    auto *frame = new QGroupBox(caption, this);
    frame->setObjectName(QLatin1String(name));
    frame->hide();
    static_cast<QVBoxLayout *>(layout())->addWidget(frame);
    m_frames.append(frame);
    return frame;
}

QGroupBox *DetailPanes::frame(const QString &name) const
{
    for (QGroupBox *frame : m_frames) {
        if (frame->objectName() == name)
            return frame;
    }
    return nullptr;
}

void DetailPanes::hideFrames()
{
    for (QGroupBox *frame : m_frames)
        frame->hide();
}

void DetailPanes::InitializeDetailPanes()
{
    const QList<Column> quickView = {{1100}, {1600}};

    QGroupBox *logsRankings = addFrame("fraLogsRankings", QStringLiteral("Logs/Rankings/Teams"));
    auto *box = new QVBoxLayout(logsRankings);
    box->addWidget(grid("flxLogsRankings", {{1100}, {1600}, {1600}, {1600}}, logsRankings));
    box->addLayout(
        bottomButtons({QStringLiteral("New Group..."), QStringLiteral("Delete Selection..."),
                       QStringLiteral("Edit Selection..."), QStringLiteral("Print Groups")},
                      logsRankings));

    QGroupBox *workout = addFrame("fraWorkout", QStringLiteral("Workout"));
    box = new QVBoxLayout(workout);
    box->addWidget(pageView("vsvWorkouts", workout));
    box->addWidget(pageControls("fraWorkoutControls", workout));
    box->addLayout(bottomButtons({QStringLiteral("New..."), QStringLiteral("Delete..."),
                                  QStringLiteral("Edit..."), QStringLiteral("Print")},
                                 workout));

    QGroupBox *athlete = addFrame("fraAthlete", QStringLiteral("Athlete"));
    box = new QVBoxLayout(athlete);
    auto *tabAthlete = new QTabWidget(athlete);
    tabAthlete->setObjectName(QStringLiteral("tabAthlete"));
    auto *logs = new QWidget(tabAthlete);
    auto *logsBox = new QVBoxLayout(logs);
    // The log grid and the graph share the tab.
    logsBox->addWidget(
        grid("flxAthleteLogs",
             {{1500}, {2000}, {2000}, {1000, Centred}, {1000, Centred}, {0}, {0}, {0}}, logs),
        1);
    auto *graph = new QWidget(logs);
    graph->setObjectName(QStringLiteral("grfAthlete"));
    logsBox->addWidget(graph, 1);
    logsBox->addLayout(legend("lblAthleteLegend", 0, logs));
    tabAthlete->addTab(logs, QStringLiteral("Logs"));
    auto *rankings = new QWidget(tabAthlete);
    auto *rankingsBox = new QVBoxLayout(rankings);
    rankingsBox->addWidget(grid(
        "flxAthleteRankings",
        {{2000}, {2500}, {1000, Centred}, {1000, Centred}, {1000, Centred}, {0}, {0}}, rankings));
    rankingsBox->addLayout(legend("lblAthleteLegend", 3, rankings));
    tabAthlete->addTab(rankings, QStringLiteral("Rankings"));
    tabAthlete->addTab(pageView("vsvAthleteCards", tabAthlete), QStringLiteral("Reports"));
    box->addWidget(tabAthlete);
    box->addWidget(pageControls("fraAthleteControls", athlete));

    QGroupBox *logTemplate = addFrame("fraLogTemplate", QStringLiteral("Log Template"));
    new QVBoxLayout(logTemplate);

    QGroupBox *rankingTemplate = addFrame("fraRankingTemplate", QStringLiteral("Ranking Template"));
    box = new QVBoxLayout(rankingTemplate);
    QTableWidget *sources = grid("flxRankings",
                                 {{500, Centred, "Row"},
                                  {550, Centred, "Active"},
                                  {2460, Qt::AlignLeft | Qt::AlignVCenter, "Log"},
                                  {1050, Qt::AlignLeft | Qt::AlignVCenter, "Type"},
                                  {2200, Qt::AlignLeft | Qt::AlignVCenter, "Time Frame"},
                                  {500, Centred, "Use Place"},
                                  {510, Centred, "Rev. Place"}},
                                 rankingTemplate);
    sources->setRowCount(11);
    sources->setRowHeight(0, px(500));
    sources->setWordWrap(true);
    box->addWidget(sources);

    QGroupBox *card = addFrame("fraCard", QStringLiteral("Card"));
    box = new QVBoxLayout(card);
    auto *tabCard = new QTabWidget(card);
    tabCard->setObjectName(QStringLiteral("tabCard"));
    tabCard->addTab(grid("flxCard", quickView, tabCard), QStringLiteral("Grid"));
    tabCard->addTab(pageView("vspCard", tabCard), QStringLiteral("Report"));
    tabCard->addTab(pageView("vsvCards", tabCard), QStringLiteral("Reports"));
    box->addWidget(tabCard);
    box->addWidget(pageControls("fraCardControls", card));

    QGroupBox *quick = addFrame("fraQuickView", QStringLiteral("QuickView"));
    box = new QVBoxLayout(quick);
    box->addWidget(grid("flxQuickView", quickView, quick));
    box->addLayout(legend("lblQuickViewLegend", 0, quick));
}

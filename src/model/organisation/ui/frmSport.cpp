/*
 * Extends NamedObjectDialog with a foldable grid of sixteen dates, eight for the current season
 * and eight for the last. loadOwnValues fills the pickers and notes what they then show,
 * acceptOwnValues copies them back to the season members, and ownValuesChanged compares them with
 * the noted dates. Season index 0 is the current season and 1 the last one throughout.
 */
#include "model/organisation/ui/frmSport.h"

#include "common/Today.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/Sports.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using DateField = QDate SeasonDates::*;
// The order matters in three places. FieldNames must list the same dates in the same order, and
// each begin date must be followed by its end date, with the pairs in the order of RowLabels,
// because the grid position is worked out from the index.
constexpr std::array<DateField, 8> Fields{
    &SeasonDates::SeasonBeginDate,     &SeasonDates::SeasonEndDate,
    &SeasonDates::PreSeasonBeginDate,  &SeasonDates::PreSeasonEndDate,
    &SeasonDates::GameSeasonBeginDate, &SeasonDates::GameSeasonEndDate,
    &SeasonDates::OffSeasonBeginDate,  &SeasonDates::OffSeasonEndDate};
const char *const FieldNames[] = {"SeasonBeginDate",    "SeasonEndDate",       "PreSeasonBeginDate",
                                  "PreSeasonEndDate",   "GameSeasonBeginDate", "GameSeasonEndDate",
                                  "OffSeasonBeginDate", "OffSeasonEndDate"};
const char *const SeasonNames[] = {"This", "Last"};
const char *const RowLabels[] = {"Season (12 mo.)", "Pre Season", "Game Season", "Off Season"};

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    return label;
}

} // namespace

frmSport::frmSport(QWidget *parent)
    : NamedObjectDialog({QStringLiteral("Sport"), QStringLiteral("Sport Name"),
                         QStringLiteral("New Sport"), QStringLiteral("Edit Sport")},
                        parent)
{
    setObjectName(QStringLiteral("frmSport"));
    m_cmdSeasons = new QPushButton(this);
    m_cmdSeasons->setObjectName(QStringLiteral("cmdSeasons"));
    auto *seasonsRow = new QHBoxLayout;
    seasonsRow->addStretch();
    seasonsRow->addWidget(m_cmdSeasons);
    extraArea()->addLayout(seasonsRow);

    m_frame = new QGroupBox(QStringLiteral("Season Dates (optional)"), this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(m_frame);
    grid->addWidget(heading(QStringLiteral("Current Season"), m_frame), 0, 1, 1, 2);
    grid->addWidget(heading(QStringLiteral("Last Season"), m_frame), 0, 3, 1, 2);
    for (int column = 0; column < 4; ++column)
        grid->addWidget(
            heading(column % 2 == 0 ? QStringLiteral("Start Date") : QStringLiteral("End Date"),
                    m_frame),
            1, column + 1);
    for (int row = 0; row < 4; ++row)
        grid->addWidget(new QLabel(QLatin1StringView(RowLabels[row]), m_frame), row + 2, 0);
    for (int season = 0; season < 2; ++season) {
        for (int field = 0; field < 8; ++field) {
            auto *picker = new QDateEdit(m_frame);
            picker->setObjectName(QStringLiteral("dtp") + QLatin1StringView(SeasonNames[season]) +
                                  QLatin1StringView(FieldNames[field]));
            picker->setCalendarPopup(true);
            picker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
            // Half the field index picks the row and its remainder picks start or end. The last
            // season's GameSeasonEndDate, season 1 and field 5, lands in row 5 / 2 + 2 = 4 and
            // column 1 * 2 + 1 + 1 = 4, under Last Season, End Date.
            grid->addWidget(picker, field / 2 + 2, season * 2 + field % 2 + 1);
            // setDate emits dateChanged too, so m_filling keeps the dates set by loadOwnValues
            // from counting as the user's changes.
            connect(picker, &QDateEdit::dateChanged, this, [this] {
                if (!m_filling)
                    m_seasonsChanged = true;
            });
            m_pickers[std::size_t(season)][std::size_t(field)] = picker;
        }
    }
    extraArea()->addWidget(m_frame);
    connect(m_cmdSeasons, &QPushButton::clicked, this,
            [this] { showSeasons(!m_frame->isVisible()); });
    showSeasons(false);
}

// Names are looked up only within the dialog's program, so without a program every name counts as
// free and gives 0.
int frmSport::idOfNamed(const QString &name) const
{
    const SportClass *found = m_program ? m_program->Sports().Find(name) : nullptr;
    return found ? found->ID : 0;
}

void frmSport::showSeasons(bool shown)
{
    m_frame->setVisible(shown);
    m_cmdSeasons->setText(shown ? QStringLiteral("<< Hide Seasons")
                                : QStringLiteral("Show Seasons >>"));
}

SeasonDates frmSport::pickedDates(int season) const
{
    SeasonDates dates;
    for (std::size_t field = 0; field < Fields.size(); ++field)
        dates.*Fields[field] = m_pickers[std::size_t(season)][field]->date();
    return dates;
}

void frmSport::setPickedDates(int season, const SeasonDates &dates)
{
    for (std::size_t field = 0; field < Fields.size(); ++field)
        m_pickers[std::size_t(season)][field]->setDate(dates.*Fields[field]);
}

void frmSport::loadOwnValues()
{
    m_seasonsChanged = false;
    m_filling = true;
    // Today() is read once, so all the pickers of a new sport start on the same day.
    const SeasonDates today = SeasonDates::allOn(Today());
    setPickedDates(0, KeyID() != 0 ? m_thisSeason : today);
    setPickedDates(1, KeyID() != 0 ? m_lastSeason : today);
    m_filling = false;
    // The dates are read back from the pickers instead of copied from the members, because a
    // QDateEdit ignores an invalid date and keeps what it showed. Comparing with the members could
    // then report a change nobody made.
    m_loadedThis = pickedDates(0);
    m_loadedLast = pickedDates(1);
    showSeasons(false);
}

void frmSport::acceptOwnValues()
{
    m_thisSeason = pickedDates(0);
    m_lastSeason = pickedDates(1);
}

// This compares values, so a date changed and then set back counts as unchanged, although
// m_seasonsChanged stays true.
bool frmSport::ownValuesChanged() const
{
    return pickedDates(0) != m_loadedThis || pickedDates(1) != m_loadedLast;
}

// Plain Esc folds or unfolds the seasons. Returning early matters, as QDialog would otherwise take
// the key as a cancel; Esc with a modifier still goes to the base class.
void frmSport::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_cmdSeasons->click();
        return;
    }
    NamedObjectDialog::keyPressEvent(event);
}

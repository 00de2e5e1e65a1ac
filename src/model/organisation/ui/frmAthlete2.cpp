/*
 * Takes an athlete's details and contact data from one form and stores them through AthleteEntry,
 * as a new member of a team or as changes to an existing athlete. load() runs at the first show,
 * so athlete and team must be set before it. gather() checks the boxes and builds the data, save()
 * stores it, and step(), ok() and reject() lead to save() when there are unsaved changes. Unsaved
 * means that stateText() differs from the text remembered after the last load, step or save. The
 * height and weight boxes and their scroll bars update each other through signals.
 */
#include "model/organisation/ui/frmAthlete2.h"
#include "common/NodeKey.h"
#include "common/Today.h"

#include "common/DecimalText.h"
#include "common/GlobalState.h"
#include "common/Height.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "common/ShortDate.h"
#include "common/ToldError.h"
#include "common/ui/ClickArea.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/ReturnKey.h"
#include "common/ui/UnsavedChangesQuestion.h"
#include "model/organisation/AthleteEntry.h"
#include "model/organisation/AthleteTestFill.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/Positions.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/organisation/ui/frmCheckName.h"
#include "model/organisation/ui/frmPositions.h"
#include "model/rankings/formula/GradeTable.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Starting values of a new athlete. The height is in inches: 66 is 5 feet 6.
constexpr double DefaultWeight = 150;
constexpr float DefaultHeight = 66;
// The picker's earliest date stands for no date of birth and shows blank.
const QDate NoDate(1752, 9, 14);

// The order is a contract: m_contact is filled in it, and contactFrom(), showAthlete() and the
// form rows address the boxes by position, 0 for the guardian to 9 for the emergency phone. A new
// entry must go into all of them.
const char *const ContactNames[] = {
    "txtGuardian",  "txtAddress1", "txtAddress2",         "txtCity",          "txtState", "txtZip",
    "txtHomePhone", "txtEmail",    "txtEmergencyContact", "txtEmergencyPhone"};

// Looks just for the two marks, in whatever order; turning the text into a number is left to
// AthleteEntry::heightOf().
bool hasHeightMarks(const QString &text)
{
    return text.contains(QLatin1Char('\'')) && text.contains(QLatin1Char('"'));
}

QString shortest(double value)
{
    // Narrowing to float drops the digits that widening a stored weight brings in: 150.1 held as a
    // float becomes about 150.100006 as a double.
    return GeneralNumberText(float(value), QLocale::c());
}

// One or two decimals ("150.0", "150.25").
QString weightNudged(double value)
{
    QString text = QString::number(value, 'f', 2);
    // One zero at most is dropped, so 150.00 becomes 150.0 and 150.50 becomes 150.5.
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

QScrollBar *bar(int minimum, int maximum, int page, QWidget *parent)
{
    auto *scroll = new QScrollBar(Qt::Horizontal, parent);
    scroll->setRange(minimum, maximum);
    scroll->setSingleStep(1);
    scroll->setPageStep(page);
    scroll->setFixedWidth(TwipsToPixels(1800));
    return scroll;
}

// The struct is filled by position, so the list must hold at least ten boxes in the order of
// ContactNames.
AthleteContact contactFrom(const QList<QLineEdit *> &boxes)
{
    return {boxes[0]->text(), boxes[1]->text(), boxes[2]->text(), boxes[3]->text(),
            boxes[4]->text(), boxes[5]->text(), boxes[6]->text(), boxes[7]->text(),
            boxes[8]->text(), boxes[9]->text()};
}

} // namespace

// What gather() hands to save(): checked input that is not yet stored anywhere.
struct frmAthlete2::Gathered
{
    AthleteDetails details;
    AthleteContact contact;
};

frmAthlete2::frmAthlete2(QWidget *parent) : QDialog(parent, FixedDialogFlags)
{
    setObjectName(QStringLiteral("frmAthlete2"));
    setWindowTitle(QStringLiteral("Athlete"));

    auto lineEdit = [this](const char *name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1StringView(name));
        // The filter selects the text when a box gets the focus and handles the plus and minus
        // keys of height and weight.
        box->installEventFilter(this);
        return box;
    };
    m_txtAthleteName = lineEdit("txtAthleteName");
    m_txtAthleteName->setMinimumWidth(TwipsToPixels(3600));
    m_txtAthleteIDNumber = lineEdit("txtAthleteIDNumber");
    m_dtpAthleteDOB = new QDateEdit(this);
    m_dtpAthleteDOB->setObjectName(QStringLiteral("dtpAthleteDOB"));
    m_dtpAthleteDOB->setCalendarPopup(true);
    // The year in four digits: two would stand for a year of this century.
    m_dtpAthleteDOB->setDisplayFormat(ShortDateForm(QStringLiteral("M/d/yyyy")));
    m_dtpAthleteDOB->setMinimumDate(NoDate);
    // Qt shows this text whenever the date equals the minimum. It has to be a space, because an
    // empty text switches the feature off and the minimum date itself would appear.
    m_dtpAthleteDOB->setSpecialValueText(QStringLiteral(" "));
    m_txtAthleteHeight = lineEdit("txtAthleteHeight");
    // One step is a quarter inch: 192 / 4 = 48 inches up to 384 / 4 = 96 inches, and a page of 4
    // steps is one inch.
    m_scrHeight = bar(192, 384, 4, this);
    m_scrHeight->setObjectName(QStringLiteral("scrHeight"));
    m_txtAthleteWeight = lineEdit("txtAthleteWeight");
    // One step is a tenth: 500 stands for a weight of 50 and 5000 for 500, and a page of 10 steps
    // is one whole unit.
    m_scrWeight = bar(500, 5000, 10, this);
    m_scrWeight->setObjectName(QStringLiteral("scrWeight"));
    m_cboAthleteGrade = new QComboBox(this);
    m_cboAthleteGrade->setObjectName(QStringLiteral("cboAthleteGrade"));
    m_cboPosition = new QComboBox(this);
    m_cboPosition->setObjectName(QStringLiteral("cboPosition"));
    auto *cmdNewPosition = new QPushButton(QStringLiteral("Positions..."), this);
    cmdNewPosition->setObjectName(QStringLiteral("cmdNewPosition"));
    for (const char *name : ContactNames)
        m_contact.append(lineEdit(name));

    auto row = [](QWidget *first, QWidget *second, QWidget *third = nullptr) {
        auto *layout = new QHBoxLayout;
        layout->addWidget(first, 1);
        layout->addWidget(second);
        if (third)
            layout->addWidget(third);
        return layout;
    };
    // Hidden areas at the right edge that fill in a random test athlete.
    auto testFill = [this](const char *name) {
        auto *area = new ClickArea(this);
        area->setObjectName(QLatin1StringView(name));
        area->setFixedWidth(TwipsToPixels(300));
        return area;
    };
    ClickArea *testFillName = testFill("testFillName");
    ClickArea *testFillBirthdate = testFill("testFillBirthdate");
    ClickArea *testFillGuardian = testFill("testFillGuardian");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Name (first last)"), row(m_txtAthleteName, testFillName));
    form->addRow(QStringLiteral("Athlete ID"), m_txtAthleteIDNumber);
    form->addRow(QStringLiteral("Date of Birth"), row(m_dtpAthleteDOB, testFillBirthdate));
    form->addRow(QStringLiteral("Height"), row(m_txtAthleteHeight, m_scrHeight));
    form->addRow(QStringLiteral("Weight"), row(m_txtAthleteWeight, m_scrWeight));
    form->addRow(QStringLiteral("Grade/Class"), m_cboAthleteGrade);
    form->addRow(QStringLiteral("Position"), row(m_cboPosition, cmdNewPosition));
    form->addRow(QStringLiteral("Parent/Guardian"), row(m_contact[0], testFillGuardian));
    form->addRow(QStringLiteral("Address Line 1"), m_contact[1]);
    form->addRow(QStringLiteral("Address Line 2"), m_contact[2]);
    form->addRow(QStringLiteral("City/State/Zip"), row(m_contact[3], m_contact[4], m_contact[5]));
    form->addRow(QStringLiteral("Home Phone"), m_contact[6]);
    form->addRow(QStringLiteral("Email Address"), m_contact[7]);
    form->addRow(QStringLiteral("Emergency Contact"), m_contact[8]);
    form->addRow(QStringLiteral("Emergency Phone"), m_contact[9]);

    auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1StringView(name));
        return b;
    };
    m_cmdPrevious = button(QStringLiteral("<< Previous"), "cmdPrevious");
    m_cmdNext = button(QStringLiteral("Next >>"), "cmdNext");
    QPushButton *cmdSave = button(QStringLiteral("Save"), "cmdSave");
    cmdSave->setDefault(true);
    QPushButton *cmdOK = button(QStringLiteral("OK"), "cmdOK");
    QPushButton *cmdCancel = button(QStringLiteral("Cancel"), "cmdCancel");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdPrevious);
    buttons->addWidget(m_cmdNext);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Each text box and its scroll bar follow each other.
    connect(m_txtAthleteHeight, &QLineEdit::textChanged, this, [this](const QString &text) {
        // A height of 66 gives position 264, and the bar's handler writes 264 / 4 = 66 back. The
        // exchange ends there, because a bar signals only when its position changes. A height
        // beyond the range leaves the bar where it is, so the box can hold values the bar cannot
        // show.
        const int position = int(std::nearbyint(double(AthleteEntry::heightOf(text)) * 4));
        if (position >= m_scrHeight->minimum() && position <= m_scrHeight->maximum())
            m_scrHeight->setValue(position);
    });
    connect(m_scrHeight, &QScrollBar::valueChanged, this, [this](int position) {
        m_txtAthleteHeight->setText(FormatHeight(float(position) / 4));
    });
    connect(m_txtAthleteWeight, &QLineEdit::textChanged, this, [this](const QString &text) {
        // A text that is not a weight, such as one still being typed, leaves the bar alone.
        const std::optional<double> weight = AthleteEntry::weightOf(text);
        if (!weight)
            return;
        // Stays a double until the range check has passed, since converting a number too large for
        // an int is undefined.
        const double position = std::nearbyint(*weight * 10);
        if (position >= m_scrWeight->minimum() && position <= m_scrWeight->maximum())
            m_scrWeight->setValue(int(position));
    });
    connect(m_scrWeight, &QScrollBar::valueChanged, this,
            [this](int position) { m_txtAthleteWeight->setText(shortest(position / 10.0)); });

    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmAthlete2::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAthlete2::reject);
    connect(m_cmdPrevious, &QPushButton::clicked, this, [this] { step(-1); });
    connect(m_cmdNext, &QPushButton::clicked, this, [this] { step(+1); });
    connect(cmdNewPosition, &QPushButton::clicked, this, &frmAthlete2::positions);
    // activated comes from a choice by the user and not from setCurrentIndex(), so the unlisted
    // code is given up here just when a grade is really picked.
    connect(m_cboAthleteGrade, &QComboBox::activated, this, [this] { m_unlistedGrade.reset(); });
    connect(testFillName, &ClickArea::clicked, this, [this] { fillTestName(m_txtAthleteName); });
    connect(testFillGuardian, &ClickArea::clicked, this, [this] { fillTestName(m_contact[0]); });
    connect(testFillBirthdate, &ClickArea::clicked, this, [this] {
        m_dtpAthleteDOB->setDate(AthleteTestFill::birthdate(*QRandomGenerator::global()));
    });
    ReturnPressesOnlyTheDefault(*this);
}

void frmAthlete2::fillTestName(QLineEdit *box)
{
    const QString name =
        AthleteTestFill::name(Global().FirstNames, Global().LastNames, *QRandomGenerator::global());
    if (!name.isEmpty())
        box->setText(name);
}

SportClass *frmAthlete2::sport() const
{
    // The team's own sport goes before the program-wide current one. The result can be null, which
    // fillPositions() and gather() check for.
    return m_team && m_team->Sport ? m_team->Sport : Global().CurrentSport;
}

void frmAthlete2::showEvent(QShowEvent *event)
{
    // Loading once keeps the entries if the dialog is hidden and shown again.
    if (!m_loaded)
        load();
    QDialog::showEvent(event);
}

void frmAthlete2::load()
{
    m_loaded = true;
    // An athlete given without a team brings its own; the name order and step() depend on it.
    if (!m_team && m_athlete)
        m_team = m_athlete->Team;
    // Both lists must be filled before showAthlete(), which selects their entries by the data they
    // carry.
    fillPositions();
    m_cboAthleteGrade->clear();
    for (const GradeEntry &grade : GradeTable())
        m_cboAthleteGrade->addItem(grade.text, grade.code);
    m_recalculateRankings = false;
    m_refreshRequested = false;
    const bool editing = m_athlete != nullptr;
    m_cmdPrevious->setEnabled(editing);
    m_cmdNext->setEnabled(editing);
    if (!editing) {
        setWindowTitle(QStringLiteral("New Athlete"));
        m_cboAthleteGrade->setCurrentIndex(0);
        m_dtpAthleteDOB->setDate(Today());
        // These two texts also move the bars through the handlers above, to 1500 and 264.
        m_txtAthleteWeight->setText(shortest(DefaultWeight));
        m_txtAthleteHeight->setText(FormatHeight(DefaultHeight));
        m_cboPosition->setCurrentIndex(0);
    } else {
        setWindowTitle(QStringLiteral("Edit Athlete"));
        showAthlete(*m_athlete);
        // The order is taken once. A name changed while the dialog is open does not move the
        // athlete within it.
        m_order = m_team ? AthleteEntry::idsInNameOrder(*m_team) : QList<int>{};
        m_cursor = int(m_order.indexOf(m_athlete->ID));
        if (m_cursor < 0)
            m_cursor = int(m_order.size());
    }
    // Read back from the widgets after they are filled, so that the way they format a value does
    // not count as a change.
    m_savedState = stateText();
    m_txtAthleteName->setFocus();
}

void frmAthlete2::fillPositions()
{
    m_cboPosition->clear();
    // Entry 0 means no position; gather() relies on it being first.
    m_cboPosition->addItem(QStringLiteral("<none>"), 0);
    QList<const PositionClass *> sorted;
    if (const SportClass *s = sport())
        for (const PositionClass &position : s->Positions())
            sorted.append(&position);
    // Positions whose descriptions differ at most in case keep the order they have in the sport.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto *a, const auto *b) {
        return a->Description.compare(b->Description, Qt::CaseInsensitive) < 0;
    });
    for (const PositionClass *position : sorted)
        m_cboPosition->addItem(position->Description, position->ID);
}

void frmAthlete2::showAthlete(const AthleteClass &athlete)
{
    m_txtAthleteName->setText(athlete.FullName());
    m_txtAthleteIDNumber->setText(athlete.IDNumber);
    // findData() gives -1 for a code the table lacks. The box then shows its first entry, while
    // m_unlistedGrade keeps the real code so that gather() can hand it back unchanged.
    const int grade = m_cboAthleteGrade->findData(athlete.Grade);
    m_cboAthleteGrade->setCurrentIndex(std::max(grade, 0));
    m_unlistedGrade = grade < 0 ? std::optional<qint16>(athlete.Grade) : std::nullopt;
    // setDate() ignores an invalid date, so without NoDate the date of the athlete shown before
    // would stay in the box.
    m_dtpAthleteDOB->setDate(athlete.DOB.isValid() ? athlete.DOB : NoDate);
    {
        // The scroll bars follow the stored values without rounding them to
        // their steps, so that an untouched height or weight is not changed.
        const QSignalBlocker heightBar(m_scrHeight);
        // For example, a stored 150.25 puts the bar at 1502, and its signal would write 150.2 into
        // the box.
        const QSignalBlocker weightBar(m_scrWeight);
        m_txtAthleteWeight->setText(shortest(double(athlete.Weight)));
        m_txtAthleteHeight->setText(FormatHeight(athlete.Height));
    }
    const QString contact[] = {athlete.Guardian,      athlete.Address1, athlete.Address2,
                               athlete.City,          athlete.State,    athlete.Zip,
                               athlete.HomePhone,     athlete.Email,    athlete.EmergencyContact,
                               athlete.EmergencyPhone};
    for (qsizetype i = 0; i < m_contact.size(); ++i)
        m_contact[i]->setText(contact[i]);
    if (!athlete.Position) {
        m_cboPosition->setCurrentIndex(0);
    } else {
        const int position = m_cboPosition->findData(athlete.Position->ID);
        if (position >= 0)
            m_cboPosition->setCurrentIndex(position);
    }
}

// Compares what is shown and not what is stored, so text that is typed and then taken back is no
// change.
QString frmAthlete2::stateText() const
{
    QString state = m_txtAthleteName->text() + m_txtAthleteIDNumber->text() +
                    m_dtpAthleteDOB->text() + m_txtAthleteHeight->text() +
                    m_txtAthleteWeight->text() + m_cboAthleteGrade->currentText() +
                    m_cboPosition->currentText();
    for (const QLineEdit *box : m_contact)
        state += box->text();
    return state;
}

// Checks the form and builds the data without touching an athlete or the team; an empty result
// means the save must stop. The question about splitting the name comes last, so that the user is
// not asked it for a form that another check refuses.
std::optional<frmAthlete2::Gathered> frmAthlete2::gather()
{
    Prompter &prompter = Global().prompter();
    const QString name = m_txtAthleteName->text().trimmed();
    if (name.isEmpty()) {
        prompter.information(QStringLiteral("Athlete Name"),
                             QStringLiteral("Invalid athlete name."));
        return std::nullopt;
    }
    // Just for new athletes: when editing, the search could find the athlete's own name.
    if (!m_athlete && m_team && m_team->Athletes().Find(name)) {
        prompter.information(
            QStringLiteral("New Athlete"),
            QStringLiteral("This athlete name is already in use.  Please use a different name."));
        return std::nullopt;
    }
    if (!m_dtpAthleteDOB->date().isValid()) {
        prompter.information(QStringLiteral("Athlete DOB"), QStringLiteral("Invalid birthdate."));
        return std::nullopt;
    }
    const std::optional<double> weight = AthleteEntry::weightOf(m_txtAthleteWeight->text());
    if (!weight) {
        prompter.information(QStringLiteral("Athlete Weight"),
                             QStringLiteral("Enter a valid weight."));
        return std::nullopt;
    }
    const QString heightText = m_txtAthleteHeight->text();
    if (!hasHeightMarks(heightText)) {
        prompter.information(QStringLiteral("Athlete Height"),
                             QStringLiteral("Enter the height in feet and inches, such as "
                                            "5' 6\"."));
        return std::nullopt;
    }
    const QStringList words = AthleteEntry::nameWords(name);
    if (words.size() == 1) {
        prompter.information(QStringLiteral("Athlete Name"),
                             QStringLiteral("Invalid first-last name."));
        return std::nullopt;
    }
    // Index of the first word of the last name. Two words split at 1 without asking. With three
    // words A B C, a selection of 2 gives the first name A B and the last name C.
    int lastNameStart = 1;
    if (words.size() > 2) {
        frmCheckName check(this);
        check.setNameArray(words);
        check.exec();
        if (check.Cancelled())
            return std::nullopt;
        lastNameStart = check.SelectionIndex();
    }

    Gathered gathered;
    AthleteDetails &details = gathered.details;
    details.FirstName = words.mid(0, lastNameStart).join(QLatin1Char(' '));
    details.LastName = words.mid(lastNameStart).join(QLatin1Char(' '));
    details.IDNumber = m_txtAthleteIDNumber->text();
    // The kept code goes before the list, whose first entry is selected merely for want of a
    // matching one.
    details.Grade =
        m_unlistedGrade ? *m_unlistedGrade : qint16(m_cboAthleteGrade->currentData().toInt());
    // A blank date stays unknown.
    details.DOB = m_dtpAthleteDOB->date() == NoDate ? QDate() : m_dtpAthleteDOB->date();
    details.Weight = float(*weight);
    details.Height = AthleteEntry::heightOf(heightText);
    // Both entry 0 and an empty selection (-1) count as no position.
    const int positionID =
        m_cboPosition->currentIndex() > 0 ? m_cboPosition->currentData().toInt() : 0;
    // The list carries just IDs, so the position itself is looked up in the sport by its node key.
    if (positionID != 0 && sport())
        details.Position =
            sport()->Positions().Item(MakeNodeKey(PositionClass::Prefix, positionID));
    gathered.contact = contactFrom(m_contact);
    return gathered;
}

bool frmAthlete2::save()
{
    const std::optional<Gathered> gathered = gather();
    if (!gathered)
        return false;
    try {
        if (!m_athlete) {
            if (!m_team)
                return false;
            m_lastAthleteAdded =
                &AthleteEntry::addToTeam(*m_team, gathered->details, gathered->contact);
            // Date of birth, height, weight, grade and position stay as they are for the next
            // athlete; what is personal is emptied, but only after the athlete has been added.
            m_txtAthleteName->clear();
            m_txtAthleteIDNumber->clear();
            for (QLineEdit *box : m_contact)
                box->clear();
            m_txtAthleteName->setFocus();
            // Directly connected slots run here, before m_refreshRequested and m_savedState are
            // updated below.
            Q_EMIT athleteAdded(m_lastAthleteAdded);
        } else {
            AthleteEntry::edit(*m_athlete, gathered->details, gathered->contact);
            m_unlistedGrade.reset();
            m_recalculateRankings = true;
        }
    } catch (const NumberedError &error) {
        // The boxes and m_savedState are still as before, so the entries remain on screen and
        // count as unsaved.
        Global().prompter().error(windowTitle(), ShownText(error));
        return false;
    }
    m_refreshRequested = true;
    // After an add this is the text of the partly emptied form, so closing it right away raises no
    // question.
    m_savedState = stateText();
    return true;
}

// Moves the cursor by one and shows the athlete there. The cursor may rest one place outside the
// list, at -1 or at the size, while the athlete at that end stays on screen; a further step the
// same way does nothing.
void frmAthlete2::step(int direction)
{
    const int end = int(m_order.size());
    if ((direction > 0 && m_cursor >= end) || (direction < 0 && m_cursor < 0))
        return;
    if (changed() &&
        Global().prompter().question(QStringLiteral("Athlete"), QStringLiteral("Save changes?"),
                                     Prompter::Buttons::YesNo, Prompter::Icon::Question,
                                     Prompter::Yes) == Prompter::Yes &&
        !save())
        return; // a refused save keeps the athlete on screen
    // Coming back from outside starts at the athlete still shown. With three athletes, Next on the
    // third moves the cursor from 2 to 3; Previous then sets it to 2, steps to 1 and shows the
    // second.
    if (direction > 0 && m_cursor < 0)
        m_cursor = 0;
    if (direction < 0 && m_cursor >= end)
        m_cursor = end - 1;
    m_cursor += direction;
    if (m_cursor < 0 || m_cursor >= end)
        return;
    // load() fills m_order only when there is a team, so a cursor inside the list implies one.
    AthleteClass *athlete =
        m_team->Athletes().Item(MakeNodeKey(AthleteClass::Prefix, m_order[m_cursor]));
    // If the ID is not found in the team, the athlete on screen stays the one being edited.
    if (!athlete)
        return;
    m_athlete = athlete;
    showAthlete(*athlete);
    // The new athlete's text becomes the baseline; otherwise the mere step would count as a
    // change.
    m_savedState = stateText();
}

void frmAthlete2::ok()
{
    // An unchanged form closes without being checked or stored, even one for a new athlete.
    if (changed() && !save())
        return;
    QDialog::accept();
}

void frmAthlete2::reject()
{
    // Cancel, Esc and the close box: Yes saves and closes, unless the save is
    // refused; No closes without saving; Cancel stays.
    bool saved = false;
    if (CancelGoesOn(changed(), [this, &saved] { saved = save(); }) || saved)
        QDialog::reject();
}

void frmAthlete2::closeEvent(QCloseEvent *event)
{
    // Ignored first, so that the close box closes the dialog only by way of reject() and its
    // question.
    event->ignore();
    reject();
}

void frmAthlete2::positions()
{
    // Remembers the ID and not the index, because fillPositions() sorts anew and may move the
    // entry.
    const int remembered = m_cboPosition->count() >= 2 ? m_cboPosition->currentData().toInt() : 0;
    frmPositions dialog(this);
    dialog.exec();
    fillPositions();
    // If the position is gone, findData() gives -1 and the box has no selection, which gather()
    // reads as no position.
    m_cboPosition->setCurrentIndex(remembered > 0 ? m_cboPosition->findData(remembered) : 0);
}

void frmAthlete2::nudge(QLineEdit *box, int direction)
{
    if (box == m_txtAthleteHeight) {
        // A quarter inch matches one step of the height bar, so 66 goes to 66.25 and the bar from
        // 264 to 265.
        box->setText(FormatHeight(AthleteEntry::heightOf(box->text()) + 0.25f * float(direction)));
    } else if (const std::optional<double> weight = AthleteEntry::weightOf(box->text())) {
        box->setText(weightNudged(*weight + 0.25 * direction));
    }
    box->selectAll();
}

bool frmAthlete2::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    // Put off until the current event is done, because the mouse press that brings the focus would
    // place the cursor and clear the selection. With the box as context, the call is dropped if
    // the box is gone by then.
    if (box && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    if (box && event->type() == QEvent::KeyPress &&
        (box == m_txtAthleteHeight || box == m_txtAthleteWeight)) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        // The characters = and _ share their keys with + and - on common keyboards, so Shift makes
        // no difference.
        if (typed == QLatin1String("+") || typed == QLatin1String("=")) {
            nudge(box, +1);
            // Reporting the key as handled keeps the sign out of the text.
            return true;
        }
        if (typed == QLatin1String("-") || typed == QLatin1String("_")) {
            nudge(box, -1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

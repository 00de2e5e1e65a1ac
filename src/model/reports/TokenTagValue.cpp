/*
 * Turns the body of a special tag into the text that replaces it in a report. GetSpecialTagValue
 * has the body parsed to a key and then reads one value from the athlete, the report template or
 * the section, so the three objects are only read. Stored text goes out as it is, while numbers
 * and dates go through shared formatters. Links to a team, sport or program pass through required,
 * which turns a null pointer into an error before it is dereferenced. The optional result keeps an
 * unknown tag apart from a known tag whose text is empty.
 */
#include "model/reports/TokenTagValue.h"

#include "common/Height.h"
#include "common/NumberedError.h"
#include "common/Today.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/PositionClass.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/formula/BodyWeightCoefficients.h"
#include "model/rankings/formula/GradeTable.h"
#include "model/reports/PageClass.h"
#include "model/reports/TagValueText.h"
#include "model/reports/TokenTag.h"
#include "model/reports/WorkoutClass.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace {

// The returned reference is to the caller's own object, so it lives just as long as that object
// does.
template <typename T> const T &required(const T *object)
{
    if (!object)
        throw NumberedError(91, QStringLiteral("GetSpecialTagValue"),
                            QStringLiteral("Object variable not set"));
    return *object;
}

const SportClass &sportOf(const WorkoutClass &workout)
{
    return required(workout.Sport);
}

// A missing value: an athlete without a date of birth has no age.
const QString Missing = QStringLiteral("?");

QString ageInYearsAndMonths(float age)
{
    const double years = std::trunc(double(age));
    // The fraction of a year is scaled to twelve months and cut, not rounded, so months stay below
    // 12: an age of 15.75 gives 15 and 0.75 * 12 = 9, hence "15/9".
    const double months = std::trunc((double(age) - years) * 12);
    return QString::number(qint64(years)) + u'/' + QString::number(qint64(months));
}

} // namespace

std::optional<QString> GetSpecialTagValue(const QString &body, const AthleteClass &athlete,
                                          const WorkoutClass &workout, const PageClass &page)
{
    using K = SpecialTagKey;
    switch (ParseSpecialTag(body)) {
    case K::FirstName:
        return athlete.FirstName;
    case K::LastName:
        return athlete.LastName;
    case K::FullName:
        return athlete.FullName();
    case K::Height:
        return FormatHeight(athlete.Height);
    case K::HeightInches:
        return TagValueText::number(athlete.Height);
    case K::Weight:
        return TagValueText::number(athlete.Weight);
    case K::Position:
        return athlete.Position ? athlete.Position->Description : QStringLiteral("none selected");
    case K::Age:
        // Scaling by 100 before rounding keeps two decimals: 15.756 becomes 1575.6, then 1576,
        // then 15.76.
        if (const std::optional<float> age = athlete.Age())
            return TagValueText::number(float(std::nearbyint(double(*age) * 100) / 100));
        return Missing;
    case K::AgeY:
        // Whole years are cut, not rounded, so 15.99 is still 15 until the birthday.
        if (const std::optional<float> age = athlete.Age())
            return TagValueText::number(std::trunc(*age));
        return Missing;
    case K::AgeYM:
        if (const std::optional<float> age = athlete.Age())
            return ageInYearsAndMonths(*age);
        return Missing;
    case K::Birthdate:
        return athlete.DOB.isValid() ? TagValueText::date(athlete.DOB) : Missing;
    case K::Date:
        return TagValueText::date(Today());
    case K::Time:
        // The C locale keeps the AM/PM wording the same whatever language the machine is set to.
        return QLocale::c().toString(QTime::currentTime(), QStringLiteral("h:mm AP"));
    case K::ReportName:
        return workout.Description;
    case K::TeamName:
        return required(athlete.Team).Description;
    case K::SportName:
        return sportOf(workout).Description;
    case K::ProgramName:
        // Two links are checked in turn, first the template's sport and then that sport's program;
        // either one being null raises the error.
        return required(sportOf(workout).Program).Description;
    case K::Schwartz:
        return TagValueText::number(SchwartzCoefficient(athlete.Weight));
    case K::Malone:
        return TagValueText::number(MaloneCoefficient(athlete.Weight));
    case K::IDNumber:
        return athlete.IDNumber;
    case K::GradeClass:
        return GradeName(athlete.Grade);
    case K::SectionName:
        return page.Description;
    case K::SectionNumber:
        return QString::number(page.PageNumber);
    case K::ParentName:
        return athlete.Guardian;
    case K::Address1:
        return athlete.Address1;
    case K::Address2:
        return athlete.Address2;
    case K::City:
        return athlete.City;
    case K::State:
        return athlete.State;
    case K::Zip:
        return athlete.Zip;
    case K::HomePhone:
        return athlete.HomePhone;
    case K::Email:
        return athlete.Email;
    case K::EmergContact:
        return athlete.EmergencyContact;
    case K::EmergPhone:
        return athlete.EmergencyPhone;
    // Leaves the switch for the empty result below. An athlete with a blank field does not come
    // here: that tag returns an empty string, which still counts as found.
    case K::NotFound:
        break;
    }
    return std::nullopt;
}

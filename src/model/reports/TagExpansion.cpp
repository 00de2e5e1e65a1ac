/*
 * Fills the log, ranking and special tags of a report template with one athlete's values.
 * ExpandTemplateTags runs a TagExpander over the text: it scans for openers, finds the matching
 * closer, hands the body to the evaluator of its kind and joins the results with the text between.
 * Values are escaped for the target before they go in. An opener inside a tag already replaced
 * stops the filling with a message box and an error flag, while evaluation faults mostly travel up
 * as NumberedError. ExpandLogTag evaluates a single log tag body through the same fillLogTag.
 */
#include "model/reports/TagExpansion.h"

#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "common/RtfText.h"
#include "engine/ReadTransaction.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/SkillClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/SportClass.h"
#include "model/reports/GridText.h"
#include "model/reports/LogTag.h"
#include "model/reports/LogTagValue.h"
#include "model/reports/RankingTag.h"
#include "model/reports/RankingTagValue.h"
#include "model/reports/TokenTagValue.h"
#include "model/reports/WorkoutClass.h"

#include <QStringList>

#include <array>
#include <optional>

namespace {

const QString Unknown = QStringLiteral("?");
const QString Source = QStringLiteral("ExpandTemplateTags");

// The values serve as indexes into BracketsOf and TagExpander's m_closers, so a new kind needs an
// entry in both, at the same place.
enum class Kind
{
    Log,
    Ranking,
    Special,
    EscapedSpecial
};

struct Brackets
{
    QStringView opener;
    QStringView closer;
};

constexpr std::array<Brackets, 4> BracketsOf{{
    {u"[[", u"]]"},
    {u"((", u"))"},
    {u"<<", u">>"},
    {u"&lt;&lt;", u"&gt;&gt;"},
}};

const Brackets &bracketsOf(Kind kind)
{
    return BracketsOf[std::size_t(kind)];
}

// The kind of tag whose opener starts at p, if any.
std::optional<Kind> openerAt(QStringView text, qsizetype p)
{
    // p must lie inside the text. The doubled test looks one character ahead and is false at the
    // last position, so a lone bracket at the end opens nothing.
    const QChar c = text[p];
    const bool doubled = p + 1 < text.size() && text[p + 1] == c;
    if (c == u'[' && doubled)
        return Kind::Log;
    if (c == u'(' && doubled)
        return Kind::Ranking;
    if (c == u'<' && doubled)
        return Kind::Special;
    // The escaped opener is longer than two characters, which is why callers take the length from
    // the brackets and do not assume 2.
    if (c == u'&' && text.sliced(p).startsWith(bracketsOf(Kind::EscapedSpecial).opener))
        return Kind::EscapedSpecial;
    return std::nullopt;
}

QString escaped(const QString &value, TagTarget target)
{
    // Applied to values only. Text copied from the template, and a body put back into a "not
    // found" text, is already in the target's form and would be escaped twice.
    switch (target) {
    case TagTarget::RichText:
        return EscapeRtfText(value);
    case TagTarget::Grid:
        return EscapeGridText(value);
    case TagTarget::PlainText:
        break;
    }
    return value;
}

// The "Report Template Error" box for an opener found inside the tag before it.
void showTemplateError(Kind kind)
{
    QStringList texts;
    switch (kind) {
    case Kind::Log:
        texts = {QStringLiteral("Report template error.  There may be a log tag with unbalanced "
                                "square-brackets.  For example, the log tag"),
                 QStringLiteral("[[[Squat%80]]"),
                 QStringLiteral("would be invalid because of an extra square-brack at the front "
                                "end."),
                 QStringLiteral("Check all of your log tags to make sure they are formatted "
                                "properly.")};
        break;
    case Kind::Ranking:
        texts = {QStringLiteral("Report template error.  There may be a ranking tag with "
                                "unbalanced parenthesis.  For example, the ranking tag"),
                 QStringLiteral("(((Squat))"),
                 QStringLiteral("would be invalid because of an extra parenthesis at the front "
                                "end."),
                 QStringLiteral("Check all of your ranking tags to make sure they are formatted "
                                "properly.")};
        break;
    case Kind::Special:
    case Kind::EscapedSpecial:
        texts = {QStringLiteral("Report template error.  There may be a special tag with "
                                "unbalanced brackets.  For example, the special tag"),
                 QStringLiteral("<<<FullName>>"),
                 QStringLiteral("would be invalid because of an extra bracket at the front end."),
                 QStringLiteral("Check all of your special tags to make sure they are formatted "
                                "properly.")};
        break;
    }
    Global().prompter().information(QStringLiteral("Report Template Error"),
                                    texts.join(QStringLiteral("\r\n\r\n")));
}

// A body as its parser reads it: in rich text the characters the RTF writer
// escaped inside the tag ("\\{", "\\'e9" ...) are read back.
QString readable(const QString &body, TagTarget target)
{
    // Grid and plain bodies go to the parser as they stand.
    return target == TagTarget::RichText ? UnescapeRtfText(body) : body;
}

// A body as a coach typed it, for messages.
QString shown(const QString &body, TagTarget target)
{
    return target == TagTarget::Grid ? UnescapeGridText(body) : readable(body, target);
}

// A fault while a tag is evaluated ends the filling and reaches the caller
// with the tag named, so that a coach can find it. A body that cannot be
// read names itself.
[[noreturn]] void rethrowFor(const NumberedError &error, const QString &opener, const QString &body,
                             const QString &closer, TagTarget target)
{
    // Number and source are kept so that callers can still tell faults apart. Both texts go into
    // one arg call because a body such as Squat%80 contains what would otherwise look like a
    // placeholder.
    throw NumberedError(error.number(), error.source(),
                        QStringLiteral("%1 in the tag %2")
                            .arg(error.description(), opener + shown(body, target) + closer));
}

// Lists the skill names of all the sport's logs, in log order, for ParseLogTag to recognise a name
// within a tag body.
QStringList skillNamesOf(const SportClass &sport)
{
    QStringList names;
    for (const LogClass &log : sport.Logs())
        for (const SkillClass &skill : log.Skills())
            names.append(skill.Description);
    return names;
}

QString fillLogTag(const AthleteClass &athlete, const SportClass &sport,
                   const QStringList &skillNames, const QString &body, TagTarget target,
                   LogTagResults &results)
{
    const LogTagReading reading = ParseLogTag(readable(body, target), skillNames);
    // An unknown name is no fault: the tag stays visible in the report with the remark inside its
    // brackets, and the filling goes on.
    if (reading.status == LogTagReading::NameNotFound)
        return QStringLiteral("[[") + body + QStringLiteral(" log not found]]");
    // Thrown outside the try block below, so this message is not wrapped with the tag's text a
    // second time.
    if (reading.status == LogTagReading::Malformed)
        throw NumberedError(reading.errorNumber, Source, reading.error);
    const SkillClass *skill = sport.FindSkill(reading.tag.SkillName);
    if (!skill)
        return Unknown;
    // Only the evaluation is wrapped. The results object goes through both calls, so that reads
    // made for one tag can serve the next.
    try {
        const int barID = FindLogTagBarID(sport.Program, reading.tag.BarName, results);
        return escaped(GetLogTagValue(athlete, sport, reading.tag, skill->ID, barID, results),
                       target);
    } catch (const NumberedError &error) {
        rethrowFor(error, QStringLiteral("[["), body, QStringLiteral("]]"), target);
    }
}

// One call's filling: the texts' values for one athlete, with the History
// reads shared by its tags.
class TagExpander
{
public:
    // The athlete, workout and page are held by reference and have to outlive the expander. One
    // expander serves one text, because the closer positions it remembers belong to that text.
    TagExpander(const AthleteClass &athlete, const WorkoutClass &workout, const PageClass &page,
                TagTarget target)
        : m_athlete(athlete), m_workout(workout), m_page(page), m_target(target)
    {}

    // The filled text, or none after a template error (the box was shown).
    std::optional<QString> expand(const QString &contents)
    {
        QString output;
        output.reserve(contents.size());
        // Everything before copyMark is already in the output, either copied or replaced; it
        // stands just after the last replaced tag's closer.
        qsizetype copyMark = 0;
        for (qsizetype p = 0; p < contents.size(); ++p) {
            const std::optional<Kind> kind = openerAt(contents, p);
            if (!kind)
                continue;
            // The scan does not jump over a replaced tag but walks through its body, which is how
            // a stray opener is noticed. In "[[[Squat%80]]" the tag at 0 closes at 11 and sets
            // copyMark to 13, then the opener at 1 lies before it. An opener of another kind
            // inside the body counts too, even without a closer, and the message follows the inner
            // kind.
            if (p < copyMark) {
                showTemplateError(*kind);
                return std::nullopt;
            }
            const Brackets &brackets = bracketsOf(*kind);
            const qsizetype close = closerFrom(contents, *kind, p + brackets.opener.size());
            // An opener without a closer is ordinary text and is copied along with what follows.
            if (close < 0)
                continue;
            const qsizetype bodyStart = p + brackets.opener.size();
            output += QStringView(contents).sliced(copyMark, p - copyMark);
            output += replacement(*kind, contents.sliced(bodyStart, close - bodyStart));
            copyMark = close + brackets.closer.size();
        }
        output += QStringView(contents).sliced(copyMark);
        return output;
    }

private:
    // The first closer of the kind at or after `from`, -1 when none. Each
    // search remembers its answer, so a text full of openers without closers
    // is still scanned once.
    qsizetype closerFrom(const QString &contents, Kind kind, qsizetype from)
    {
        qsizetype &known = m_closers[std::size_t(kind)];
        // This holds because the scan moves forward, so `from` does not decrease for a kind. A
        // miss stays a miss, and a closer at or after `from` is still the first one. In "[[a]]
        // [[b]]" the first search from 2 finds 3; the second, from 8, cannot use 3 and searches
        // again to find 9.
        if (known == -1 || (known != Unsearched && known >= from))
            return known;
        known = contents.indexOf(bracketsOf(kind).closer, from);
        return known;
    }

    QString replacement(Kind kind, const QString &body)
    {
        switch (kind) {
        case Kind::Log:
            return logTag(body);
        case Kind::Ranking:
            return rankingTag(body);
        case Kind::Special:
        case Kind::EscapedSpecial:
            return specialTag(kind, body);
        }
        return {};
    }

    QString logTag(const QString &body)
    {
        const SportClass &sport = this->sport();
        // Collected at the first log tag and kept for the others, so a text without log tags does
        // not walk through the sport's logs.
        if (!m_skillNames)
            m_skillNames = skillNamesOf(sport);
        return fillLogTag(m_athlete, sport, *m_skillNames, body, m_target, m_results);
    }

    QString rankingTag(const QString &body)
    {
        // This reading only checks the form, and GetRankingTagValue receives the body again. A
        // malformed body is reported before the try block and so is not wrapped with the tag.
        const RankingTagReading reading = ParseRankingTag(readable(body));
        if (!reading.ok)
            throw NumberedError(RuntimeErrors::SubscriptOutOfRange, Source, reading.error);
        try {
            // sport() is called inside the try here, so a workout without a sport is reported with
            // the tag's text; in logTag the same error passes unwrapped.
            const std::optional<QString> value =
                GetRankingTagValue(m_athlete, sport(), readable(body));
            if (!value)
                return QStringLiteral("((") + body + QStringLiteral(" ranking not found))");
            return escaped(*value, m_target);
        } catch (const NumberedError &error) {
            rethrowFor(error, QStringLiteral("(("), body, QStringLiteral("))"));
        }
    }

    // A special tag that cannot be read shows "<<Obj Error>>" in its plain
    // form; in grid contents the fault reaches the caller.
    QString specialTag(Kind kind, const QString &body)
    {
        const Brackets &brackets = bracketsOf(kind);
        try {
            const std::optional<QString> value =
                GetSpecialTagValue(readable(body), m_athlete, m_workout, m_page);
            // No value means that the name is unknown, and the tag is put back with its own form
            // of brackets and a remark. A NumberedError is a different case, handled below.
            if (!value)
                return brackets.opener.toString() + body + QStringLiteral(" not found") +
                       brackets.closer.toString();
            return escaped(*value, m_target);
        } catch (const NumberedError &error) {
            // The bracket form decides here, not m_target. The message names the tag with plain
            // "<<" and ">>", as the coach sees it.
            if (kind == Kind::EscapedSpecial)
                rethrowFor(error, QStringLiteral("<<"), body, QStringLiteral(">>"));
            return escaped(QStringLiteral("<<Obj Error>>"), m_target);
        }
    }

    QString readable(const QString &body) const { return ::readable(body, m_target); }

    [[noreturn]] void rethrowFor(const NumberedError &error, const QString &opener,
                                 const QString &body, const QString &closer) const
    {
        ::rethrowFor(error, opener, body, closer, m_target);
    }

    const SportClass &sport() const
    {
        // Checked on use and not in the constructor, so a text with neither log nor ranking tags
        // does not get here.
        if (!m_workout.Sport)
            throw NumberedError(91, Source, QStringLiteral("Object variable not set"));
        return *m_workout.Sport;
    }

    // Must differ from -1, which closerFrom keeps as the answer "no closer from here on".
    static constexpr qsizetype Unsearched = -2;

    const AthleteClass &m_athlete;
    const WorkoutClass &m_workout;
    const PageClass &m_page;
    TagTarget m_target;
    // Shared by all log tags of the text and dropped with the expander.
    LogTagResults m_results;
    std::optional<QStringList> m_skillNames;
    std::array<qsizetype, 4> m_closers{Unsearched, Unsearched, Unsearched, Unsearched};
};

} // namespace

QString ExpandTemplateTags(const AthleteClass &athlete, const WorkoutClass &workout,
                           const PageClass &page, const QString &contents, TagTarget target,
                           qint16 &errorFlag)
{
    // Declared first so that it lives until the return and spans the reads that the tags make.
    const ReadTransaction reading(Global().CurrentDatabase.get());
    // Cleared before the filling, so it is 0 as well when a NumberedError leaves this function.
    // Only a template error sets it to -1, which tells the empty result then returned from a
    // template that is truly empty.
    errorFlag = 0;
    std::optional<QString> filled = TagExpander(athlete, workout, page, target).expand(contents);
    if (!filled) {
        errorFlag = -1;
        return {};
    }
    return *filled;
}

QString ExpandLogTag(const AthleteClass &athlete, const SportClass &sport, const QString &body,
                     TagTarget target, LogTagResults &results)
{
    // The body comes without its brackets. Skill names are collected anew on each call, but the
    // caller owns the results and can pass the same object for several tags. No ReadTransaction is
    // opened here.
    return fillLogTag(athlete, sport, skillNamesOf(sport), body, target, results);
}

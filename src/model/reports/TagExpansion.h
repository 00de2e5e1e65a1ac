#pragma once

#include <QString>

class AthleteClass;
class LogTagResults;
class PageClass;
class SportClass;
class WorkoutClass;

// Where a filled text goes: each target escapes the values put into it.
enum class TagTarget
{
    PlainText, // columnar headings and fields: values as they are
    RichText,  // a rich-text section's RTF: "\", "{", "}" escaped, line breaks as \line
    Grid       // a grid section's stored contents: "<", ">", "&" as &lt; &gt; &amp;
};

// Fills one text of a report template section with one athlete's values: log
// tags "[[...]]", ranking tags "((...))" and special tags "<<...>>" (stored in
// grid contents as "&lt;&lt;...&gt;&gt;") become the athlete's values; the
// text given stays unchanged. Tag brackets that do not balance show the
// "Report Template Error" box, set errorFlag to -1 and give "". errorFlag is
// 0 otherwise.
//
// Names the sport lacks show as typed with " log not found", " ranking not
// found" or " not found" inside the brackets; a missing value shows "?". A
// fault while a log or ranking tag is evaluated (a division by 0, an
// overflow, a malformed option, too many parts) raises NumberedError naming
// the tag, with errorFlag 0 and nothing filled; so does a special tag that
// cannot be read in grid contents, while in other texts it shows
// "<<Obj Error>>". In rich text the tag bodies are read as the RTF writer
// escaped them. The History reads of one call are shared by its tags, so a
// grid or a rich text is best filled in one call.
QString ExpandTemplateTags(const AthleteClass &athlete, const WorkoutClass &workout,
                           const PageClass &page, const QString &contents, TagTarget target,
                           qint16 &errorFlag);

// One log tag of a text of the target kind, its body as it stands there
// (brackets excluded), filled for the athlete as ExpandTemplateTags fills it.
// The caller holds the read transaction and the History reads it shares.
QString ExpandLogTag(const AthleteClass &athlete, const SportClass &sport, const QString &body,
                     TagTarget target, LogTagResults &results);

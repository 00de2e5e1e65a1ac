#pragma once

#include <QString>

class AthleteClass;
class PageClass;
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
QString ExpandTemplateTags(const AthleteClass &athlete, const WorkoutClass &workout,
                           const PageClass &page, const QString &contents, TagTarget target,
                           qint16 &errorFlag);

#include "reports/CardFill.h"

QString CardFill::fill(const PageClass &page, const QString &text, TagTarget target)
{
    if (!forAthlete())
        return text;
    return ExpandTemplateTags(*athlete, *workout, page, text, target, tagErrorFlag);
}

#pragma once

#include <QList>

// One special tag that a report template can hold in double angle brackets: the
// text the designer offers and the tag written into the template.
struct SpecialTag
{
    const char *description;
    const char *tag;
};

// The special tags every converted file holds in its Tokens table, in the order
// the designer offers them (TokenOrder 1, 2, ...).
const QList<SpecialTag> &SpecialTags();

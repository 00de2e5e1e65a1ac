#pragma once

#include <QStringList>

class SportClass;

// The log and ranking templates of a sport as the report dialogs offer them
// for sorting, selecting and columns: each log template's name followed by
// " Log", each ranking template's name followed by " Ranking", group by group
// in the order they were added.
namespace TemplateFieldChoices {

QStringList logs(const SportClass &sport);
QStringList rankings(const SportClass &sport);

} // namespace TemplateFieldChoices

#pragma once

#include <QString>

class ComponentClass;
class SkillClass;
class SportClass;

// The templates of a sport that tags in a report's contents name.
namespace TaggedTemplates {

// The log template a log tag body names: the first of that exact name, log
// groups and their templates in order. None when the body names no log
// template of the sport.
SkillClass *skill(const SportClass &sport, const QString &body);

// The ranking template a ranking tag body names, found the same way; none
// when the body cannot be read or names none of the sport's.
ComponentClass *component(const SportClass &sport, const QString &body);

} // namespace TaggedTemplates

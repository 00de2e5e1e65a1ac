#pragma once

#include <QString>

class LogClass;
class SportClass;

// The checks the log group and log template dialogs make on a typed name
// before they accept it. Each gives the message to show, or an empty text when
// the name may be used. Names compare exactly, letter case significant.
namespace LogNameChecks {

// A log group's name must not be taken by another log group of the sport
// (keyID is the group being edited, 0 for a new one).
QString logGroupRefusal(const SportClass *sport, int keyID, const QString &name);

// A log template's name must hold none of %+-*/@ (the formulas of ranking
// templates name log templates) and must not be taken by another log template
// of the sport, whichever log group holds it. currentLog is the group the
// template is in or goes into; it picks the wording of the message.
QString skillRefusal(const SportClass *sport, const LogClass *currentLog, int keyID,
                     const QString &name);

} // namespace LogNameChecks

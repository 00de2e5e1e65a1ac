#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class QRandomGenerator;

// The values the athlete dialog's hidden test-fill areas enter: a random
// name and a random date of birth, for trying the dialog out.
namespace AthleteTestFill {

// A first name and a last name drawn from the lists, each in lower case
// with its first letter in upper case, joined by one blank; empty when
// either list is empty.
QString name(const QStringList &firstNames, const QStringList &lastNames, QRandomGenerator &random);

// A date in 1987 or 1988 with a day from 1 to 30; a drawn day that the
// month lacks (February 30) is drawn again.
QDate birthdate(QRandomGenerator &random);

} // namespace AthleteTestFill

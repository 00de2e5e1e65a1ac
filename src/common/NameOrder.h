#pragma once

#include <QChar>
#include <QString>

// The order in which names stand for the user: as the language of the
// user's regional settings sorts them, without regard to letter case.

// Below 0, 0 or above 0 as name a stands before, with or after name b.
int CompareNames(const QString &a, const QString &b);

// Separates the parts of a name that sort one after the other (a last name,
// then a first name) within one sort text.
inline constexpr QChar NamePartBreak{0x01};

// Sort texts compared part by part, each part as a name; a text that is a
// part of the other stands first.
int CompareNameParts(const QString &a, const QString &b);

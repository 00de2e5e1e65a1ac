#pragma once

#include <QString>

#include <optional>

class QWidget;
class SportClass;

// Runs the log tag builder for a tag body (no brackets) of the sport; an empty
// body builds a new tag. The built body, or nothing when cancelled or when the
// body names no log template of the sport.
std::optional<QString> RunLogTagBuilder(SportClass &sport, QWidget *parent, const QString &oldBody);

// Runs the ranking tag builder; with edit, starts from the body, which must
// name a ranking template of the sport. A new tag starts from the rank scope
// of the last one built.
std::optional<QString> RunRankingTagBuilder(SportClass &sport, QWidget *parent,
                                            const QString &oldBody, bool edit);

#pragma once

#include <QString>

#include <optional>

class Programs;

// Where a node stands among its siblings: nodes of the kinds a load adds by
// name (programs, sports, groups, templates, report templates, teams,
// athletes, and the assignments under a team) stand in the order the load
// gives them, so that one made later goes where a reopened file shows it.
namespace NodeOrder {

// The text the node sorts by among the siblings of its kind, compared
// without regard to case: its own text, or for an athlete the last name
// before the first name. None for a kind that keeps the order of adding
// (folders, drills) and for an athlete not in the programs.
std::optional<QString> sortText(const Programs &programs, const QString &key, const QString &text);

// The kind part of a key: its leading letters ("TL" of "TL7:3").
QString kindOf(const QString &key);

} // namespace NodeOrder

#pragma once

class ComponentClass;
class QWidget;
class RankingClass;

// The ways into the ranking template dialog. Each needs full access, shows
// the dialog over the parent and, after OK, stores the entries in one
// transaction with the template's recalculation flag set, so that the
// rankings catch up. An error while storing is shown and leaves the file and
// the model as they were.

// A new ranking template in the group; none when cancelled or refused.
ComponentClass *NewRankingTemplate(RankingClass &ranking, QWidget *parent);
// Whether the template's changes were stored.
bool EditRankingTemplate(ComponentClass &component, QWidget *parent);

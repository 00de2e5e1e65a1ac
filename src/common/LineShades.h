#pragma once

#include <QtGlobal>

// The colours of a log template's average lines in history graphs, derived
// from its own line colour (a colour number): the team average a lighter
// three quarters, the position average one half. A channel that would turn
// nearly black is lifted instead, and the result is never pure black.
qint64 MakeTeamAvgLineColor(qint64 colour);
qint64 MakePositionAvgLineColor(qint64 colour);

#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

// Runs a History statement for many sheets at once, taking them in groups
// small enough for SQLite's bound parameters. `statement` is given the
// condition "HistorySheetID IN (?, ...)" of a group and returns the SQL; the
// group's IDs are bound first, `params` after them. `run` gets each group's
// statement and values to read its rows.
void ForEachSheetGroup(
    const QList<int> &sheetIDs, const std::function<QString(const QString &sheets)> &statement,
    const QVariantList &params,
    const std::function<void(const QString &sql, const QVariantList &bound)> &run);

#pragma once

#include "model/logs/ui/SortedCheckList.h"

class Positions;

// The positions a template applies to: an "All Positions" row and one row per
// position of the sport. All Positions and single positions exclude each
// other: checking or unchecking All Positions clears every position row, and
// toggling a position row clears All Positions.
class PositionCheckList : public SortedCheckList
{
    Q_OBJECT

public:
    static inline const QString AllPositions = QStringLiteral("All Positions");

    explicit PositionCheckList(QWidget *parent = nullptr);

    // Fills the list: All Positions and the positions (none when null).
    void setPositions(const Positions *positions);
    QListWidgetItem *allPositionsRow() const { return m_allRow; }

    // Checks All Positions for an empty list, else the position rows named in
    // it (exact names), leaving the other rows as they are.
    void checkList(const QString &list);
    // Empty when All Positions is checked, else the checked positions in list
    // order, joined by ",".
    QString positionList() const;
    // The texts of all checked rows in list order (All Positions included).
    QStringList checkedTexts() const;

private:
    void applyRules(QListWidgetItem *toggled);

    QListWidgetItem *m_allRow = nullptr;
};

/*
 * Ties the tick marks of a sorted list to a stored list of position names. setPositions() must run
 * first, because checkList() only ticks rows that already exist and both rely on m_allRow. The
 * all-positions row and the single rows exclude each other only through rowToggled, which
 * setChecked() does not emit, so code that ticks rows itself must clear the other side.
 */
#include "model/logs/ui/PositionCheckList.h"

#include "common/PositionList.h"
#include "model/organisation/Positions.h"

PositionCheckList::PositionCheckList(QWidget *parent) : SortedCheckList(parent)
{
    connect(this, &SortedCheckList::rowToggled, this, &PositionCheckList::applyRules);
}

void PositionCheckList::setPositions(const Positions *positions)
{
    clear();
    // Added first, so a position of the same name sorts after it.
    m_allRow = addRow(AllPositions, 0);
    if (positions)
        for (const PositionClass &position : *positions)
            addRow(position.Description, position.ID);
}

void PositionCheckList::checkList(const QString &list)
{
    // Mirrors positionList(), which gives an empty list back when the all-positions row is ticked.
    if (list.trimmed().isEmpty()) {
        setChecked(m_allRow, true);
        return;
    }
    const QStringList names = PositionList::split(list);
    for (int i = 0; i < count(); ++i)
        if (item(i) != m_allRow && names.contains(item(i)->text()))
            setChecked(item(i), true);
}

QString PositionCheckList::positionList() const
{
    if (isChecked(m_allRow))
        return {};
    QStringList names;
    for (QListWidgetItem *row : checkedRows())
        names.append(row->text());
    return PositionList::join(names);
}

QStringList PositionCheckList::checkedTexts() const
{
    QStringList texts;
    for (QListWidgetItem *row : checkedRows())
        texts.append(row->text());
    return texts;
}

void PositionCheckList::applyRules(QListWidgetItem *toggled)
{
    // The toggled row has already changed and is left alone, so unticking the last position leaves
    // nothing ticked.
    if (toggled != m_allRow) {
        setChecked(m_allRow, false);
        return;
    }
    for (int i = 0; i < count(); ++i)
        if (item(i) != m_allRow)
            setChecked(item(i), false);
}

#include "logentry/ui/TraceList.h"

#include <QAbstractItemDelegate>
#include <QFontMetrics>

#include <algorithm>

TraceList::TraceList(QWidget *parent) : QListWidget(parent)
{
    setUniformItemSizes(true);
}

void TraceList::add(const QString &line)
{
    m_waiting.append(line);
    if (m_waiting.size() >= std::max(Block, qsizetype(count())))
        showWaiting();
}

void TraceList::showWaiting()
{
    if (m_waiting.isEmpty())
        return;
    const QFontMetrics metrics = fontMetrics();
    for (const QString &line : std::as_const(m_waiting))
        m_widest = std::max(m_widest, metrics.horizontalAdvance(line));
    addItems(m_waiting);
    m_waiting.clear();
    // The list sizes every row as its last: that one gets its own height and
    // the widest line's width, with the margins its own text gets.
    QListWidgetItem *last = item(count() - 1);
    const QModelIndex index = indexFromItem(last);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QSize size = itemDelegateForIndex(index)->sizeHint(option, index);
    size.rwidth() += m_widest - metrics.horizontalAdvance(last->text());
    last->setSizeHint(size);
    scrollToBottom();
}

void TraceList::clearLines()
{
    clear();
    m_waiting.clear();
    m_widest = 0;
}

QString TraceList::text() const
{
    QString text;
    for (int i = 0; i < count(); ++i)
        text += item(i)->text() + QStringLiteral("\r\n");
    return text;
}

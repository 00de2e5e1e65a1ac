#include "mainwindow/TreeWidgetSink.h"

#include "common/NumberedError.h"
#include "mainwindow/TreeIcons.h"

#include <QTreeWidget>

namespace {

constexpr int KeyRole = Qt::UserRole;

} // namespace

void TreeWidgetSink::addNode(const QString &key, const QString &parentKey, const QString &text,
                             const QString &image)
{
    if (m_items.contains(key)) {
        throw NumberedError(35602, QStringLiteral("TreeView.Add"),
                            QStringLiteral("Key is not unique in collection"));
    }
    QTreeWidgetItem *parent = parentKey.isEmpty() ? nullptr : m_items.value(parentKey);
    if (!parentKey.isEmpty() && !parent) {
        throw NumberedError(35601, QStringLiteral("TreeView.Add"),
                            QStringLiteral("Element not found"));
    }
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&m_tree);
    node->setText(0, text);
    node->setData(0, KeyRole, key);
    node->setIcon(0, TreeIcons::icon(image.toInt()));
    m_items.insert(key, node);
}

void TreeWidgetSink::removeNode(const QString &key)
{
    QTreeWidgetItem *node = m_items.value(key);
    if (!node)
        return;
    forget(node);
    delete node; // takes its subtree with it
}

void TreeWidgetSink::setText(const QString &key, const QString &text)
{
    if (QTreeWidgetItem *node = m_items.value(key))
        node->setText(0, text);
}

bool TreeWidgetSink::findNode(const QString &key) const
{
    return m_items.contains(key);
}

void TreeWidgetSink::clear()
{
    m_items.clear();
    m_tree.clear();
}

void TreeWidgetSink::forget(QTreeWidgetItem *item)
{
    m_items.remove(item->data(0, KeyRole).toString());
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
}

QStringList TreeWidgetSink::childKeys(const QString &key) const
{
    QStringList keys;
    if (key.isEmpty()) {
        for (int i = 0; i < m_tree.topLevelItemCount(); ++i)
            keys.append(keyOf(m_tree.topLevelItem(i)));
    } else if (const QTreeWidgetItem *node = m_items.value(key)) {
        for (int i = 0; i < node->childCount(); ++i)
            keys.append(keyOf(node->child(i)));
    }
    return keys;
}

QString TreeWidgetSink::text(const QString &key) const
{
    const QTreeWidgetItem *node = m_items.value(key);
    return node ? node->text(0) : QString();
}

bool TreeWidgetSink::isExpanded(const QString &key) const
{
    const QTreeWidgetItem *node = m_items.value(key);
    return node && node->isExpanded();
}

void TreeWidgetSink::setExpanded(const QString &key, bool expanded)
{
    if (QTreeWidgetItem *node = m_items.value(key))
        node->setExpanded(expanded);
}

QString TreeWidgetSink::keyOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, KeyRole).toString() : QString();
}

/*
 * Small helpers for building and reading the controls of a tag builder. List rows carry their ID
 * as user data, written by fillSorted() and read back by selectID() and selectedID(), so sorting
 * never breaks the link between a row and its template.
 */
#include "reports/ui/TagBuilderParts.h"

#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include <algorithm>

namespace TagBuilderParts {

QLabel *newPreview(const char *objectName, QWidget *parent)
{
    auto *preview = new QLabel(parent);
    preview->setObjectName(QLatin1String(objectName));
    // Plain text keeps anything in a tag that looks like markup from being interpreted.
    preview->setTextFormat(Qt::PlainText);
    QFont bold = preview->font();
    bold.setBold(true);
    preview->setFont(bold);
    return preview;
}

void showTag(QLabel &preview, const QString &opener, const QString &body, const QString &closer)
{
    preview.setText(opener + body + closer);
}

QListWidget *newTemplateList(const char *objectName, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(objectName));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

void fillSorted(QListWidget &list, QList<std::pair<QString, int>> rows)
{
    // The sort is stable, so rows whose texts differ only in case keep the order in which they
    // came.
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    list.clear();
    for (const auto &[text, id] : rows) {
        // Passing the list to the constructor already appends the item.
        auto *item = new QListWidgetItem(text, &list);
        item->setData(Qt::UserRole, id);
    }
}

void selectID(QListWidget &list, int id)
{
    // The old selection goes first, so an ID that no row carries leaves nothing selected.
    list.setCurrentRow(-1);
    list.clearSelection();
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->data(Qt::UserRole).toInt() == id) {
            list.setCurrentRow(row);
            return;
        }
}

// An empty result differs from an ID of 0, which a row could carry.
std::optional<int> selectedID(const QListWidget &list)
{
    const QList<QListWidgetItem *> selected = list.selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.first()->data(Qt::UserRole).toInt();
}

QRadioButton *addOption(QButtonGroup &group, int id, const char *objectName, const char *caption,
                        QWidget *parent)
{
    auto *option = new QRadioButton(QLatin1String(caption), parent);
    option->setObjectName(QLatin1String(objectName));
    group.addButton(option, id);
    return option;
}

} // namespace TagBuilderParts

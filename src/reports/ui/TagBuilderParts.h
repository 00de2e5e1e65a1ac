#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

class QButtonGroup;
class QLabel;
class QListWidget;
class QRadioButton;
class QWidget;

// What the tag builders share: the line that shows the tag being built and
// the list of templates to build it from.
namespace TagBuilderParts {

// The bold line that shows the tag between its brackets, ampersands as they are.
QLabel *newPreview(const char *objectName, QWidget *parent);
void showTag(QLabel &preview, const QString &opener, const QString &body, const QString &closer);

// A list of rows (text, ID) kept sorted by text without regard to case.
QListWidget *newTemplateList(const char *objectName, QWidget *parent);
void fillSorted(QListWidget &list, QList<std::pair<QString, int>> rows);
// The templates of every group as rows "group - template" carrying the
// template's ID, sorted as above.
template <typename Groups, typename TemplatesOf>
void fillTemplates(QListWidget &list, const Groups &groups, TemplatesOf templatesOf)
{
    QList<std::pair<QString, int>> rows;
    for (const auto &group : groups)
        for (const auto &item : templatesOf(group))
            rows.append({group.Description + QStringLiteral(" - ") + item.Description, item.ID});
    fillSorted(list, std::move(rows));
}
// Selects the first row carrying the ID; none when no row does.
void selectID(QListWidget &list, int id);
// The ID of the selected row; nothing when no row is selected.
std::optional<int> selectedID(const QListWidget &list);

// A new option of the group, carrying the ID.
QRadioButton *addOption(QButtonGroup &group, int id, const char *objectName, const char *caption,
                        QWidget *parent);

} // namespace TagBuilderParts

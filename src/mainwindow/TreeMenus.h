#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;

// The popup menus of the navigation tree, one per node kind, each showing its
// own items. Menus and items carry their entry names as object names; a
// chosen item is passed to the handler by its name.
class TreeMenus
{
public:
    using Handler = std::function<void(const QString &item)>;

    // The menus are children of the owner.
    TreeMenus(QWidget &owner, Handler handler);

    // The popup menu of that name, or none.
    QMenu *menu(const QString &name) const { return m_menus.value(name); }
    // Every popup menu.
    QList<QMenu *> all() const { return m_menus.values(); }

private:
    QHash<QString, QMenu *> m_menus;
};

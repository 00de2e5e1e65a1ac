/*
 * Carries the expanded state of the tree to and from the user's row as one text of keys. Saving
 * replaces the whole list; restoring only expands and never collapses a node.
 */
#include "tree/TreeMemory.h"

#include "common/NavigationTree.h"
#include "common/Variant.h"
#include "engine/Database.h"

namespace TreeMemory {

QString ExpandedNodesText(const NavigationTree &tree)
{
    // A node marked expanded but without children is left out, as it has nothing to show.
    QStringList expanded;
    for (const QString &key : tree.allKeys())
        if (tree.isExpanded(key) && !tree.childKeys(key).isEmpty())
            expanded.append(key);
    return expanded.join(QLatin1Char(' '));
}

void SaveTreeState(Database &db, const QString &userID, const NavigationTree &tree)
{
    if (userID.isEmpty())
        return;
    db.execute(QStringLiteral("UPDATE Users SET ExpandedNodes = ? WHERE UserID = ?"),
               {ExpandedNodesText(tree), userID});
}

void SetTreeState(Database &db, const QString &userID, NavigationTree &tree)
{
    if (userID.isEmpty())
        return;
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT ExpandedNodes FROM Users WHERE UserID = ?"), {userID});
    if (rs.recordCount() == 0)
        return;
    const QVariant stored = rs.value(QStringLiteral("ExpandedNodes"));
    if (Variant::isNull(stored))
        return;
    // Splitting an empty text yields one empty part, hence the check for an empty key before the
    // lookup.
    for (const QString &key : stored.toString().split(QLatin1Char(' ')))
        if (!key.isEmpty() && tree.findNode(key))
            tree.setExpanded(key, true);
}

} // namespace TreeMemory

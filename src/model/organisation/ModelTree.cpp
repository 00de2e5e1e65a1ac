/*
 * Forwards every tree operation to the installed navigation tree, looked up through Global() at
 * each call. Adding, removing and renaming also register a rollback step while a transaction is
 * open. Those steps act on the installed tree directly, so undoing a change registers no new step.
 */
#include "model/organisation/ModelTree.h"

#include "common/GlobalState.h"
#include "common/NavigationTreeSink.h"
#include "model/organisation/ModelUndo.h"

#include <memory>

namespace {

class UndoableTree final : public NavigationTreeSink
{
public:
    void addNode(const QString &key, const QString &parentKey, const QString &text,
                 const QString &image) override
    {
        NavigationTreeSink &tree = Global().tree();
        tree.addNode(key, parentKey, text, image);
        ModelUndo::onRollback([&tree, key] { tree.removeNode(key); });
    }

    void removeNode(const QString &key) override
    {
        NavigationTreeSink &tree = Global().tree();
        if (!ModelUndo::pending()) {
            tree.removeNode(key);
            return;
        }
        // The step owns the taken node: a rollback puts it back, and dropping the step after
        // commit releases it.
        std::shared_ptr<TakenTreeNode> taken = tree.takeNode(key);
        if (taken)
            ModelUndo::onRollback([taken] { taken->putBack(); });
    }

    std::unique_ptr<TakenTreeNode> takeNode(const QString &key) override
    {
        return Global().tree().takeNode(key);
    }

    void setText(const QString &key, const QString &text) override
    {
        NavigationTreeSink &tree = Global().tree();
        // The old text is captured before the assignment below overwrites it; an absent key has
        // none to restore.
        if (ModelUndo::pending() && tree.findNode(key))
            ModelUndo::onRollback([&tree, key, old = tree.text(key)] { tree.setText(key, old); });
        tree.setText(key, text);
    }

    QString text(const QString &key) const override { return Global().tree().text(key); }
    bool findNode(const QString &key) const override { return Global().tree().findNode(key); }
};

} // namespace

NavigationTreeSink &ModelTree()
{
    static UndoableTree tree;
    return tree;
}

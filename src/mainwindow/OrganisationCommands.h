#pragma once

#include "commands/ui/OrganisationDialogs.h"
#include "common/GlobalState.h"
#include "exchange/ui/ExchangeDialogs.h"
#include "handheld/ui/HandheldDialogs.h"

#include <QObject>

class CommandWindow;
class GlobalState;
class QTreeWidget;
class TreeController;

// Gives the tree's menus, keys, double-clicks and the group list pane the
// commands on programs, sports, teams and athletes, the tree clipboard's Copy,
// Cut and Paste of every kind, and the tools, transfer and device commands. Owned by the
// main window.
class OrganisationCommands : public QObject
{
public:
    // applyPreferences shows the user's options anew (after "Mobile Device...").
    OrganisationCommands(TreeController &tree, CommandWindow &window, QTreeWidget &treeWidget,
                         QWidget &parent, std::function<void()> applyPreferences);

private:
    void addProgramCommands();
    void addSportCommands();
    void addTeamCommands();
    void addAthleteCommands();
    // Copy and Cut of log and ranking groups, log and report templates.
    void addGroupClipboardItems();
    // The Paste items of every kind.
    void addPasteCommands();
    void addToolCommands();
    // Sets the command under each name (a menu item and the main window
    // operation it runs).
    void set(std::initializer_list<const char *> names, const std::function<void()> &command);
    // The same for a command on the current object of a kind, which does
    // nothing when there is none.
    template <typename T>
    void setOn(std::initializer_list<const char *> names, T *GlobalState::*current,
               const std::function<void(T &)> &run);
    // The group list pane's command on the object of its row (else the
    // current one of the kind).
    template <typename T>
    void setOnRow(const char *name, T *GlobalState::*current, const std::function<void(T &)> &run);

    TreeController &m_tree;
    CommandWindow &m_window;
    QTreeWidget &m_treeWidget;
    OrganisationDialogs m_dialogs;
    ExchangeDialogs m_exchange;
    HandheldDialogs m_handheld;
};

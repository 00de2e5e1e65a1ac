#pragma once

// What the main window does around the opening of a file. The ui implements it
// with the window's tree, caption and menus; tests record the calls.
class FileSessionWindow
{
public:
    virtual ~FileSessionWindow() = default;

    // Empties the tree, hides the detail frames, sets the caption without a
    // file and blanks the login display.
    virtual void clearMainWindow() = 0;
    // After the window was cleared for a file that opened: the caption with
    // the file, the login display and the tree's root node.
    virtual void showOpenedFile() = 0;
    // The open succeeded: select the root node, menus for the user's level,
    // the user's expanded nodes.
    virtual void fileOpened() = 0;
    // The open was declined or the log-in failed, or the logged-in account
    // was disabled meanwhile: menus for nobody logged in.
    virtual void loggedOut() = 0;
    // The logged-in user's access level or list was changed meanwhile: the
    // login display and the menus for the new access.
    virtual void accessChanged() {}
    // A new file, a copy saved under another name or the compacted open file
    // is open: the views start again from their defaults (page zooms and the
    // rest). Opening an existing file keeps them.
    virtual void startedAfresh() {}
};

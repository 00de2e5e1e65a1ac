#pragma once

#include <QDialog>

class Database;
class QTableWidget;

// The administrator's list of every user of the open file, with commands to
// add, edit and delete users through the user editor. Every change is stored
// at once and the list is read again from the file afterwards.
class frmUsers : public QDialog
{
    Q_OBJECT

public:
    explicit frmUsers(Database &db, QWidget *parent = nullptr);

    void FillUserGrid();

private:
    // The user ID of the grid's current row; empty when it is no data row.
    QString currentUserID() const;
    void newUser();
    void editUser();
    // Opens the user editor for the ID (or a new user) and stores what it returns.
    void runEditor(const QString &userID);
    void deleteUser();
    // Narrows the grid, which then scrolls, where the window would be wider
    // than the screen it shows on.
    void fitOnScreen();

    Database &m_db;
    QTableWidget *m_flxUsers;
};

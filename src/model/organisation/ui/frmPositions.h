#pragma once

#include <QDialog>

class QListWidget;

// The positions of the current sport: new, edit (also by a double click) and
// delete, refused while an athlete of the sport holds the position. Every
// change is stored at once.
class frmPositions : public QDialog
{
    Q_OBJECT

public:
    explicit frmPositions(QWidget *parent = nullptr);

private:
    void fill();
    void newPosition();
    void editPosition();
    void deletePosition();

    QListWidget *m_lstPositions;
};

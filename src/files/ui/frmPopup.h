#pragma once

#include "files/HintPage.h"

#include <QDialog>

class Database;
class QCheckBox;
class QLabel;
class QPushButton;

// Shows one hint page by page. "Done" is the only way out; when the hint allows
// it and "Don't show this hint anymore" is ticked, the hint is marked in the
// hint database so that HintPage::readHint no longer offers it.
class frmPopup : public QDialog
{
    Q_OBJECT

public:
    // `pages` in sequence order (not empty); `hints` receives the mark and may
    // be null, in which case nothing is written.
    frmPopup(QList<HintPage> pages, Database *hints, QWidget *parent = nullptr);

    int currentPage() const { return m_current; }
    void ShowPopupRecord();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void step(int delta);
    void finish();
    // Sizes the window around content of the given size (twips) and lays out
    // the title and the buttons below it.
    void layOutAround(int contentWidth, int contentHeight);

    QList<HintPage> m_pages;
    Database *m_hints;
    int m_current = 0;
    bool m_finished = false;
    QLabel *m_lblPopupTitle;
    QLabel *m_lblPopupText;
    QLabel *m_pctPopupImage;
    QCheckBox *m_chkShowNoMore;
    QPushButton *m_cmdPrevious;
    QPushButton *m_cmdNext;
    QPushButton *m_cmdOK;
};

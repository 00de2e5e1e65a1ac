#pragma once

#include "model/reports/QuickReportContents.h"

#include <QFrame>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class SportClass;

// The designer's controls of a columnar report section: the three parts of
// the page heading, the fields available and the fields on the report (each
// one a field item with its settings, the column order from top to bottom),
// the three fonts and whether the column headings print. One frame serves
// every section: load() fills it from a section's stored definition, pack()
// gives the definition back. The flag and the heading texts stay as last
// loaded when a definition lacks them.
class QuickReportFrame final : public QFrame
{
    Q_OBJECT

public:
    QuickReportFrame(SportClass &sport, QWidget *parent = nullptr);

    // Refills the available fields from the file's special tags and the
    // sport's log and ranking templates, then shows the definition. Loading is
    // no edit: it signals nothing.
    void load(const QString &contents);
    QString pack() const;

    // The class code of a field on the report: 0 the blank column, 1 to 1000 a
    // special tag, 1001 to 2000 a log template, above 2000 a ranking template.
    int fieldCode(int row) const;

Q_SIGNALS:
    // An edit of the definition (dataChanged), or a redraw wanted without one.
    void edited(bool dataChanged);

private:
    void fillAvailableFields();
    void addField();
    void removeField();
    void moveField(int step);
    void configureField();
    void chooseFont(QuickReportFont &font);
    void headingEdited(QPlainTextEdit *box, QString &text);

    SportClass &m_sport;
    bool m_loading = false;
    bool m_showColumnHeading = true;
    QString m_headingLeft;
    QString m_headingCenter;
    QString m_headingRight;
    QuickReportFont m_pageHeadingFont;
    QuickReportFont m_columnHeadingFont;
    QuickReportFont m_bodyFont;

    QPlainTextEdit *m_txtHeaderLeft;
    QPlainTextEdit *m_txtHeaderCenter;
    QPlainTextEdit *m_txtHeaderRight;
    QListWidget *m_lstAvailable;
    QListWidget *m_lstInUse;
    QCheckBox *m_chkDisplayColumnHeader;
    QPushButton *m_cmdColumnHeaderFontSettings;
};

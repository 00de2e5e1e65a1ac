#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SportClass;

// "Configure Report Field": the heading, width, alignments, wrapping and tag
// of one column of a columnar report section. The caller sets FieldConfig (the
// field item) and FieldItem (its class code: 1001 to 2000 a log template,
// above 2000 a ranking template), shows the dialog modally, and reads
// FieldConfig back unless CancelClicked. OK refuses a width that is not a
// number, and a heading or tag holding a character the stored form reserves.
class frmConfigureReportField : public QDialog
{
    Q_OBJECT

public:
    // The sport's templates are what "Edit Tag..." offers in the tag builders.
    frmConfigureReportField(SportClass &sport, QWidget *parent = nullptr);

    QString FieldConfig;
    int FieldItem = 0;
    bool CancelClicked = true;

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int tagKind() const;
    void editTag();
    void ok();

    SportClass &m_sport;
    QString m_fieldName;
    QLabel *m_lblFieldName;
    QLineEdit *m_txtColumnHeading;
    QLineEdit *m_txtColumnWidth;
    QButtonGroup *m_widthKinds;
    QButtonGroup *m_hAligns;
    QButtonGroup *m_vAligns;
    QCheckBox *m_chkWrapText;
    QCheckBox *m_chkVerticalBorders;
    QLineEdit *m_txtTag;
    QPushButton *m_cmdTagSettings;
};

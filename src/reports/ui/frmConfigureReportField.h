#pragma once

#include <QDialog>

#include <functional>
#include <optional>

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
    // Edits a log (tagKind 1) or ranking (tagKind 2) tag, brackets included,
    // in its tag builder for the sport; nothing when the tag names no template
    // of the sport or the builder was cancelled.
    using TagEditor = std::function<std::optional<QString>(QWidget &owner, const SportClass &sport,
                                                           int tagKind, const QString &tag)>;
    // The tag builders, when the program has them; "Edit Tag..." is disabled without.
    static TagEditor &tagEditor();

    frmConfigureReportField(const SportClass &sport, QWidget *parent = nullptr);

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

    const SportClass &m_sport;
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

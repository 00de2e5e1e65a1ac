#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// Composes the scoring formula of a ranking template. Buttons and the list of
// functions insert the names the evaluator understands at the caret; "Validate
// Formula" evaluates the text once with a test athlete. The caller sets the
// formula, runs exec() and reads CancelClicked and Formula: OK hands back the
// text, Cancel (Escape, the close box) hands back "" with CancelClicked set.
class frmFormulaEditor : public QDialog
{
    Q_OBJECT

public:
    explicit frmFormulaEditor(const QString &formula, QWidget *parent = nullptr);

    const QString &Formula() const { return m_formula; }
    bool CancelClicked() const { return m_cancelClicked; }

    void reject() override;

private:
    void insert(const QString &text);
    QPushButton *insertButton(const QString &name, const QString &caption, const QString &text,
                              const QString &tooltip = QString());
    QWidget *rowsFrame();
    QWidget *athleteFrame();
    QWidget *keypadFrame();
    QWidget *functionsFrame();
    QTableWidget *examples();
    void toggleExamples();
    void validate();
    void ok();

    QString m_formula;
    bool m_cancelClicked = false;
    QPlainTextEdit *m_txtFormula;
    QPushButton *m_cmdExamples;
    QTableWidget *m_flxExamples;
};

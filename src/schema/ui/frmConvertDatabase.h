#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// Asks whether a database file that differs from the current layout may be
// converted, and can unfold the list of differences, copy it or print it.
// Yes and No set the answer and close the dialog; Esc means No, and the close
// box leaves the answer at 0, which the caller takes as a refusal too.
class frmConvertDatabase : public QDialog
{
    Q_OBJECT

public:
    explicit frmConvertDatabase(QWidget *parent = nullptr);

    void setPassedSourceFileName(const QString &path);
    QString PassedSourceFileName() const { return m_sourceFileName; }
    void setConversionDetails(const QString &details);
    QString ConversionDetails() const;
    // 6 after Yes, 7 after No, 0 until one of them is pressed.
    int ConvertAnswer() const { return m_answer; }

    // The text that Copy Details and Print Details hand on.
    QString detailsReport() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void answer(int value);
    void toggleDetails();
    void copyDetails();
    void printDetails();

    QString m_sourceFileName;
    int m_answer = 0;
    QLabel *m_label1;
    QPushButton *m_cmdYes;
    QPushButton *m_cmdNo;
    QPushButton *m_cmdViewChanges;
    QWidget *m_detailsArea;
    QPlainTextEdit *m_txtConversionDetails;
    QPushButton *m_cmdPrintDetails;
    QPushButton *m_cmdCopyDetails;
};

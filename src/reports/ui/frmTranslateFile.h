#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;

// "TranslateFile": one copy of a chosen plain text or RTF document per
// athlete of the current team, its log tags filled, written into the chosen
// destination folder (at first the source's own) and named after the athlete
// and the current report template.
class frmTranslateFile final : public QDialog
{
    Q_OBJECT

public:
    explicit frmTranslateFile(QWidget *parent = nullptr);

    // The choosers of the source file and the destination folder; tests
    // replace them. Each gives an empty text when cancelled.
    std::function<QString(QWidget *)> chooseSource;
    std::function<QString(QWidget *)> chooseFolder;

private:
    void browseSource();
    void browseDestination();
    void translate();

    QLineEdit *m_txtSourceFile;
    QLineEdit *m_txtDestinationFile;
    QString m_sourceFolder; // with its trailing separator
};

#pragma once

#include <QLineEdit>
#include <QObject>

// Makes a text box select its whole text whenever it receives the focus.
class SelectAllOnFocus : public QObject
{
    Q_OBJECT

public:
    static void install(QLineEdit *edit);
    // A new text box with the object name that selects its text on focus.
    static QLineEdit *newLineEdit(const char *objectName, QWidget *parent,
                                  QLineEdit::EchoMode echo = QLineEdit::Normal);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

#pragma once

#include <QGroupBox>

class QHBoxLayout;

// A detail frame that shows one template for reading, with the New, Delete,
// Edit and Print buttons at its bottom right that ask for the template
// commands.
class TemplateFrame : public QGroupBox
{
    Q_OBJECT

public:
    TemplateFrame(const QString &name, const QString &caption, QWidget *parent);

Q_SIGNALS:
    void newTemplateRequested();
    void deleteTemplateRequested();
    void editTemplateRequested();
    void printRequested();

protected:
    // The four buttons in a row that keeps them at the right, named in the
    // order New, Delete, Edit, Print.
    QHBoxLayout *templateButtons(const QStringList &names);
};

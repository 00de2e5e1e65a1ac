/*
 * Provides the common body of small modal questions. The constructor puts the question above an
 * empty button row, which derived dialogs fill through addChoice() and then addCancel().
 */
#include "views/ui/SelectionDialog.h"

#include "common/ui/ReturnKey.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SelectionDialog::SelectionDialog(const QString &title, const QString &question, QWidget *parent)
    : QDialog(parent), m_rows(new QVBoxLayout(this)), m_buttons(new QHBoxLayout)
{
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    auto *label = new QLabel(question, this);
    label->setObjectName(QStringLiteral("Label1"));
    m_rows->addWidget(label);
    m_rows->addLayout(m_buttons);
    // Holds the dialog at the size its contents need, so it widens as buttons are added later and
    // the user can't resize it.
    m_rows->setSizeConstraint(QLayout::SetFixedSize);
    ReturnPressesOnlyTheDefault(*this);
}

void SelectionDialog::addChoice(const char *name, const QString &caption,
                                std::function<void()> choose)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    m_buttons->addWidget(button);
    // The choice is recorded before accept() hides the dialog, because the caller reads the
    // results once it is hidden. Clearing Cancel undoes an earlier cancelled showing.
    connect(button, &QPushButton::clicked, this, [this, choose = std::move(choose)] {
        choose();
        Cancel = false;
        accept();
    });
}

void SelectionDialog::addCancel()
{
    auto *button = new QPushButton(QStringLiteral("Cancel"), this);
    button->setObjectName(QStringLiteral("cmdCancel"));
    m_buttons->addWidget(button);
    connect(button, &QPushButton::clicked, this, &SelectionDialog::reject);
}

void SelectionDialog::reject()
{
    Cancel = true;
    QDialog::reject();
}

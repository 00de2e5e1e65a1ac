#include "common/ui/ReturnKey.h"

#include <QDialog>
#include <QEvent>
#include <QPushButton>

namespace {

void keepAutoDefaultForTheDefault(const QDialog &dialog)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->window() == &dialog && !button->isDefault())
            button->setAutoDefault(false);
}

// Applies the rule again when the dialog is shown, before the dialog picks
// an automatic default of its own.
class OnShow final : public QObject
{
public:
    explicit OnShow(QDialog &dialog) : QObject(&dialog), m_dialog(dialog)
    {
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_dialog && event->type() == QEvent::Show)
            keepAutoDefaultForTheDefault(m_dialog);
        return false;
    }

private:
    QDialog &m_dialog;
};

} // namespace

void ReturnPressesOnlyTheDefault(QDialog &dialog)
{
    keepAutoDefaultForTheDefault(dialog);
    new OnShow(dialog);
}

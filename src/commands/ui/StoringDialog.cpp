#include "commands/ui/StoringDialog.h"

void StoringDialog::done(int result)
{
    if (result == Accepted && m_store) {
        switch (m_store()) {
        case AnswerStored::Yes:
            break;
        case AnswerStored::TryAgain:
            return;
        case AnswerStored::No:
            // The dialog's own reject clears what it would hand back.
            reject();
            return;
        }
    }
    QDialog::done(result);
}

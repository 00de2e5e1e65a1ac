#pragma once

#include "commands/AnswerStore.h"

#include <QDialog>

#include <functional>

// A dialog whose OK stores its answer before the dialog closes. The dialog's
// own OK checks its entries first and accepts only valid ones; the store then
// decides: stored, the dialog closes accepted; refused or failed, it closes
// rejected; refused because another program holds the file, the same dialog
// stays on screen with what was typed, for OK to try again.
class StoringDialog : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;

    // Without a store, OK closes the dialog as any other.
    void setStore(std::function<AnswerStored()> store) { m_store = std::move(store); }

    void done(int result) override;

private:
    std::function<AnswerStored()> m_store;
};

#pragma once

#include <QDialog>

// A device window that runs long commands: while one runs, the window's
// commands return at once and the window does not close.
class BusyDialog : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;

    bool busy() const { return m_busy; }
    void reject() override;

protected:
    // Marks the window busy for its lifetime.
    class Busy
    {
    public:
        explicit Busy(BusyDialog &dialog) : m_dialog(dialog) { m_dialog.m_busy = true; }
        ~Busy() { m_dialog.m_busy = false; }
        Busy(const Busy &) = delete;
        Busy &operator=(const Busy &) = delete;

    private:
        BusyDialog &m_dialog;
    };

    void closeEvent(QCloseEvent *event) override;

private:
    bool m_busy = false;
};

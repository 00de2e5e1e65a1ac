#pragma once

#include "common/BackgroundWriter.h"
#include "common/ProgressSink.h"

#include <QList>

#include <optional>

class QProgressDialog;
class QWidget;

// Shows the progress of long operations (opening, reloading, compacting a
// file) in a modal progress dialog over the main window: the window keeps
// painting but takes no input until the operation ends. A maximum of 0 shows
// a busy bar for work that cannot count its steps. Progress begun inside
// another shows in the same dialog (under the outer caption when it has none of
// its own); the outer caption and range come back when the inner one ends. The
// hourglass shows while the dialog does; once the work ends and the command
// has returned, the file's cached pages go back to the system, and so does
// the memory it freed (on a thread of its own).
class ProgressDialogSink final : public ProgressSink
{
public:
    explicit ProgressDialogSink(QWidget &owner);
    ~ProgressDialogSink() override;

    void begin(const QString &caption, int maximum) override;
    void setValue(int value) override;
    void end() override;

    // The dialog while progress is shown, else nullptr.
    QProgressDialog *dialog() const { return m_dialog; }

private:
    struct Step
    {
        QString caption;
        int maximum;
    };

    void show(const Step &step);

    QWidget &m_owner;
    QProgressDialog *m_dialog = nullptr; // a child of the owner, deleted by end()
    QList<Step> m_steps;
    std::optional<BackgroundWriter> m_returning; // hands freed memory back
};

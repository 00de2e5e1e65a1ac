#pragma once

#include "model/logs/PreconfiguredRows.h"

#include <QDialog>

class QTreeWidget;

// Lists the sample templates of one kind under their group headings and lets
// the user pick one. Headings cannot be selected. OK hands back the ID of the
// selected template (0 when none); Cancel, Escape and the close box hand back 0
// with Cancelled set. The list is read when the picker is made.
class PreconfiguredPicker : public QDialog
{
    Q_OBJECT

public:
    struct Texts
    {
        QString caption;
        QString label;
        QString listName;
        int listWidthTwips;
    };

    PreconfiguredPicker(PreconfiguredKind kind, const Texts &texts, QWidget *parent);

    bool Cancelled() const { return m_cancelled; }
    // The picked row's ID; 0 when none was picked or the picker was cancelled.
    int selectedID() const { return m_selected; }

    void accept() override;
    void reject() override;

private:
    void fill(PreconfiguredKind kind);

    bool m_cancelled = true;
    int m_selected = 0;
    QTreeWidget *m_list;
};

#pragma once

#include "model/logs/ui/PreconfiguredPicker.h"

// Picks one of the sample log templates the database keeps.
class frmPreconfiguredLogs : public PreconfiguredPicker
{
    Q_OBJECT

public:
    explicit frmPreconfiguredLogs(QWidget *parent = nullptr);

    // The SkillID of the picked template; 0 when none was picked or the picker
    // was cancelled.
    int LogSelected() const { return selectedID(); }
};

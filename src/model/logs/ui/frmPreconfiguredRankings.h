#pragma once

#include "model/logs/ui/PreconfiguredPicker.h"

// Picks one of the sample ranking templates the database keeps.
class frmPreconfiguredRankings : public PreconfiguredPicker
{
    Q_OBJECT

public:
    explicit frmPreconfiguredRankings(QWidget *parent = nullptr);

    // The ComponentID of the picked template; 0 when none was picked or the picker
    // was cancelled.
    int RankingSelected() const { return selectedID(); }
};

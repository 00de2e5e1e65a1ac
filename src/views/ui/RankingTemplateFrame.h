#pragma once

#include "views/ui/TemplateFrame.h"

#include <QList>

class QLabel;
class QRadioButton;
class ViewGrid;
class ViewGridView;
struct RankingTemplateContents;

// The detail frame of one ranking template, for reading: its name, its source
// rows, and its scoring, rounding, order, ties and positions, each option
// group showing the stored choice selected and the others greyed.
class RankingTemplateFrame : public TemplateFrame
{
    Q_OBJECT

public:
    explicit RankingTemplateFrame(QWidget *parent = nullptr);

    void fill(const RankingTemplateContents &contents);

private:
    // Shows the source rows in the grid, which takes their height.
    void showRows(const ViewGrid &rows, int heightTwips);

    QLabel *m_lblComponentName;
    ViewGridView *m_flxRankings;
    QList<QRadioButton *> m_calculation;
    QList<QRadioButton *> m_rounding;
    QList<QRadioButton *> m_order;
    QList<QRadioButton *> m_ties;
    QLabel *m_lblComponentFormula;
    QLabel *m_lblDecimalPlaces;
    QLabel *m_lblRoundingMultiple;
    QLabel *m_lblComponentPositions;
};

/*
 * Connects the ranking check boxes and the athlete filter to a fresh selection of the current
 * node, whose key is read when the control changes and not when it is connected. A check box
 * missing from the frame is skipped without affecting the others.
 */
#include "mainwindow/QuickViewOptionsWiring.h"

#include "common/GlobalState.h"
#include "mainwindow/DetailPanes.h"
#include "mainwindow/TreeController.h"
#include "views/ui/RankingQuickViewFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

namespace QuickViewOptionsWiring {

void connect(DetailPanes &panes, TreeController &tree)
{
    QGroupBox *frame = panes.frame(QStringLiteral("fraQuickView"));
    if (!frame)
        return;
    const auto reshow = [&tree] { tree.SelectNode(QString(Global().CurrentNodeKey)); };
    auto *formulas = frame->findChild<QCheckBox *>(QStringLiteral("chkShowRankingFormulas"));
    for (const char *name : {"chkShowTeamRankings", "chkShowPositionRankings", "chkShowScore",
                             "chkShowRankingDetail", "chkShowRankingFormulas"}) {
        auto *box = frame->findChild<QCheckBox *>(QLatin1String(name));
        if (!box)
            continue;
        QObject::connect(box, &QCheckBox::clicked, frame, [frame, formulas, reshow] {
            // The enabled state is worked out from the options as they stand after the click, and
            // is set before the node is shown anew. Each of the five boxes runs this, whichever
            // was clicked.
            if (formulas)
                formulas->setEnabled(RankingQuickViewFrame::options(*frame).formulasEnabled());
            reshow();
        });
    }
    // Refilling the filter blocks its signals, so only a choice shows anew.
    QObject::connect(&panes.athleteFilter(), &QComboBox::currentIndexChanged, frame,
                     [reshow] { reshow(); });
}

} // namespace QuickViewOptionsWiring

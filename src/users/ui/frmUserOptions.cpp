/*
 * Lets the user choose pane font sizes, tool tips and color legends, with a sample label beside
 * each font list. The constructor shows the settings held in Global(), and changing a list only
 * redraws its sample. Nothing reaches the global state until apply(), which writes the choices
 * there, saves them and emits preferencesApplied(), or puts the old values back if saving fails.
 * OK is apply() followed by closing; Apply leaves the dialog open.
 */
#include "users/ui/frmUserOptions.h"

#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"
#include "users/FontSizeChoices.h"
#include "users/UserPreferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QComboBox *newList(const char *name, const QStringList &items, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->addItems(items);
    return list;
}

QLabel *newSample(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setPointSizeF(8.25);
    label->setFont(font);
    // Keeps the column from changing width with each sample that fits into 220 pixels.
    label->setMinimumWidth(220);
    return label;
}

QCheckBox *newCheck(const char *name, const QString &caption, bool checked, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

// Changes the size only: the font is copied from the label, so its face stays. A missing size is
// drawn at 8 points.
void setPoints(QLabel *label, std::optional<int> points)
{
    QFont font = label->font();
    font.setPointSize(points.value_or(8));
    label->setFont(font);
}

} // namespace

frmUserOptions::frmUserOptions(QWidget *parent) : QDialog(parent, FixedDialogFlags)
{
    setObjectName(QStringLiteral("frmUserOptions"));
    setWindowTitle(QStringLiteral("User Options"));
    const GlobalState &g = Global();

    auto *fraFonts = new QGroupBox(QStringLiteral("Font Sizes"), this);
    fraFonts->setObjectName(QStringLiteral("fraFonts"));
    // FontSizeChoices translates between list positions and stored codes, so the order of the
    // items matters. The two lists differ: "Small" is position 0 here but 1 in the detail list,
    // which is why each has its own conversion functions.
    m_cboNavigationFontSize = newList(
        "cboNavigationFontSize",
        {QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")}, fraFonts);
    m_cboDetailFontSize = newList("cboDetailFontSize",
                                  {QStringLiteral("XSmall"), QStringLiteral("Small"),
                                   QStringLiteral("Medium"), QStringLiteral("Large")},
                                  fraFonts);
    m_lblNavigationFontSize =
        newSample("lblNavigationFontSize", QStringLiteral("Sample Navigation Size"), fraFonts);
    m_lblDetailFontSize =
        newSample("lblDetailFontSize", QStringLiteral("Sample Detail Size"), fraFonts);
    auto *fonts = new QGridLayout(fraFonts);
    fonts->addWidget(new QLabel(QStringLiteral("Navigation Pane"), fraFonts), 0, 0);
    fonts->addWidget(m_cboNavigationFontSize, 0, 1);
    fonts->addWidget(m_lblNavigationFontSize, 0, 2);
    fonts->addWidget(new QLabel(QStringLiteral("Detail Pane"), fraFonts), 1, 0);
    fonts->addWidget(m_cboDetailFontSize, 1, 1);
    fonts->addWidget(m_lblDetailFontSize, 1, 2);

    auto *tips = new QGroupBox(QStringLiteral("Tool Tips"), this);
    m_chkNavigationTooltips = newCheck("chkNavigationTooltips", QStringLiteral("Navigation Pane"),
                                       g.NavigationTooltipsActive, tips);
    m_chkDetailTooltips =
        newCheck("chkDetailTooltips", QStringLiteral("Detail Pane"), g.DetailTooltipsActive, tips);
    auto *tipsLayout = new QVBoxLayout(tips);
    tipsLayout->addWidget(m_chkNavigationTooltips);
    tipsLayout->addWidget(m_chkDetailTooltips);

    auto *legends = new QGroupBox(QStringLiteral("Legends"), this);
    m_chkShowColorLegends = newCheck("chkShowColorLegends", QStringLiteral("Show Color Legends"),
                                     g.ShowColorLegends, legends);
    (new QVBoxLayout(legends))->addWidget(m_chkShowColorLegends);

    const OkCancelButtons buttons(this, false);
    // Closes only when the choices were stored; after a failed save the dialog stays open for
    // another try.
    connect(buttons.ok, &QPushButton::clicked, this, [this] {
        if (apply())
            accept();
    });
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *cmdApply = new QPushButton(QStringLiteral("Apply"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    buttons.row->addWidget(cmdApply);
    connect(cmdApply, &QPushButton::clicked, this, &frmUserOptions::apply);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(fraFonts);
    layout->addWidget(tips);
    layout->addWidget(legends);
    layout->addLayout(buttons.row);

    // Connected before the first index is set below, so that the same code also draws the initial
    // samples. The stored font size is a code, which NavigationFontPoints() turns into points.
    connect(m_cboNavigationFontSize, &QComboBox::currentIndexChanged, this, [this](int index) {
        setPoints(m_lblNavigationFontSize,
                  NavigationFontPoints(FontSizeChoices::navigationCode(index)));
    });
    connect(m_cboDetailFontSize, &QComboBox::currentIndexChanged, this, [this](int index) {
        setPoints(m_lblDetailFontSize, DetailFontPoints(FontSizeChoices::detailCode(index)));
    });
    // Filling a combo box already selects position 0, and setting the same index again emits no
    // signal. If the stored size were at position 0, its sample would keep the 8.25 points from
    // newSample(). Going to -1 first makes the next call a real change.
    m_cboNavigationFontSize->setCurrentIndex(-1);
    m_cboDetailFontSize->setCurrentIndex(-1);
    m_cboNavigationFontSize->setCurrentIndex(
        FontSizeChoices::navigationIndex(g.NavigationPaneFontSize));
    m_cboDetailFontSize->setCurrentIndex(FontSizeChoices::detailIndex(g.DetailPaneFontSize));
    ReturnPressesOnlyTheDefault(*this);
}

// Returns true when the choices are stored. The Apply button ignores the result; OK uses it to
// decide whether to close.
bool frmUserOptions::apply()
{
    GlobalState &g = Global();
    // The old values are kept because SaveUserPreferences() is given no arguments: the choices
    // have to be in the global state before it is called, and must be taken out again if it
    // throws.
    const float navigation = g.NavigationPaneFontSize;
    const float detail = g.DetailPaneFontSize;
    const bool navigationTips = g.NavigationTooltipsActive;
    const bool detailTips = g.DetailTooltipsActive;
    const bool legends = g.ShowColorLegends;
    g.NavigationPaneFontSize =
        FontSizeChoices::navigationCode(m_cboNavigationFontSize->currentIndex());
    g.DetailPaneFontSize = FontSizeChoices::detailCode(m_cboDetailFontSize->currentIndex());
    g.NavigationTooltipsActive = m_chkNavigationTooltips->isChecked();
    g.DetailTooltipsActive = m_chkDetailTooltips->isChecked();
    g.ShowColorLegends = m_chkShowColorLegends->isChecked();
    try {
        SaveUserPreferences();
    } catch (const NumberedError &e) {
        // Nothing is shown that is not stored; the dialog keeps the choices.
        g.NavigationPaneFontSize = navigation;
        g.DetailPaneFontSize = detail;
        g.NavigationTooltipsActive = navigationTips;
        g.DetailTooltipsActive = detailTips;
        g.ShowColorLegends = legends;
        // The message comes after the old values are back, so anything that reads the settings
        // while it is open finds the ones from before the attempt.
        g.prompter().error(QStringLiteral("User Options"), e.description());
        return false;
    }
    // Emitted only after a successful save, when Global() already holds the new values for the
    // receivers to read. With OK this happens before the dialog closes.
    Q_EMIT preferencesApplied();
    return true;
}

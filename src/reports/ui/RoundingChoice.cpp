/*
 * Offers four exclusive rounding options and an editable multiple. The button IDs in the group are
 * the type numbers themselves, so type() and setType() need no translation. Every change of option
 * runs follow(), which enables or disables the multiple, and then emits changed().
 */
#include "reports/ui/RoundingChoice.h"

#include "common/ui/RoundingMultipleBox.h"
#include "model/reports/StoredText.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

RoundingChoice::RoundingChoice(bool followsChoice, QWidget *parent)
    : QWidget(parent), m_followsChoice(followsChoice), m_options(new QButtonGroup(this))
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The order matters: a row's index becomes its type number and its grid cell. "Up" is index 2,
    // so it lands in row 1, column 0.
    const char *const options[][2] = {{"optRoundNone", "None"},
                                      {"optRoundNearest", "Nearest"},
                                      {"optRoundUp", "Up"},
                                      {"optRoundDown", "Down"}};
    for (int i = 0; i < 4; ++i) {
        auto *option = new QRadioButton(QLatin1String(options[i][1]), this);
        option->setObjectName(QLatin1String(options[i][0]));
        m_options->addButton(option, i);
        layout->addWidget(option, i / 2, i % 2);
    }
    m_options->button(0)->setChecked(true);
    m_lblMultiple = new QLabel(QStringLiteral("Multiple"), this);
    m_lblMultiple->setObjectName(QStringLiteral("lblMultiple"));
    m_cboRoundingMultiple = NewRoundingMultipleBox(this);
    m_lblMultiple->setBuddy(m_cboRoundingMultiple);
    layout->addWidget(m_lblMultiple, 2, 0);
    layout->addWidget(m_cboRoundingMultiple, 2, 1);
    // A switch toggles two buttons, one off and one on; reacting only to the one turned on gives a
    // single changed() per switch.
    connect(m_options, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (!on)
            return;
        follow();
        Q_EMIT changed();
    });
    connect(m_cboRoundingMultiple, &QComboBox::activated, this, &RoundingChoice::changed);
    follow();
}

int RoundingChoice::type() const
{
    // The group answers -1 when nothing is checked, which is read as none.
    return std::max(m_options->checkedId(), 0);
}

void RoundingChoice::setType(int type)
{
    if (type >= 0 && type <= 3)
        m_options->button(type)->setChecked(true);
    follow();
}

float RoundingChoice::multiple() const
{
    return StoredText::readNumber(m_cboRoundingMultiple->currentText()).value_or(0.0f);
}

void RoundingChoice::setMultiple(float multiple)
{
    m_cboRoundingMultiple->setEditText(StoredText::formatNumber(multiple));
}

// Going through 0 first makes an unknown type end as "None" instead of keeping the earlier choice.
void RoundingChoice::setRounding(int type, float multiple)
{
    setType(0);
    setType(type);
    setMultiple(multiple);
}

void RoundingChoice::follow()
{
    const bool on = !m_followsChoice || type() != 0;
    m_lblMultiple->setEnabled(on);
    m_cboRoundingMultiple->setEnabled(on);
}

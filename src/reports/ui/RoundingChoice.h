#pragma once

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QLabel;

// The rounding of a tag builder: "None", "Nearest", "Up" or "Down" and the
// "Multiple" box, whose list offers the usual multiples and which takes any
// typed text. The box is enabled with every choice, or only with a rounding
// chosen when followsChoice is set.
class RoundingChoice final : public QWidget
{
    Q_OBJECT

public:
    RoundingChoice(bool followsChoice, QWidget *parent);

    // 0 none, 1 nearest, 2 up, 3 down; another type leaves the choice as it is.
    int type() const;
    void setType(int type);
    // The multiple as typed, read as a number; 0 when it reads as none.
    float multiple() const;
    void setMultiple(float multiple);
    // A stored rounding: the type ("None" when it is no type) and the multiple.
    void setRounding(int type, float multiple);

Q_SIGNALS:
    // A choice was made, or a multiple picked from the list (typing tells nothing).
    void changed();

private:
    void follow();

    bool m_followsChoice;
    QButtonGroup *m_options;
    QLabel *m_lblMultiple;
    QComboBox *m_cboRoundingMultiple;
};

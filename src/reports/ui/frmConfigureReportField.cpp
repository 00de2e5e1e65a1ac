/*
 * Edits the settings of one report column, which travel as a single string in FieldConfig.
 * showEvent() parses that string into the controls and ok() builds it anew from them, so the
 * caller must set FieldConfig and FieldItem before showing the dialog. Between those two points
 * the controls hold the only copy of the edits, and a cancelled dialog leaves FieldConfig as it
 * was. FieldItem decides which tag builder, if any, the tag button opens, and the builder's result
 * goes into the tag box and not directly into FieldConfig.
 */
#include "reports/ui/frmConfigureReportField.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"
#include "model/reports/QuickReportContents.h"
#include "model/reports/StoredText.h"
#include "reports/ui/TagBuilderRuns.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A group of options, one per caption, with the options' codes 0, 1, ...
QGroupBox *optionGroup(const QString &title,
                       const QList<std::pair<const char *, const char *>> &options,
                       QButtonGroup *&group, QWidget *parent)
{
    // An option's position in the list is its ID in the button group, and these IDs are the codes
    // that ok() stores. Options must therefore keep their order, and a new one belongs at the end.
    // The group is handed back through the reference parameter, while the box is returned for the
    // layout.
    auto *box = new QGroupBox(title, parent);
    auto *column = new QVBoxLayout(box);
    group = new QButtonGroup(parent);
    for (int code = 0; code < options.size(); ++code) {
        auto *option = new QRadioButton(QLatin1String(options.at(code).second), box);
        option->setObjectName(QLatin1String(options.at(code).first));
        group->addButton(option, code);
        column->addWidget(option);
    }
    column->addStretch();
    return box;
}

} // namespace

// The sport is kept by reference for the tag builders, so it must outlive the dialog.
frmConfigureReportField::frmConfigureReportField(SportClass &sport, QWidget *parent)
    : QDialog(parent, FixedDialogFlags), m_sport(sport)
{
    setObjectName(QStringLiteral("frmConfigureReportField"));
    setWindowTitle(QStringLiteral("Configure Report Field"));

    m_lblFieldName = new QLabel(this);
    m_lblFieldName->setObjectName(QStringLiteral("lblFieldName"));
    m_txtColumnHeading = new QLineEdit(this);
    m_txtColumnHeading->setObjectName(QStringLiteral("txtColumnHeading"));
    m_txtColumnWidth = new QLineEdit(this);
    m_txtColumnWidth->setObjectName(QStringLiteral("txtColumnWidth"));
    m_txtColumnWidth->setMaximumWidth(80);
    // Lets eventFilter() see when the width box gains the focus.
    m_txtColumnWidth->installEventFilter(this);
    auto *headingLabel = new QLabel(QStringLiteral("Column Heading"), this);
    headingLabel->setBuddy(m_txtColumnHeading);
    auto *widthLabel = new QLabel(QStringLiteral("Column Width"), this);
    widthLabel->setBuddy(m_txtColumnWidth);

    QGroupBox *widths = optionGroup(QString(),
                                    {{"optDefaultWidth", "Proportional (default)"},
                                     {"optInches", "Inches"},
                                     {"optPercent", "Percent"}},
                                    m_widthKinds, this);
    QGroupBox *hAligns = optionGroup(QStringLiteral("Horizontal Alignment"),
                                     {{"optAlignLeft", "Left (default)"},
                                      {"optAlignCenter", "Center"},
                                      {"optAlignRight", "Right"},
                                      {"optAlignJustify", "Justify"}},
                                     m_hAligns, this);
    QGroupBox *vAligns = optionGroup(QStringLiteral("Vertical Alignment"),
                                     {{"optAlignTop", "Top (default)"},
                                      {"optAlignMiddle", "Middle"},
                                      {"optAlignBottom", "Bottom"}},
                                     m_vAligns, this);
    m_chkWrapText = new QCheckBox(QStringLiteral("Wrap Text"), this);
    m_chkWrapText->setObjectName(QStringLiteral("chkWrapText"));
    // Carried through unchanged; the report draws no such borders.
    m_chkVerticalBorders = new QCheckBox(QStringLiteral("Vertical Column Borders"), this);
    m_chkVerticalBorders->setObjectName(QStringLiteral("chkVerticalBorders"));
    // The box stays out of the layout and hidden, and serves only to hold the parsed value until
    // ok() writes it back.
    m_chkVerticalBorders->hide();

    m_txtTag = new QLineEdit(this);
    m_txtTag->setObjectName(QStringLiteral("txtTag"));
    auto *tagLabel = new QLabel(QStringLiteral("Tag"), this);
    tagLabel->setBuddy(m_txtTag);
    m_cmdTagSettings = new QPushButton(QStringLiteral("Edit Tag..."), this);
    m_cmdTagSettings->setObjectName(QStringLiteral("cmdTagSettings"));
    connect(m_cmdTagSettings, &QPushButton::clicked, this, &frmConfigureReportField::editTag);

    const OkCancelButtons buttons(this);
    auto *layout = new QGridLayout(this);
    layout->addWidget(m_lblFieldName, 0, 0, 1, 3);
    layout->addWidget(headingLabel, 1, 0);
    layout->addWidget(m_txtColumnHeading, 1, 1, 1, 2);
    layout->addWidget(widthLabel, 2, 0);
    layout->addWidget(m_txtColumnWidth, 2, 1);
    layout->addWidget(widths, 2, 2);
    layout->addWidget(hAligns, 3, 0, 1, 2);
    layout->addWidget(vAligns, 3, 2);
    layout->addWidget(m_chkWrapText, 4, 0, 1, 3);
    layout->addWidget(tagLabel, 5, 0);
    layout->addWidget(m_txtTag, 5, 1);
    layout->addWidget(m_cmdTagSettings, 5, 2);
    layout->addLayout(buttons.row, 6, 0, 1, 3);
    connect(buttons.ok, &QPushButton::clicked, this, &frmConfigureReportField::ok);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmConfigureReportField::reject);
    ReturnPressesOnlyTheDefault(*this);
}

// The limits belong to the lower kind: 1000 gives 0, 1001 and 2000 give 1, and 2001 gives 2.
int frmConfigureReportField::tagKind() const
{
    return FieldItem > 2000 ? 2 : FieldItem > 1000 ? 1 : 0;
}

// Filling the controls here and not in the constructor lets the caller set FieldConfig after
// construction. It also means that each showing starts from FieldConfig again and drops edits left
// over from a cancelled one.
void frmConfigureReportField::showEvent(QShowEvent *event)
{
    const ReportFieldSettings field = ParseReportFieldSettings(FieldConfig);
    // Kept apart from the label, whose text carries a prefix, so that ok() can store the bare
    // name.
    m_fieldName = field.text;
    m_lblFieldName->setText(QStringLiteral("Field Name: ") + field.text);
    m_txtTag->setText(field.tag);
    m_txtColumnHeading->setText(field.heading);
    m_txtColumnWidth->setText(StoredText::formatNumber(field.width));
    // The stored codes are clamped to the IDs that exist, because button() returns null for an
    // unknown one and the call on it would crash. A width kind of 7 selects Percent (2) and -1
    // selects the default (0). The upper bounds must grow with the option lists. After this each
    // group has a checked button.
    m_widthKinds->button(qBound(0, int(field.widthKind), 2))->setChecked(true);
    m_hAligns->button(qBound(0, int(field.hAlign), 3))->setChecked(true);
    m_vAligns->button(qBound(0, int(field.vAlign), 2))->setChecked(true);
    m_chkWrapText->setChecked(field.wrapText);
    m_chkVerticalBorders->setChecked(field.verticalBorders);
    adjustSize();
    setFixedSize(size());
    QDialog::showEvent(event);
}

// Selecting the text at once would not last when a mouse click brings the focus, as the click is
// handled afterwards and places the cursor. The zero timer runs once the pending event is done.
// The event itself is passed on, so the line edit still handles its focus as usual.
bool frmConfigureReportField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtColumnWidth && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_txtColumnWidth, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void frmConfigureReportField::editTag()
{
    // The box holds the tag with its two brackets on either side.
    const QString tag = m_txtTag->text();
    // A tag of 10 characters passes its middle 6 to the builder, and the same outer pairs are put
    // back around the result.
    const QString body = tag.mid(2, tag.size() - 4);
    std::optional<QString> edited;
    switch (tagKind()) {
    case 1:
        edited = RunLogTagBuilder(m_sport, this, body);
        break;
    case 2:
        edited = RunRankingTagBuilder(m_sport, this, body, true);
        break;
    // Other fields have no builder, so the button does nothing for them.
    default:
        return;
    }
    // No value from the builder leaves the box unchanged. An edited tag reaches FieldConfig only
    // when this dialog is confirmed with OK.
    if (edited)
        m_txtTag->setText(tag.left(2) + *edited + tag.right(2));
}

void frmConfigureReportField::ok()
{
    // Both checks come before anything is stored. A refusal shows its message and returns with the
    // dialog still open, the entries in place, and FieldConfig and CancelClicked untouched, so the
    // user can correct the entry or cancel.
    const std::optional<float> width = StoredText::readNumber(m_txtColumnWidth->text());
    if (!width) {
        Global().prompter().information(QStringLiteral("Invalid Entry"),
                                        QStringLiteral("Invalid column width."));
        return;
    }
    ReportFieldSettings field;
    field.text = m_fieldName;
    field.heading = m_txtColumnHeading->text();
    field.width = *width;
    // checkedId() cannot be -1 in these three groups, since showEvent() checked one button in each
    // and exclusive groups keep one checked.
    field.widthKind = qint16(m_widthKinds->checkedId());
    field.hAlign = qint16(m_hAligns->checkedId());
    field.vAlign = qint16(m_vAligns->checkedId());
    field.wrapText = m_chkWrapText->isChecked();
    field.verticalBorders = m_chkVerticalBorders->isChecked();
    field.tag = m_txtTag->text();
    // The check runs on the assembled settings, before they are joined into one string. Any text
    // it returns is the reason for refusing and is shown as it is.
    if (const QString refusal = CheckReportField(field); !refusal.isEmpty()) {
        Global().prompter().information(QStringLiteral("Invalid Entry"), refusal);
        return;
    }
    FieldConfig = BuildReportFieldSettings(field);
    CancelClicked = false;
    accept();
}

// Sets the flag again for a dialog that is reused after an OK. Cancel, Esc and the close box all
// arrive here.
void frmConfigureReportField::reject()
{
    CancelClicked = true;
    QDialog::reject();
}

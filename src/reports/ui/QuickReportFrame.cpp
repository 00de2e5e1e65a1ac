/*
 * Lets the user edit a columnar report definition and turns it back into its stored text. load()
 * fills the available fields first, because the codes of the report's fields are looked up there
 * by name, and then spreads the definition over members and widgets. Edits write into those
 * members or into the list of fields in use and emit edited(); pack() reads the same members and
 * that list. Each list entry carries its class code in Qt::UserRole, and m_loading keeps the
 * heading boxes from reporting an edit while load() fills them.
 */
#include "reports/ui/QuickReportFrame.h"

#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "engine/Database.h"
#include "model/reports/StoredText.h"
#include "model/reports/TemplateFieldChoices.h"
#include "reports/ui/ReportFontDialog.h"
#include "reports/ui/frmConfigureReportField.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Bases of the template codes: a code is the base plus the entry's position in the available list.
// The ranges stay apart only while special tag codes are at most 1000 and log templates sit at
// positions up to 1000.
constexpr int LogCodes = 1000;
constexpr int RankingCodes = 2000;

QPushButton *newButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

// The entry has no owner yet; it belongs to the caller until a list widget takes it through
// addItem.
QListWidgetItem *newEntry(const QString &text, int code)
{
    auto *entry = new QListWidgetItem(text);
    entry->setData(Qt::UserRole, code);
    return entry;
}

void reportDatabaseError(const std::exception &error)
{
    // The cast gives null for any other exception type, and then what() is shown, read as UTF-8.
    const auto *numbered = dynamic_cast<const NumberedError *>(&error);
    Global().prompter().error(QCoreApplication::applicationName(),
                              numbered ? numbered->description() : QString::fromUtf8(error.what()));
}

} // namespace

// The sport is kept by reference and has to outlive the frame.
QuickReportFrame::QuickReportFrame(SportClass &sport, QWidget *parent)
    : QFrame(parent), m_sport(sport)
{
    setObjectName(QStringLiteral("fraQuickReport"));
    setFrameShape(QFrame::StyledPanel);

    auto *heading = new QGroupBox(QStringLiteral("Page Heading"), this);
    auto *headingGrid = new QGridLayout(heading);
    const auto headingBox = [heading, headingGrid](const char *name, const QString &label,
                                                   int column) {
        auto *box = new QPlainTextEdit(heading);
        box->setObjectName(QLatin1String(name));
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves on to the next control instead of typing a tab into the heading.
        box->setTabChangesFocus(true);
        box->setMaximumHeight(70);
        headingGrid->addWidget(new QLabel(label, heading), 0, column);
        headingGrid->addWidget(box, 1, column);
        return box;
    };
    m_txtHeaderLeft = headingBox("txtHeaderLeft", QStringLiteral("Left"), 0);
    m_txtHeaderCenter = headingBox("txtHeaderCenter", QStringLiteral("Center"), 1);
    m_txtHeaderRight = headingBox("txtHeaderRight", QStringLiteral("Right"), 2);
    QPushButton *headerFont =
        newButton("cmdHeaderFontSettings", QStringLiteral("Page Heading Font..."), heading);
    headingGrid->addWidget(headerFont, 1, 3, Qt::AlignTop);

    auto *body = new QGroupBox(QStringLiteral("Report Body"), this);
    auto *bodyGrid = new QGridLayout(body);
    m_lstAvailable = new QListWidget(body);
    m_lstAvailable->setObjectName(QStringLiteral("lstAvailable"));
    m_lstInUse = new QListWidget(body);
    m_lstInUse->setObjectName(QStringLiteral("lstInUse"));
    bodyGrid->addWidget(new QLabel(QStringLiteral("Available Fields"), body), 0, 0);
    bodyGrid->addWidget(m_lstAvailable, 1, 0);
    auto *addRemove = new QVBoxLayout;
    QPushButton *add = newButton("cmdAdd", QStringLiteral(">>"), body);
    QPushButton *remove = newButton("cmdRemove", QStringLiteral("<<"), body);
    addRemove->addStretch();
    addRemove->addWidget(add);
    addRemove->addWidget(remove);
    addRemove->addStretch();
    bodyGrid->addLayout(addRemove, 1, 1);
    bodyGrid->addWidget(new QLabel(QStringLiteral("Fields on this Report"), body), 0, 2);
    bodyGrid->addWidget(m_lstInUse, 1, 2);
    auto *commands = new QVBoxLayout;
    QPushButton *up = newButton("cmdMoveUp", QStringLiteral("Move Field Up"), body);
    QPushButton *down = newButton("cmdMoveDown", QStringLiteral("Move Field Down"), body);
    QPushButton *configure = newButton("cmdConfigure", QStringLiteral("Configure Field..."), body);
    QPushButton *bodyFont =
        newButton("cmdBodyFontSettings", QStringLiteral("Report Body Font..."), body);
    m_chkDisplayColumnHeader =
        new QCheckBox(QStringLiteral("Include column heading on report"), body);
    m_chkDisplayColumnHeader->setObjectName(QStringLiteral("chkDisplayColumnHeader"));
    m_cmdColumnHeaderFontSettings =
        newButton("cmdColumnHeaderFontSettings", QStringLiteral("Column Heading Font..."), body);
    for (QWidget *w :
         std::initializer_list<QWidget *>{up, down, configure, bodyFont, m_chkDisplayColumnHeader,
                                          m_cmdColumnHeaderFontSettings})
        commands->addWidget(w);
    commands->addStretch();
    bodyGrid->addLayout(commands, 1, 3);
    // Spare width goes to the two lists, two shares to the fields in use for each one to the
    // available fields; the button columns get none.
    bodyGrid->setColumnStretch(0, 1);
    bodyGrid->setColumnStretch(2, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(body, 1);

    connect(add, &QPushButton::clicked, this, &QuickReportFrame::addField);
    connect(m_lstAvailable, &QListWidget::itemDoubleClicked, this, &QuickReportFrame::addField);
    connect(remove, &QPushButton::clicked, this, &QuickReportFrame::removeField);
    connect(up, &QPushButton::clicked, this, [this] { moveField(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveField(1); });
    connect(configure, &QPushButton::clicked, this, &QuickReportFrame::configureField);
    connect(m_lstInUse, &QListWidget::itemDoubleClicked, this, &QuickReportFrame::configureField);
    // The font and heading lambdas pass the member itself by reference, so chooseFont and
    // headingEdited write straight into the state that pack() reads.
    connect(headerFont, &QPushButton::clicked, this, [this] { chooseFont(m_pageHeadingFont); });
    connect(m_cmdColumnHeaderFontSettings, &QPushButton::clicked, this,
            [this] { chooseFont(m_columnHeadingFont); });
    connect(bodyFont, &QPushButton::clicked, this, [this] { chooseFont(m_bodyFont); });
    connect(m_txtHeaderLeft, &QPlainTextEdit::textChanged, this,
            [this] { headingEdited(m_txtHeaderLeft, m_headingLeft); });
    connect(m_txtHeaderCenter, &QPlainTextEdit::textChanged, this,
            [this] { headingEdited(m_txtHeaderCenter, m_headingCenter); });
    connect(m_txtHeaderRight, &QPlainTextEdit::textChanged, this,
            [this] { headingEdited(m_txtHeaderRight, m_headingRight); });
    // clicked comes from the user's click and not from setChecked, so load() can set the box
    // without running this. The textChanged signals above do fire when load() sets text, which is
    // why headingEdited depends on m_loading.
    connect(m_chkDisplayColumnHeader, &QCheckBox::clicked, this, [this](bool ticked) {
        if (m_loading)
            return;
        m_showColumnHeading = ticked;
        m_cmdColumnHeaderFontSettings->setEnabled(ticked);
        Q_EMIT edited(true);
    });
}

int QuickReportFrame::fieldCode(int row) const
{
    // item() gives null for a row outside the list, so such a row reads as 0, the same as the
    // blank column.
    const QListWidgetItem *entry = m_lstInUse->item(row);
    return entry ? entry->data(Qt::UserRole).toInt() : 0;
}

void QuickReportFrame::fillAvailableFields()
{
    // The entries are gathered outside the list widget, so a failing query can drop them and leave
    // the list as it was. load() then continues and looks its field names up in that earlier list.
    QList<QListWidgetItem *> entries{newEntry(QStringLiteral("Blank column"), 0)};
    try {
        Recordset tokens = Global().CurrentDatabase->openRecordset(
            QStringLiteral("SELECT * FROM Tokens ORDER BY TokenOrder"));
        for (; !tokens.eof(); tokens.moveNext())
            entries.append(newEntry(tokens.value(QStringLiteral("TokenDescription")).toString(),
                                    tokens.value(QStringLiteral("TokenOrder")).toInt()));
    } catch (const std::exception &error) {
        // No list widget has taken these entries yet, so they are deleted here.
        qDeleteAll(entries);
        reportDatabaseError(error);
        return;
    }
    // A template's code is its entry's position in the list, above the codes of its kind.
    for (const QString &log : TemplateFieldChoices::logs(m_sport))
        entries.append(newEntry(log, int(entries.size()) + LogCodes));
    // The position counts everything added so far. With the blank column, 40 special tags and 5
    // logs, the logs get 1041 to 1045 and the first ranking gets 2046.
    for (const QString &ranking : TemplateFieldChoices::rankings(m_sport))
        entries.append(newEntry(ranking, int(entries.size()) + RankingCodes));
    m_lstAvailable->clear();
    for (QListWidgetItem *entry : entries)
        m_lstAvailable->addItem(entry);
    // The blank column is always there, so row 0 exists and addField has a selection to start
    // from.
    m_lstAvailable->setCurrentRow(0);
}

void QuickReportFrame::load(const QString &contents)
{
    // Setting the heading texts below fires textChanged; without this flag headingEdited would
    // report an edit for each text that changes.
    m_loading = true;
    fillAvailableFields();
    // A definition that cannot be split is treated as one with no parts: default fonts and no
    // fields.
    const std::optional<QuickReportSections> sections = SplitQuickReportContents(contents);
    const QuickReportSections parts = sections.value_or(QuickReportSections{});
    ParseQuickReportFlag(parts.flag, m_showColumnHeading);
    ParseQuickReportTitles(parts.titles, m_headingLeft, m_headingCenter, m_headingRight);
    // A missing font part is the plain default font.
    const auto font = [](const std::optional<QStringList> &part) {
        return part ? ParseQuickReportFont(part) : QuickReportFont{};
    };
    m_pageHeadingFont = font(parts.pageHeadingFont);
    m_columnHeadingFont = font(parts.columnHeadingFont);
    m_bodyFont = font(parts.bodyFont);
    m_txtHeaderLeft->setPlainText(m_headingLeft);
    m_txtHeaderCenter->setPlainText(m_headingCenter);
    m_txtHeaderRight->setPlainText(m_headingRight);
    m_chkDisplayColumnHeader->setChecked(m_showColumnHeading);
    m_cmdColumnHeaderFontSettings->setEnabled(m_showColumnHeading);
    m_lstInUse->clear();
    if (parts.fields) {
        for (const QString &item : *parts.fields) {
            // The name is what stands before the first semicolon, so "Squat Log; Tag=[[Squat]]" is
            // looked up as "Squat Log".
            const QString name = item.section(QLatin1Char(';'), 0, 0);
            const QList<QListWidgetItem *> named =
                m_lstAvailable->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
            // The whole item text is kept, settings included. A name that is no longer available
            // gets code 0, but its field stays on the report.
            m_lstInUse->addItem(
                newEntry(item, named.isEmpty() ? 0 : named.first()->data(Qt::UserRole).toInt()));
        }
    }
    m_loading = false;
}

// Six parts joined by a backtick: the flag, the headings, three fonts and the fields. Headings and
// fields are joined within their part by a backslash. The order has to match what
// SplitQuickReportContents expects. Codes are not stored, which is why load() finds them again by
// name.
QString QuickReportFrame::pack() const
{
    QStringList fields;
    for (int row = 0; row < m_lstInUse->count(); ++row)
        fields.append(m_lstInUse->item(row)->text());
    return QStringList{StoredText::formatFlag(m_showColumnHeading),
                       QStringList{m_headingLeft, m_headingCenter, m_headingRight}.join(u'\\'),
                       BuildQuickReportFont(m_pageHeadingFont),
                       BuildQuickReportFont(m_columnHeadingFont),
                       BuildQuickReportFont(m_bodyFont),
                       fields.join(u'\\')}
        .join(u'`');
}

void QuickReportFrame::addField()
{
    const QListWidgetItem *selected = m_lstAvailable->currentItem();
    // A list can have a current entry that is not selected, so both are checked.
    if (!selected || !selected->isSelected())
        return;
    ReportFieldSettings field;
    field.text = selected->text();
    const int code = qint16(selected->data(Qt::UserRole).toInt());
    // Tested from the highest range down, since a ranking code is also above LogCodes. The tag is
    // the entry text without its last 8 characters, or 4 for a log: "Squat Log" gives [[Squat]].
    // Code 0 gets no tag.
    if (code > RankingCodes) {
        field.tag = QStringLiteral("((") + field.text.chopped(8) + QStringLiteral("))");
    } else if (code > LogCodes) {
        field.tag = QStringLiteral("[[") + field.text.chopped(4) + QStringLiteral("]]");
    } else if (code > 0) {
        try {
            // The list entry holds only the description and the order, so the tag itself is
            // fetched by description.
            const Recordset token = Global().CurrentDatabase->openRecordset(
                QStringLiteral("SELECT TokenTag FROM Tokens WHERE TokenDescription = ? "
                               "ORDER BY TokenOrder"),
                {field.text});
            // When no row matches, the tag stays empty and the field is added by its text alone.
            if (token.recordCount() > 0)
                field.tag = QStringLiteral("<<") +
                            token.value(QStringLiteral("TokenTag")).toString() +
                            QStringLiteral(">>");
        } catch (const std::exception &error) {
            reportDatabaseError(error);
            return;
        }
    }
    // A template's name may hold characters that the stored definition
    // separates its parts by.
    if (const QString refusal = CheckReportField(field); !refusal.isEmpty()) {
        // A refused field is not added and no edit is signalled.
        Global().prompter().information(QStringLiteral("Invalid Entry"), refusal);
        return;
    }
    const QString item =
        field.tag.isEmpty() ? field.text : field.text + QStringLiteral("; Tag=") + field.tag;
    m_lstInUse->addItem(newEntry(item, code));
    Q_EMIT edited(true);
}

void QuickReportFrame::removeField()
{
    const int row = m_lstInUse->currentRow();
    if (row < 0 || !m_lstInUse->currentItem()->isSelected())
        return;
    // takeItem hands the entry over to the caller, so it has to be deleted here.
    delete m_lstInUse->takeItem(row);
    // Selects the field that moved up into the gap, or the new last one: after removing row 4 of
    // rows 0 to 4, row 3 is selected. Repeated clicks thus remove one field after another.
    if (m_lstInUse->count() > 0)
        m_lstInUse->setCurrentRow(qMin(row, m_lstInUse->count() - 1));
    Q_EMIT edited(true);
}

void QuickReportFrame::moveField(int step)
{
    if (m_lstInUse->count() == 0)
        return;
    const int row = m_lstInUse->currentRow();
    const int to = row + step;
    // currentRow is -1 when there is no current entry, and a step past either end moves nothing.
    if (row >= 0 && m_lstInUse->currentItem()->isSelected() && to >= 0 &&
        to < m_lstInUse->count()) {
        QListWidgetItem *moved = m_lstInUse->takeItem(row);
        // The target row needs no correction for the entry taken out. Moving A down in A, B, C
        // leaves B, C, and inserting at 1 gives B, A, C.
        m_lstInUse->insertItem(to, moved);
        // The moved field stays selected, so further clicks carry it on.
        m_lstInUse->setCurrentRow(to);
    }
    Q_EMIT edited(true);
}

void QuickReportFrame::configureField()
{
    QListWidgetItem *entry = m_lstInUse->currentItem();
    if (!entry || !entry->isSelected())
        return;
    // FieldConfig carries the item text in and the edited text out; the entry's code stays the
    // same. The entry pointer is held while the dialog runs, so the list must not be refilled in
    // that time.
    frmConfigureReportField dialog(m_sport, this);
    dialog.FieldConfig = entry->text();
    dialog.FieldItem = entry->data(Qt::UserRole).toInt();
    dialog.exec();
    const bool changed = !dialog.CancelClicked;
    if (changed)
        entry->setText(dialog.FieldConfig);
    // A cancelled dialog still signals, with false: a redraw is wanted but the definition is
    // unchanged.
    Q_EMIT edited(changed);
}

void QuickReportFrame::chooseFont(QuickReportFont &font)
{
    // font is one of the frame's three font members. Cancelling leaves it as it was and signals
    // nothing.
    if (const std::optional<QuickReportFont> chosen = ChooseReportFont(this, font)) {
        font = *chosen;
        Q_EMIT edited(true);
    }
}

void QuickReportFrame::headingEdited(QPlainTextEdit *box, QString &text)
{
    if (m_loading)
        return;
    // The stored definition separates its parts by these two characters and has no escape.
    QString typed = box->toPlainText();
    if (typed.contains(u'`') || typed.contains(u'\\')) {
        // setPlainText would fire textChanged and enter this method again before the caret is put
        // back.
        const QSignalBlocker blocker(box);
        QTextCursor caret = box->textCursor();
        const int position = caret.position();
        const int before = int(typed.size());
        typed.remove(u'`');
        typed.remove(u'\\');
        box->setPlainText(typed);
        caret = box->textCursor();
        // setPlainText moves the caret to the start. It goes back to its old place less the number
        // of characters removed, counting them all as before the caret, as they are after typing
        // or pasting. Pasting a`b\c into an empty box leaves abc, and the caret goes from 5 to 3.
        caret.setPosition(qMax(0, position - (before - int(typed.size()))));
        box->setTextCursor(caret);
    }
    text = typed;
    Q_EMIT edited(true);
}

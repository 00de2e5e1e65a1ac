/*
 * Builds the conversion question with a details area that starts hidden, and turns the user's
 * choice into a stored answer. Yes and No both go through answer(), which records the value and
 * ends the dialog, and Esc is routed to the No button. The caller sets the file name and the
 * details before showing the dialog and reads the answer afterwards. Copying and printing share
 * detailsReport(), which combines that file name with the current text of the details box.
 */
#include "schema/ui/frmConvertDatabase.h"

#include "common/ui/ReturnKey.h"
#include "common/ui/Twips.h"
#include "schema/ConversionConsent.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// The word "sourcefile" is a placeholder that setPassedSourceFileName looks for; it must be the
// same in both places.
const QString QuestionText = QStringLiteral(
    "The database file being opened, sourcefile, is from an older version of Vantrel and is "
    "incompatible with this version.");
// toggleDetails tells the two states apart by the word "Show", so this caption must contain it and
// HideCaption must not.
const QString ShowCaption = QStringLiteral("Show ConversionDetails >>");
const QString HideCaption = QStringLiteral("<< Hide ConversionDetails");

QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    // A wrapped label has no line length of its own; the fixed width settles where the lines break
    // and so how tall the label becomes.
    label->setFixedWidth(TwipsToPixels(7965));
    return label;
}

} // namespace

// CustomizeWindowHint switches off the default window decorations, so that only the title and the
// close box named here remain.
frmConvertDatabase::frmConvertDatabase(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Convert Database"));
    setObjectName(QStringLiteral("frmConvertDatabase"));

    auto *icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()
                        ->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this)
                        .pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icon->setFixedWidth(TwipsToPixels(1080) - 10);

    m_label1 = wrappedLabel(QuestionText, this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    auto *label2 =
        wrappedLabel(QStringLiteral("However, it can be converted for use by this version."), this);
    auto *label3 = wrappedLabel(
        QStringLiteral("Do you want to convert this database to the new version?  A copy of your "
                       "original database file will be saved before the conversion is attempted."),
        this);

    m_cmdYes = new QPushButton(QStringLiteral("Yes"), this);
    m_cmdYes->setObjectName(QStringLiteral("cmdYes"));
    m_cmdNo = new QPushButton(QStringLiteral("No"), this);
    m_cmdNo->setObjectName(QStringLiteral("cmdNo"));
    m_cmdViewChanges = new QPushButton(QStringLiteral("Show Conversion Details >>"), this);
    m_cmdViewChanges->setObjectName(QStringLiteral("cmdViewChanges"));
    for (QPushButton *b : {m_cmdYes, m_cmdNo})
        b->setMinimumWidth(TwipsToPixels(1185));
    m_cmdViewChanges->setMinimumWidth(TwipsToPixels(2595));
    // Enter declines.
    m_cmdNo->setDefault(true);

    auto *texts = new QVBoxLayout;
    texts->addWidget(m_label1);
    texts->addWidget(label2);
    texts->addWidget(label3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdYes);
    buttons->addWidget(m_cmdNo);
    buttons->addWidget(m_cmdViewChanges);
    buttons->addStretch();
    texts->addSpacing(6);
    texts->addLayout(buttons);
    auto *question = new QHBoxLayout;
    question->addWidget(icon);
    question->addLayout(texts);

    // The details widgets are children of this one widget, so that hiding or showing it takes the
    // box, its label and both buttons along.
    m_detailsArea = new QWidget(this);
    auto *label4 = new QLabel(QStringLiteral("Conversion Details"), m_detailsArea);
    m_txtConversionDetails = new QPlainTextEdit(m_detailsArea);
    m_txtConversionDetails->setObjectName(QStringLiteral("txtConversionDetails"));
    // Keeps each line of the details whole; long ones are reached by scrolling sideways.
    m_txtConversionDetails->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtConversionDetails->setFixedSize(TwipsToPixels(9015), TwipsToPixels(3285));
    m_cmdPrintDetails = new QPushButton(QStringLiteral("Print Details"), m_detailsArea);
    m_cmdPrintDetails->setObjectName(QStringLiteral("cmdPrintDetails"));
    m_cmdCopyDetails = new QPushButton(QStringLiteral("Copy Details"), m_detailsArea);
    m_cmdCopyDetails->setObjectName(QStringLiteral("cmdCopyDetails"));
    for (QPushButton *b : {m_cmdPrintDetails, m_cmdCopyDetails})
        b->setMinimumWidth(TwipsToPixels(1515));
    auto *detailButtons = new QHBoxLayout;
    detailButtons->addStretch();
    detailButtons->addWidget(m_cmdPrintDetails);
    detailButtons->addWidget(m_cmdCopyDetails);
    auto *details = new QVBoxLayout(m_detailsArea);
    details->setContentsMargins(0, 0, 0, 0);
    details->addWidget(label4);
    details->addWidget(m_txtConversionDetails);
    details->addLayout(detailButtons);
    m_detailsArea->hide();

    auto *layout = new QVBoxLayout(this);
    // Ties the dialog to its layout's size hint: it grows and shrinks by itself when the details
    // area is shown or hidden, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(question);
    layout->addWidget(m_detailsArea);

    setTabOrder(m_cmdYes, m_cmdNo);
    setTabOrder(m_cmdNo, m_cmdViewChanges);
    setTabOrder(m_cmdViewChanges, m_txtConversionDetails);
    setTabOrder(m_txtConversionDetails, m_cmdPrintDetails);
    setTabOrder(m_cmdPrintDetails, m_cmdCopyDetails);
    // With the focus on No as well, the space bar declines just as Enter does.
    m_cmdNo->setFocus();

    connect(m_cmdYes, &QPushButton::clicked, this, [this] { answer(ConvertAnswers::Yes); });
    connect(m_cmdNo, &QPushButton::clicked, this, [this] { answer(ConvertAnswers::No); });
    connect(m_cmdViewChanges, &QPushButton::clicked, this, &frmConvertDatabase::toggleDetails);
    connect(m_cmdCopyDetails, &QPushButton::clicked, this, &frmConvertDatabase::copyDetails);
    connect(m_cmdPrintDetails, &QPushButton::clicked, this, &frmConvertDatabase::printDetails);
    ReturnPressesOnlyTheDefault(*this);
}

void frmConvertDatabase::setPassedSourceFileName(const QString &path)
{
    m_sourceFileName = path;
    // QString::replace works in place, so a copy of the template is changed. Starting from the
    // template each time lets a second call put in another path.
    QString text = QuestionText;
    m_label1->setText(text.replace(QStringLiteral("sourcefile"), path));
}

void frmConvertDatabase::setConversionDetails(const QString &details)
{
    m_txtConversionDetails->setPlainText(details);
}

// Gives what the box holds now, with "\n" as the line end even if the details were set with CR LF.
QString frmConvertDatabase::ConversionDetails() const
{
    return m_txtConversionDetails->toPlainText();
}

QString frmConvertDatabase::detailsReport() const
{
    // The box shows line ends as "\n"; the report keeps the file's CR LF lines.
    QString text = m_txtConversionDetails->toPlainText();
    // Bringing all line ends to "\n" first keeps the next step from doubling a CR: "a\r\nb"
    // becomes "a\nb" and then "a\r\nb" again, where the second step alone would make "a\r\r\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return QStringLiteral("Database Conversion Details for ") + m_sourceFileName +
           QStringLiteral("\r\n\r\n") + text;
}

void frmConvertDatabase::keyPressEvent(QKeyEvent *event)
{
    // QDialog's own handling of Esc would close the dialog with the answer still 0. Clicking No
    // records the refusal, and the return keeps the base class from seeing the key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_cmdNo->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmConvertDatabase::answer(int value)
{
    // Stored before done() ends exec(), so that the caller finds the answer as soon as exec()
    // returns. The dialog is only hidden by then and can still be read.
    m_answer = value;
    done(value);
}

void frmConvertDatabase::toggleDetails()
{
    // The caption on the button is the only record of the state: "Show" in it means the area is
    // hidden now and is to be opened.
    const bool show = m_cmdViewChanges->text().contains(QStringLiteral("Show"));
    m_detailsArea->setVisible(show);
    m_cmdViewChanges->setText(show ? HideCaption : ShowCaption);
}

void frmConvertDatabase::copyDetails()
{
    QApplication::clipboard()->setText(detailsReport());
}

void frmConvertDatabase::printDetails()
{
    // Without a default printer there is nothing to print on, so the user is told before a
    // QPrinter is set up.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("No printer is available."));
        return;
    }
    // Prints straight to the default printer, with no print dialog in between. The text document
    // breaks the report into pages, and print() has finished with both local objects when it
    // returns.
    QPrinter printer(QPrinterInfo::defaultPrinter());
    QTextDocument document;
    document.setPlainText(detailsReport());
    document.print(&printer);
}

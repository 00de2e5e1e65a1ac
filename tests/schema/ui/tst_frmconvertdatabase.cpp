/*
 * Drives the conversion dialog as a user would and checks its answers, texts, folding and
 * clipboard copy. For the answers, answerWith() queues an action and then opens the dialog through
 * DialogConversionConsent, which blocks until the action has closed it and returns what was
 * chosen. The other tests work on a dialog object directly. Widgets are reached by object name, so
 * renaming one breaks the tests that look for it.
 */
#include "schema/ConversionConsent.h"
#include "schema/ui/DialogConversionConsent.h"
#include "schema/ui/frmConvertDatabase.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const QString Path = QStringLiteral("/home/coach/team.mdb");
// The line ends are carriage return plus line feed. A QPlainTextEdit hands its text back with bare
// line feeds, so the copy test also proves that the dialog restores the pairs.
const QString Details = QStringLiteral("Database is not password-protected\r\n"
                                       "Table Tokens does not exist\r\n");

QPushButton *button(QWidget &w, const char *name)
{
    return w.findChild<QPushButton *>(QLatin1String(name));
}

// Shows the dialog through the consent seam and acts on it once it is up.
int answerWith(const std::function<void(frmConvertDatabase &)> &act)
{
    // Has to be queued before ask(), which does not return while the dialog is up. The zero timer
    // fires from the dialog's own event loop, when the dialog is already the active modal widget.
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<frmConvertDatabase *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        act(*dialog);
    });
    DialogConversionConsent consent;
    return consent.ask(Path, Details);
}

using Action = std::function<void(frmConvertDatabase &)>;

} // namespace

Q_DECLARE_METATYPE(Action)

class tst_frmConvertDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheFileAndTheDetails();
    void answers_data();
    void answers();
    void detailsUnfoldAndFoldAgain();
    void copyPutsHeadingAndCurrentTextOnTheClipboard();
};

void tst_frmConvertDatabase::showsTheFileAndTheDetails()
{
    frmConvertDatabase dialog;
    dialog.setPassedSourceFileName("/data/sourcefile/x.mdb");
    dialog.setConversionDetails(Details);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Convert Database"));
    QCOMPARE(dialog.findChild<QLabel *>("Label1")->text(),
             QStringLiteral("The database file being opened, /data/sourcefile/x.mdb, is from an "
                            "older version of Vantrel and is incompatible with this version."));
    QCOMPARE(dialog.ConvertAnswer(), 0);
    QVERIFY(dialog.findChild<QPlainTextEdit *>("txtConversionDetails")
                ->toPlainText()
                .contains("Table Tokens does not exist"));
}

void tst_frmConvertDatabase::answers_data()
{
    QTest::addColumn<Action>("act");
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes") << Action([](frmConvertDatabase &d) { button(d, "cmdYes")->click(); })
                         << ConvertAnswers::Yes;
    QTest::newRow("No") << Action([](frmConvertDatabase &d) { button(d, "cmdNo")->click(); })
                        << ConvertAnswers::No;
    QTest::newRow("Escape means No")
        << Action([](frmConvertDatabase &d) { QTest::keyClick(&d, Qt::Key_Escape); })
        << ConvertAnswers::No;
    // The key goes to whichever widget has the focus when the dialog opens, so this fails if the
    // focus moves to a button with another meaning.
    QTest::newRow("Enter on opening means No")
        << Action([](frmConvertDatabase &d) { QTest::keyClick(d.focusWidget(), Qt::Key_Return); })
        << ConvertAnswers::No;
    // Closing the window is told apart from Escape: it leaves None, not No.
    QTest::newRow("close box gives no answer")
        << Action([](frmConvertDatabase &d) { d.close(); }) << ConvertAnswers::None;
    QTest::newRow("details and copy do not answer") << Action([](frmConvertDatabase &d) {
        button(d, "cmdViewChanges")->click();
        button(d, "cmdCopyDetails")->click();
        QCOMPARE(d.ConvertAnswer(), 0);
        QVERIFY(d.isVisible());
        // Without this last click nothing would end the dialog, and ask() would go on waiting.
        button(d, "cmdYes")->click();
    }) << ConvertAnswers::Yes;
}

void tst_frmConvertDatabase::answers()
{
    QFETCH(Action, act);
    QFETCH(int, answer);
    QCOMPARE(answerWith(act), answer);
}

void tst_frmConvertDatabase::detailsUnfoldAndFoldAgain()
{
    frmConvertDatabase dialog;
    dialog.setConversionDetails(Details);
    dialog.show();
    // Visibility and height can be relied on once the window is up.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *details = dialog.findChild<QPlainTextEdit *>("txtConversionDetails");
    QPushButton *toggle = button(dialog, "cmdViewChanges");
    QCOMPARE(toggle->text(), QStringLiteral("Show Conversion Details >>"));
    QVERIFY(!details->isVisible());
    const int foldedHeight = dialog.height();

    toggle->click();
    QVERIFY(details->isVisible());
    QCOMPARE(toggle->text(), QStringLiteral("<< Hide ConversionDetails"));
    // The new size may arrive through the event loop, so the height is polled rather than compared
    // at once.
    QTRY_VERIFY(dialog.height() > foldedHeight);

    toggle->click();
    QVERIFY(!details->isVisible());
    QCOMPARE(toggle->text(), QStringLiteral("Show ConversionDetails >>"));
    QTRY_COMPARE(dialog.height(), foldedHeight);
}

void tst_frmConvertDatabase::copyPutsHeadingAndCurrentTextOnTheClipboard()
{
    frmConvertDatabase dialog;
    dialog.setPassedSourceFileName(Path);
    dialog.setConversionDetails(Details);
    auto *details = dialog.findChild<QPlainTextEdit *>("txtConversionDetails");
    // Details ends in a line break, so a note typed at the end becomes a line of its own, as the
    // expected text shows.
    details->moveCursor(QTextCursor::End);
    details->insertPlainText("my note"); // the user's own edit goes along
    button(dialog, "cmdCopyDetails")->click();
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("Database Conversion Details for /home/coach/team.mdb\r\n\r\n"
                            "Database is not password-protected\r\n"
                            "Table Tokens does not exist\r\n"
                            "my note"));
}

QTEST_MAIN(tst_frmConvertDatabase)
#include "tst_frmconvertdatabase.moc"

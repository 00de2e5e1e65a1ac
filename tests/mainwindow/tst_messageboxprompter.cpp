/*
 * Checks which widget MessageBoxPrompter gives its boxes as parent: the dialog being shown, or the
 * main window when there is none. Each data row brings a function that puts up one kind of box,
 * and parentOfBox() runs it, reads the parent and closes the box.
 */
#include "mainwindow/MessageBoxPrompter.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

// The program's message boxes stand over the dialog the user is working in,
// else over the main window.
class tst_MessageBoxPrompter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aBoxStandsOverTheDialogShowing_data();
    void aBoxStandsOverTheDialogShowing();
};

namespace {

using Show = std::function<void(Prompter &)>;

// The parent of the box that `show` puts up, closed as soon as it shows.
QWidget *parentOfBox(Prompter &prompter, const Show &show)
{
    QWidget *parent = nullptr;
    // Set up before show(), which blocks until the box is closed. The timer fires in the box's own
    // event loop, so parent is written before show() returns and the reference to the local holds.
    QTimer::singleShot(0, [&parent] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        parent = box->parentWidget();
        box->done(QMessageBox::Ok);
    });
    show(prompter);
    return parent;
}

} // namespace

void tst_MessageBoxPrompter::aBoxStandsOverTheDialogShowing_data()
{
    QTest::addColumn<Show>("show");
    QTest::addColumn<bool>("overADialog");
    const Show error = [](Prompter &p) { p.error(QString(), QStringLiteral("Refused.")); };
    const Show question = [](Prompter &p) {
        p.question(QString(), QStringLiteral("Sure?"), Prompter::Buttons::YesNo,
                   Prompter::Icon::Question, Prompter::Yes);
    };
    QTest::newRow("an error over a dialog") << error << true;
    QTest::newRow("information over a dialog")
        << Show([](Prompter &p) { p.information(QString(), QStringLiteral("Done.")); }) << true;
    QTest::newRow("a question over a dialog") << question << true;
    QTest::newRow("an error without a dialog") << error << false;
    QTest::newRow("a question without a dialog") << question << false;
}

void tst_MessageBoxPrompter::aBoxStandsOverTheDialogShowing()
{
    QFETCH(Show, show);
    QFETCH(bool, overADialog);
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MessageBoxPrompter prompter(&window);
    if (!overADialog) {
        QCOMPARE(parentOfBox(prompter, show), &window);
        return;
    }
    QDialog dialog(&window);
    QWidget *parent = nullptr;
    // Two event loops nest here: exec() runs the dialog, and this timer opens a box over it, which
    // parentOfBox() closes. Only then does reject() end exec(), so parent is set before it is
    // compared.
    QTimer::singleShot(0, [&] {
        parent = parentOfBox(prompter, show);
        dialog.reject();
    });
    dialog.exec();
    QCOMPARE(parent, &dialog);
}

QTEST_MAIN(tst_MessageBoxPrompter)
#include "tst_messageboxprompter.moc"

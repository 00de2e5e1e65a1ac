/*
 * Tests which file the save dialog starts on: the suggested one, or without a suggestion the last
 * one chosen. The dialogs block their caller, so each answer is queued before the call that opens
 * the dialog.
 */
#include "files/ui/QtFileDialogs.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

namespace {

// Once the file dialog is up: notes the file it starts on, then chooses
// `choose` or, when empty, cancels.
void answerDialog(QString &startedOn, const QString &choose)
{
    // The zero timer fires inside the dialog's own event loop. startedOn is held by reference and
    // must outlive the timer, while choose is copied.
    QTimer::singleShot(0, [&startedOn, choose] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        startedOn = dialog->selectedFiles().value(0);
        if (choose.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(choose);
        static_cast<QDialog *>(dialog)->accept(); // as the dialog's own button does
    });
}

} // namespace

class tst_QtFileDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveStartsOnTheSuggestedFileElseOnTheLastOneUsed();
};

void tst_QtFileDialogs::saveStartsOnTheSuggestedFileElseOnTheLastOneUsed()
{
    TestHome home;
    QtFileDialogs dialogs;
    QString startedOn;
    answerDialog(startedOn, home.file("other.mdb"));
    QCOMPARE(dialogs.openFileName("Open Existing File"), home.file("other.mdb"));

    answerDialog(startedOn, QString());
    QCOMPARE(dialogs.saveFileName("Save Current File As", home.file("team.mdb")), QString());
    QCOMPARE(startedOn, home.file("team.mdb"));

    // The cancelled save does not make team.mdb the last file used; that is still other.mdb from
    // the first step.
    answerDialog(startedOn, QString());
    dialogs.saveFileName("Backup Current File", QString());
    QCOMPARE(startedOn, home.file("other.mdb"));
}

QTEST_MAIN(tst_QtFileDialogs)
#include "tst_qtfiledialogs.moc"

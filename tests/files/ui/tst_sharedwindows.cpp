/*
 * Tests the blocking call ShowModal, which must return once the form is hidden or destroyed, and
 * the date popup with its Return and Escape keys. As ShowModal blocks, the step that ends it is
 * queued on a timer beforehand.
 */
#include "files/ui/ShowModal.h"
#include "files/ui/frmDate.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class tst_SharedWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showModalWaitsUntilTheWindowHides();
    void showModalEndsWhenTheWindowIsDestroyed();
    void datePopupReturnsOrCancels();
};

void tst_SharedWindows::showModalWaitsUntilTheWindowHides()
{
    QWidget owner;
    owner.show();
    // Declared after owner, so it is destroyed first and leaves its new parent before that parent
    // deletes its children.
    QWidget form;
    bool blockedWhileShown = false;
    QTimer::singleShot(0, [&] {
        blockedWhileShown = form.isVisible() && form.isModal();
        form.hide();
    });
    ShowModal(form, owner);
    QVERIFY(blockedWhileShown);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.parentWidget(), &owner);
}

void tst_SharedWindows::showModalEndsWhenTheWindowIsDestroyed()
{
    QWidget owner;
    owner.show();
    auto *form = new QWidget;
    QTimer::singleShot(0, form, [form] { form->deleteLater(); });
    ShowModal(*form, owner);
    QVERIFY(owner.findChildren<QWidget *>().isEmpty());
}

void tst_SharedWindows::datePopupReturnsOrCancels()
{
    frmDate popup;
    popup.show();
    auto *picker = popup.findChild<QDateEdit *>("dtpDate");
    picker->setDate(QDate(2026, 4, 5));
    QTest::keyClick(picker, Qt::Key_Return);
    QVERIFY(!popup.isVisible());
    QVERIFY(!popup.Cancelled());
    QCOMPARE(popup.ReturnedDate(), QDate(2026, 4, 5));

    popup.show();
    picker->setDate(QDate(2027, 1, 1));
    QTest::keyClick(picker, Qt::Key_Escape);
    QVERIFY(popup.Cancelled());
    // Escape leaves the date returned earlier in place, although the picker already shows 2027.
    QCOMPARE(popup.ReturnedDate(), QDate(2026, 4, 5));
}

QTEST_MAIN(tst_SharedWindows)
#include "tst_sharedwindows.moc"

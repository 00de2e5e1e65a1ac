/*
 * Tests the hint popup against a small database of its own. Each test fills the Popups table,
 * reads the hint back through HintPage::readHint and hands the pages together with the database to
 * frmPopup, whose buttons are then clicked. Page order, visible parts and sizes are checked on the
 * widgets, and whether a hint stays away is checked by reading it again.
 */
#include "common/GlobalState.h"
#include "engine/Database.h"
#include "files/HintPage.h"
#include "files/ui/frmPopup.h"
#include "support/DialogDriver.h"
#include "support/FakePrompter.h"
#include "support/TestHome.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace DialogDriver;

namespace {

// The caller owns the database. The popup gets a bare pointer to it, so the tests declare the
// popup later and thereby destroy it first.
std::unique_ptr<Database> hintDatabase(const QString &path)
{
    std::unique_ptr<Database> db = Database::create(path);
    db->execute(QStringLiteral(
        "create table Popups (PopupName text, PopupSequence integer, PopupTitle text, "
        "PopupType integer, PopupText text, PopupFontName text, PopupFontSize real, "
        "PopupImage blob, PopupCenter integer, PopupTop real, PopupLeft real, "
        "PopupCanBeDisabled integer, PopupShowNoMore integer)"));
    return db;
}

// The five bound values fill the question marks in order; the rest is fixed. PopupShowNoMore
// starts at 0, so a fresh page counts as not yet dismissed.
void addPage(Database &db, int sequence, const QString &title, int type,
             const QByteArray &image = {}, bool canBeDisabled = true)
{
    db.execute(QStringLiteral("insert into Popups (PopupName,PopupSequence,PopupTitle,PopupType,"
                              "PopupText,PopupFontName,PopupFontSize,PopupImage,PopupCenter,"
                              "PopupTop,PopupLeft,PopupCanBeDisabled,PopupShowNoMore) "
                              "values ('tips',?,?,?,'Hello there','Arial',10,?,1,0,0,?,0)"),
               {sequence, title, type, image, canBeDisabled});
}

QByteArray storedPicture()
{
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes(78, 'h'); // the stored object header
    QBuffer buffer(&bytes);
    // Append makes the BMP follow the 78 bytes already there; writing from the start would
    // overwrite them.
    buffer.open(QIODevice::Append);
    image.save(&buffer, "BMP");
    return bytes;
}

bool enabled(frmPopup &w, const char *button)
{
    return w.findChild<QPushButton *>(QLatin1String(button))->isEnabled();
}

} // namespace

class tst_frmPopup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesAreLeafedThroughInSequence();
    void textPageSizesTheWindow();
    void doneWithTheBoxTickedHidesTheHintForGood();
    void hintThatCannotBeDisabledHidesTheBox();
};

void tst_frmPopup::pagesAreLeafedThroughInSequence()
{
    TestHome home;
    FakePrompter prompter;
    prompter.allowMessages = false;
    auto db = hintDatabase(home.file("popups.mdb"));
    // Inserted as 3, 1, 2, so the expected order can come only from the sequence numbers.
    addPage(*db, 3, "Third", 3);
    addPage(*db, 1, "First", 1);
    addPage(*db, 2, "Second", 2, storedPicture());
    frmPopup popup(HintPage::readHint(*db, "tips"), db.get());
    popup.show();
    QVERIFY(!enabled(popup, "cmdPrevious"));
    QVERIFY(enabled(popup, "cmdNext"));
    click(popup, "cmdNext");
    QCOMPARE(popup.findChild<QLabel *>("lblPopupTitle")->text(), QStringLiteral("Second"));
    QVERIFY(popup.findChild<QLabel *>("pctPopupImage")->isVisible());
    QVERIFY(!popup.findChild<QLabel *>("lblPopupText")->isVisible());
    // Lengths are in units of which 15 make a pixel: 60 * 15 + 180 = 1080, and 1080 / 15 = 72
    // pixels.
    QCOMPARE(popup.width(), (60 * 15 + 180) / 15);
    QVERIFY(enabled(popup, "cmdPrevious") && enabled(popup, "cmdNext"));
    click(popup, "cmdNext");
    QVERIFY(!enabled(popup, "cmdNext"));
    QCOMPARE(popup.width(), (60 * 15 + 180) / 15); // a title-only page keeps the size
}

void tst_frmPopup::textPageSizesTheWindow()
{
    TestHome home;
    auto db = hintDatabase(home.file("popups.mdb"));
    // A title of blanks alone counts as none, so its label must stay hidden.
    addPage(*db, 1, "  ", 1);
    frmPopup popup(HintPage::readHint(*db, "tips"), db.get());
    popup.show();
    QVERIFY(!popup.findChild<QLabel *>("lblPopupTitle")->isVisible());
    QCOMPARE(popup.findChild<QLabel *>("lblPopupText")->y(), (285 + 60) / 15);
    // Whole-number division cuts the height: 285 + 1865 = 2150, and 2150 / 15 gives 143. The width
    // is exactly 423.
    QCOMPARE(popup.size(), QSize(6345 / 15, (285 + 1865) / 15));
    QVERIFY(!enabled(popup, "cmdPrevious") && !enabled(popup, "cmdNext"));
}

void tst_frmPopup::doneWithTheBoxTickedHidesTheHintForGood()
{
    TestHome home;
    auto db = hintDatabase(home.file("popups.mdb"));
    addPage(*db, 1, "Tip", 1);
    addPage(*db, 2, "More", 1);
    {
        frmPopup popup(HintPage::readHint(*db, "tips"), db.get());
        popup.show();
        click(popup, "cmdOK");
        QVERIFY(!popup.isVisible());
    }
    QCOMPARE(HintPage::readHint(*db, "tips").size(), 2);
    frmPopup popup(HintPage::readHint(*db, "tips"), db.get());
    popup.show();
    // The box is ticked on the first page and OK clicked on the second: the tick has to outlast
    // the page change and cover both pages.
    popup.findChild<QCheckBox *>("chkShowNoMore")->setChecked(true);
    click(popup, "cmdNext");
    click(popup, "cmdOK");
    QVERIFY(HintPage::readHint(*db, "tips").isEmpty());
}

void tst_frmPopup::hintThatCannotBeDisabledHidesTheBox()
{
    TestHome home;
    auto db = hintDatabase(home.file("popups.mdb"));
    addPage(*db, 1, "Tip", 1, {}, false);
    frmPopup popup(HintPage::readHint(*db, "tips"), db.get());
    popup.show();
    auto *box = popup.findChild<QCheckBox *>("chkShowNoMore");
    QVERIFY(!box->isVisible());
    // A hidden box can still be ticked from code. OK must ignore that tick, so the page is read
    // back afterwards.
    box->setChecked(true);
    click(popup, "cmdOK");
    QCOMPARE(HintPage::readHint(*db, "tips").size(), 1);
}

QTEST_MAIN(tst_frmPopup)
#include "tst_frmpopup.moc"

/*
 * Checks three small page dialogs, for renaming a page, reordering pages and entering a custom
 * page size, together with SectionOrder::apply, which carries out a new order. Each dialog is
 * filled through its public fields, driven by an action inside runModal and judged by those fields
 * after it has closed. The reorder dialog hands back place numbers counted from 1, while its input
 * arrays are indexed from 0. apply takes such a list of place numbers and moves the sections.
 */
#include "model/reports/ui/frmCustomPageSize.h"
#include "model/reports/ui/frmRenamePage.h"
#include "model/reports/ui/frmReorderPages.h"

#include "support/DialogDriver.h"
#include "support/FakePrompter.h"
#include "support/WindowGrabs.h"

#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Shows the dialog modally, acts on it once it is up, and closes whatever the
// action left open.
template <typename Dialog> void runModal(Dialog &dialog, const std::function<void(Dialog &)> &act)
{
    // exec() blocks, so the action is queued first and runs inside its event loop. The second
    // timer starts only after the action has ended, which keeps a refused OK from hanging the
    // test.
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        act(dialog);
        QTimer::singleShot(0, &dialog, [&dialog] {
            if (dialog.isVisible())
                dialog.done(-1);
        });
    });
    dialog.exec();
}

// Reads the rows from top to bottom, so the result also shows the effect of moves that have not
// been confirmed with OK.
QStringList listed(frmReorderPages &dialog)
{
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lstPages"));
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names.append(list->item(row)->text());
    return names;
}

// A designer's section place, as far as reordering goes.
struct Place
{
    // These are the members that the tests set and compare after SectionOrder::apply. The default
    // values stand for a place that was never filled.
    qint16 PageNumber = 0;
    QString name;
    bool InUse = false;
};

} // namespace

class tst_PageDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void renameHandsBackTheTypedName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cancelled");

        QTest::newRow("ok") << "Week 2" << QByteArray("cmdOK") << "Week 2" << false;
        // An empty name is a valid answer to OK, so a caller has to look at CancelClicked to tell
        // it from a cancel.
        QTest::newRow("ok with an empty name") << "" << QByteArray("cmdOK") << "" << false;
        // Cancel empties PageName: neither the typed "Week 2" nor the original "Week 1" is left in
        // it.
        QTest::newRow("cancel") << "Week 2" << QByteArray("cmdCancel") << "" << true;
    }
    void renameHandsBackTheTypedName()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, button);
        frmRenamePage dialog;
        dialog.PageName = QStringLiteral("Week 1");
        QString shown;
        runModal<frmRenamePage>(dialog, [&](frmRenamePage &d) {
            WindowGrabs::save(d, QStringLiteral("rename"));
            // Taken before typing replaces the text, to show that the box opened with the stored
            // name.
            shown = d.findChild<QLineEdit *>(QStringLiteral("txtPageName"))->text();
            DialogDriver::type(d, "txtPageName", typed);
            DialogDriver::click(d, button.constData());
        });
        QCOMPARE(shown, QStringLiteral("Week 1"));
        QTEST(dialog.PageName, "name");
        QTEST(dialog.CancelClicked, "cancelled");
    }

    void closingTheRenameCancels()
    {
        frmRenamePage dialog;
        dialog.PageName = QStringLiteral("Week 1");
        // Closing the window without a button has to count as a cancel, or the caller would take
        // it for an accepted name.
        runModal<frmRenamePage>(dialog, [](frmRenamePage &d) { d.close(); });
        QVERIFY(dialog.CancelClicked);
    }

    // The list carries place numbers: places 1, 3 and 5 in use hold pages
    // numbered 4, 9 and 2 by a caller whose numbers went astray.
    void reorderHandsBackPlacesByListPosition_data()
    {
        QTest::addColumn<QStringList>("buttons"); // after selecting the row in "row"
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QList<qint16>>("from");

        // The order column holds the names as listed, and the from column the place each one came
        // from. Sections at indexes 0, 2 and 4 therefore appear as places 1, 3 and 5.
        QTest::newRow("unchanged")
            << QStringList{} << 0 << QStringList{"A", "C", "E"} << QList<qint16>{1, 3, 5};
        // The selection has to follow the moved row for the second click to work on it: A C E
        // becomes A E C, then E A C. E came from place 5, hence 5, 1, 3.
        QTest::newRow("last moved to the top")
            << QStringList{"cmdMoveUp", "cmdMoveUp"} << 2 << QStringList{"E", "A", "C"}
            << QList<qint16>{5, 1, 3};
        QTest::newRow("move up on the first does nothing")
            << QStringList{"cmdMoveUp"} << 0 << QStringList{"A", "C", "E"}
            << QList<qint16>{1, 3, 5};
        QTest::newRow("move down on the last does nothing")
            << QStringList{"cmdMoveDown"} << 2 << QStringList{"A", "C", "E"}
            << QList<qint16>{1, 3, 5};
        // The move down first gives C A E, so an unchanged list at the end can only come from the
        // reset.
        QTest::newRow("reset restores the opening order")
            << QStringList{"cmdMoveDown", "cmdReset"} << 0 << QStringList{"A", "C", "E"}
            << QList<qint16>{1, 3, 5};
    }
    void reorderHandsBackPlacesByListPosition()
    {
        QFETCH(QStringList, buttons);
        QFETCH(int, row);
        frmReorderPages dialog;
        const std::pair<int, const char *> sections[] = {{0, "A"}, {2, "C"}, {4, "E"}};
        for (const auto &[place, name] : sections) {
            dialog.PageDescription[std::size_t(place)] = QLatin1String(name);
            dialog.PageInUse[std::size_t(place)] = true;
        }
        // This place has a description but its PageInUse flag is not set, so it must stay out of
        // the list.
        dialog.PageDescription[1] = QStringLiteral("not in use");
        QStringList order;
        runModal<frmReorderPages>(dialog, [&](frmReorderPages &d) {
            // The row has to be selected before the buttons are clicked, because the move buttons
            // act on the current row.
            d.findChild<QListWidget *>(QStringLiteral("lstPages"))->setCurrentRow(row);
            for (const QString &button : buttons)
                DialogDriver::click(d, qPrintable(button));
            order = listed(d);
            WindowGrabs::save(d, QStringLiteral("reorder"));
            DialogDriver::click(d, "cmdOK");
        });
        QTEST(order, "order");
        QFETCH(QList<qint16>, from);
        QVERIFY(!dialog.CancelClicked);
        for (int k = 0; k < SectionOrder::Places; ++k) {
            // The loop runs past the three listed sections: value() gives 0 beyond the end of the
            // list, so the remaining entries must be 0.
            QCOMPARE(dialog.FromPages[std::size_t(k)], from.value(k));
            // The targets are the places in use in ascending order, whatever was moved. With 5, 1,
            // 3 as sources, place 5 goes to 1, place 1 to 3 and place 3 to 5.
            QCOMPARE(dialog.ToPages[std::size_t(k)], (QList<qint16>{1, 3, 5}.value(k)));
        }
    }

    void cancellingTheReorderReturnsNoPositions()
    {
        frmReorderPages dialog;
        dialog.PageDescription[0] = QStringLiteral("A");
        dialog.PageInUse[0] = true;
        dialog.PageDescription[1] = QStringLiteral("B");
        dialog.PageInUse[1] = true;
        runModal<frmReorderPages>(dialog, [](frmReorderPages &d) {
            // A move is made before closing, so the 0 expected below shows that a pending order is
            // not handed back.
            DialogDriver::click(d, "cmdMoveDown");
            d.close();
        });
        QVERIFY(dialog.CancelClicked);
        QCOMPARE(dialog.FromPages[0], qint16(0));
    }

    // Whatever numbers the pages had, the sections take the places in the
    // list's order and the places are numbered 1 to 20 again; the unused
    // place between them keeps its settings behind them.
    void applyingAnOrderMovesSectionsByPlaceAndRenumbers()
    {
        std::array<Place, SectionOrder::Places> places;
        // The page numbers 4, 7, 9 and 2 disagree with the positions on purpose: an order applied
        // by page number would move the wrong sections.
        places[0] = {4, QStringLiteral("A"), true};
        places[1] = {7, QStringLiteral("unused"), false};
        places[2] = {9, QStringLiteral("C"), true};
        places[4] = {2, QStringLiteral("E"), true};
        // The numbers are places counted from 1, so 5 means index 4. E, A and C fill the first
        // three places and "unused" moves from the second place to the fourth.
        SectionOrder::apply(places, {5, 1, 3});
        const QStringList expected{"E", "A", "C", "unused", ""};
        for (int place = 0; place < SectionOrder::Places; ++place) {
            QCOMPARE(places[std::size_t(place)].PageNumber, qint16(place + 1));
            // From the sixth place on, value() gives an empty string, which matches the places
            // that were never filled.
            QCOMPARE(places[std::size_t(place)].name, expected.value(place));
            QCOMPARE(places[std::size_t(place)].InUse, place < 3);
        }
    }

    void customSizeTakesNumbersAndKeepsTheRest_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<float>("expectedWidth");
        QTest::addColumn<float>("expectedHeight");

        QTest::newRow("both") << "5.5"
                              << "3.25" << 5.5f << 3.25f;
        // Each box is judged on its own: "abc" leaves the width at 8.5 while the height of 11 is
        // still taken.
        QTest::newRow("text keeps the old width") << "abc"
                                                  << "11" << 8.5f << 11.0f;
    }
    void customSizeTakesNumbersAndKeepsTheRest()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        frmCustomPageSize dialog;
        dialog.PageWidth = 8.5f;
        dialog.PageHeight = 11;
        QStringList shown;
        runModal<frmCustomPageSize>(dialog, [&](frmCustomPageSize &d) {
            // Reads both boxes before anything is typed, to check that the stored sizes are shown
            // without needless decimals, 11 and not 11.0.
            for (const char *box : {"txtPageWidth", "txtPageHeight"})
                shown.append(d.findChild<QLineEdit *>(QLatin1String(box))->text());
            WindowGrabs::save(d, QStringLiteral("customsize"));
            DialogDriver::type(d, "txtPageWidth", width);
            DialogDriver::type(d, "txtPageHeight", height);
            DialogDriver::click(d, "cmdOK");
        });
        QCOMPARE(shown, (QStringList{"8.5", "11"}));
        QVERIFY(!dialog.CancelClicked);
        QTEST(dialog.PageWidth, "expectedWidth");
        QTEST(dialog.PageHeight, "expectedHeight");
    }

    void customSizeRefusesSizesNotAboveZero_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");

        QTest::newRow("zero width") << "0"
                                    << "11";
        QTest::newRow("negative height") << "8.5"
                                         << "-2";
    }
    void customSizeRefusesSizesNotAboveZero()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        FakePrompter prompter;
        frmCustomPageSize dialog;
        dialog.PageWidth = 6;
        dialog.PageHeight = 4;
        bool stayedOpen = false;
        runModal<frmCustomPageSize>(dialog, [&](frmCustomPageSize &d) {
            DialogDriver::type(d, "txtPageWidth", width);
            DialogDriver::type(d, "txtPageHeight", height);
            DialogDriver::click(d, "cmdOK");
            // Has to be read before Cancel is clicked, which closes the dialog and would hide
            // whether OK was refused.
            stayedOpen = d.isVisible();
            DialogDriver::click(d, "cmdCancel");
        });
        QVERIFY(stayedOpen);
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().first().text,
                 QStringLiteral("Width and height must be greater than 0."));
        QVERIFY(dialog.CancelClicked);
        // The sizes must still be those set before opening, as neither the refused OK nor the
        // cancel may write the typed ones.
        QCOMPARE(dialog.PageWidth, 6.0f);
        QCOMPARE(dialog.PageHeight, 4.0f);
    }

    // Cards below a tenth of an inch would hold no line of text.
    void customSizeRefusesSizesBelowTheSmallestCard_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        // One side is too small in each row while the other is acceptable, so a check of a single
        // side would let one of the rows through.
        QTest::newRow("a hundredth of an inch wide") << "0.01"
                                                     << "4";
        QTest::newRow("just under a tenth high") << "6"
                                                 << "0.09";
    }
    void customSizeRefusesSizesBelowTheSmallestCard()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        FakePrompter prompter;
        frmCustomPageSize dialog;
        dialog.PageWidth = 6;
        dialog.PageHeight = 4;
        runModal<frmCustomPageSize>(dialog, [&](frmCustomPageSize &d) {
            DialogDriver::type(d, "txtPageWidth", width);
            DialogDriver::type(d, "txtPageHeight", height);
            DialogDriver::click(d, "cmdOK");
            // A failure here leaves only the lambda; it is still recorded, and runModal then
            // closes the dialog.
            QVERIFY(d.isVisible());
            // The smallest size itself is taken.
            DialogDriver::type(d, width == QStringLiteral("6") ? "txtPageHeight" : "txtPageWidth",
                               QStringLiteral("0.1"));
            DialogDriver::click(d, "cmdOK");
        });
        // Still one message after two clicks on OK, so the second one was accepted without
        // complaint.
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().first().text,
                 QStringLiteral("Width and height must be at least 0.1 inch."));
        QVERIFY(!dialog.CancelClicked);
        // The corrected side is the smaller one in both rows, against 4 in the first and 6 in the
        // second, so one check covers both.
        QCOMPARE(std::min(dialog.PageWidth, dialog.PageHeight), 0.1f);
    }
};

QTEST_MAIN(tst_PageDialogs)
#include "tst_pagedialogs.moc"

/*
 * Follows the season dates of a sport between the object and its row in Sports. The tests change
 * dates through EditThisSeason and EditLastSeason, or directly on the object, and then compare the
 * object's fields with what stored() or storedText() reads back from the database. stored() gives
 * a whole season as dates, while storedText() gives the raw text of one column, for the tests
 * where the format itself matters. sample() supplies a season whose eight dates are easy to tell
 * from today's.
 */
#include "OrganisationFile.h"

#include <QTest>

// A sport's sixteen season dates: set to the day of creation, changed in row
// and object by EditThisSeason and EditLastSeason, stored as ISO dates.
class TestSeasons : public QObject
{
    Q_OBJECT

private:
    static SeasonDates sample(int year)
    {
        // For 2025 the season runs from 2025-08-01 to 2026-07-31. Some dates, such as September 3
        // and March 4, stay valid with day and month swapped, so a mix-up gives a wrong date
        // instead of an error and can be caught by comparison.
        return {QDate(year, 8, 1),  QDate(year + 1, 7, 31), QDate(year, 8, 1),
                QDate(year, 9, 3),  QDate(year, 9, 4),      QDate(year, 11, 30),
                QDate(year, 12, 1), QDate(year + 1, 3, 4)};
    }

    // The stored text of a date column of the sport's row.
    static QString storedText(int sportID, const QString &column)
    {
        // Appending '' makes the database return plain text, so the test sees the stored
        // characters and not a date converted on the way. The column name is put into the
        // statement because a bound parameter can stand only for a value.
        Recordset rs = Global().CurrentDatabase->openRecordset(
            QStringLiteral("SELECT %1 || '' AS t FROM Sports WHERE SportID = ?").arg(column),
            {sportID});
        return rs.value(QStringLiteral("t")).toString();
    }

    static SeasonDates stored(int sportID, const QString &prefix)
    {
        Recordset rs = Global().CurrentDatabase->openRecordset(
            QStringLiteral("SELECT * FROM Sports WHERE SportID = ?"), {sportID});
        SeasonDates dates;
        // Both arrays must keep the same order, since the loop pairs them by index. With the
        // prefix "SportThis", the first pair reads column SportThisSeasonBeginDate into
        // SeasonBeginDate.
        QDate *fields[] = {&dates.SeasonBeginDate,     &dates.SeasonEndDate,
                           &dates.PreSeasonBeginDate,  &dates.PreSeasonEndDate,
                           &dates.GameSeasonBeginDate, &dates.GameSeasonEndDate,
                           &dates.OffSeasonBeginDate,  &dates.OffSeasonEndDate};
        const char *names[] = {"SeasonBeginDate",    "SeasonEndDate",       "PreSeasonBeginDate",
                               "PreSeasonEndDate",   "GameSeasonBeginDate", "GameSeasonEndDate",
                               "OffSeasonBeginDate", "OffSeasonEndDate"};
        for (int i = 0; i < 8; ++i)
            *fields[i] = rs.value(prefix + QLatin1StringView(names[i])).toDate();
        return dates;
    }

private Q_SLOTS:
    void aNewSportStartsWithTodayInEveryRange()
    {
        OrganisationFixture f;
        f.addOrganisation();
        const SeasonDates today = SeasonDates::allOn(QDate::currentDate());
        QCOMPARE(f.sport->ThisSeason, today);
        QCOMPARE(f.sport->LastSeason, today);
        QCOMPARE(stored(f.sport->ID, QStringLiteral("SportThis")), today);
        QCOMPARE(stored(f.sport->ID, QStringLiteral("SportLast")), today);
        QVERIFY(!f.sport->Flags.Expanded);
    }

    void aNewSportStoresTheFlagsItIsGivenButHoldsNone()
    {
        OrganisationFixture f;
        f.addOrganisation();
        SportClass &track =
            f.program->Sports().Add(QStringLiteral("Track"), 0, {.TemplatesExpanded = true});
        // The row has the flag that was passed, and the flags that were not passed are stored as
        // 0.
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Sports"),
                                        QStringLiteral("SportID = ? AND SportTemplatesExpanded = 1 "
                                                       "AND SportExpanded = 0 AND "
                                                       "SportLogsExpanded = 0"),
                                        {track.ID}),
                 1);
        // The flag reaches the row only; the new object's own copy stays unset.
        QVERIFY(!track.Flags.TemplatesExpanded);
    }

    void eachEditChangesOneSeasonOnly()
    {
        OrganisationFixture f;
        f.addOrganisation();
        // The season that is not edited should still hold the dates of creation, so today serves
        // as the expected value for it.
        const SeasonDates today = SeasonDates::allOn(QDate::currentDate());
        QVERIFY(f.sport->EditThisSeason(sample(2025)));
        QCOMPARE(f.sport->ThisSeason, sample(2025));
        QCOMPARE(f.sport->LastSeason, today);
        QCOMPARE(stored(f.sport->ID, QStringLiteral("SportThis")), sample(2025));
        QCOMPARE(stored(f.sport->ID, QStringLiteral("SportLast")), today);

        QVERIFY(f.sport->EditLastSeason(sample(2024)));
        QCOMPARE(f.sport->LastSeason, sample(2024));
        // The second edit must not disturb the first, neither in the object nor in the row.
        QCOMPARE(f.sport->ThisSeason, sample(2025));
        QCOMPARE(stored(f.sport->ID, QStringLiteral("SportLast")), sample(2024));
        QCOMPARE(stored(f.sport->ID, QStringLiteral("SportThis")), sample(2025));
    }

    void datesAreStoredAsIsoTextWhateverTheRegion()
    {
        OrganisationFixture f;
        f.addOrganisation();
        // A default-constructed QLocale is a copy of the current default, which makes it possible
        // to put it back after the edit.
        const QLocale previous;
        // The British order of day before month would show in the stored text if the edit wrote
        // dates in the user's format.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        f.sport->EditThisSeason(sample(2025));
        QLocale::setDefault(previous);
        // The 4th of March stays the 4th of March, not the 3rd of April.
        QCOMPARE(storedText(f.sport->ID, QStringLiteral("SportThisOffSeasonEndDate")),
                 QStringLiteral("2026-03-04"));
        QCOMPARE(storedText(f.sport->ID, QStringLiteral("SportThisPreSeasonEndDate")),
                 QStringLiteral("2025-09-03"));
    }

    void datesAreTakenAsGiven()
    {
        OrganisationFixture f;
        f.addOrganisation();
        SeasonDates odd = sample(2025);
        // The game season now begins on November 30 and ends on September 4. The edit neither
        // refuses nor reorders such a range.
        std::swap(odd.GameSeasonBeginDate, odd.GameSeasonEndDate);
        odd.OffSeasonBeginDate = SportClass::ZeroDate;
        f.sport->EditLastSeason(odd);
        // The zero date is stored as a real date, 1899-12-30, and not as NULL, so it reads back
        // equal to what was given.
        QCOMPARE(stored(f.sport->ID, QStringLiteral("SportLast")), odd);
        QCOMPARE(storedText(f.sport->ID, QStringLiteral("SportLastOffSeasonBeginDate")),
                 QStringLiteral("1899-12-30"));
    }

    void assigningADateChangesTheObjectOnly()
    {
        OrganisationFixture f;
        f.addOrganisation();
        // ThisSeason is a plain field, so assigning to it writes nothing; the row changes only
        // through the edit methods.
        f.sport->ThisSeason.SeasonEndDate = QDate(2030, 1, 1);
        QCOMPARE(stored(f.sport->ID, QStringLiteral("SportThis")),
                 SeasonDates::allOn(QDate::currentDate()));
    }

    void aLoadedSportTakesTheStoredDatesFromTheLoader()
    {
        OrganisationFixture f;
        f.addOrganisation();
        f.sport->EditThisSeason(sample(2025));
        f.sport->EditLastSeason(sample(2024));
        ProgramClass &reloaded =
            Global().AllPrograms().Add(QStringLiteral("Reloaded"), 1, f.program->ID + 100, false);
        // Passing the ID of an existing row makes a second object for that row. Its dates start at
        // today and do not come from the file.
        SportClass &sport = reloaded.Sports().Add(QStringLiteral("Football"), f.sport->ID);
        QCOMPARE(sport.ThisSeason, SeasonDates::allOn(QDate::currentDate()));
        // Reading the row after Add still gives the 2025 dates, so adding the object did not
        // overwrite them. The loader has to pass them on through the edit methods.
        sport.EditThisSeason(stored(f.sport->ID, QStringLiteral("SportThis")));
        sport.EditLastSeason(stored(f.sport->ID, QStringLiteral("SportLast")));
        QCOMPARE(sport.ThisSeason, sample(2025));
        QCOMPARE(sport.LastSeason, sample(2024));
    }
};

// Only the model and the database are used, so no GUI application is started.
QTEST_GUILESS_MAIN(TestSeasons)
#include "tst_seasons.moc"

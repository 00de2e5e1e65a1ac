#pragma once

#include <QList>

class PrintDocument;
class SportClass;
class TeamClass;

// What the cards are drawn for; it decides how many cards each section of
// the multi-card layout draws.
enum class CardsPurpose
{
    // A sport's report templates or one report template: a sheet of copies
    // of the stored card (one for a columnar section), only the copies that
    // fit on the sheet.
    TemplateSheet,
    // An athlete's cards or one team report: a card per entry.
    EntryCards,
    // The thumbnails of a team's reports folder: a card per entry with a
    // template filter, else the entries' share per report template, at most
    // a sheet.
    TeamReportsFolder
};

// A rendering of report templates. Athlete mode (a team, no sport): entry e
// pairs the team's athlete athleteIDs[e] with the report template
// workoutIDs[e]; each report template draws its own entries (a single
// athlete pairs with every template), each card filled for its athlete with
// that template. Template mode (a sport): the sport's report templates
// workoutIDs are drawn as stored, tags as typed. Callers keep the entries of
// a report template together.
struct WorkoutCardsRequest
{
    SportClass *sport = nullptr;
    TeamClass *team = nullptr;
    QList<int> athleteIDs;
    QList<int> workoutIDs;
    CardsPurpose purpose = CardsPurpose::EntryCards;
    bool preview = true;
    int zoom = 100; // percent, applied when preview is true
    // Per report template only the first entry (single-card layout) or the
    // first sheet of the first section (multi-card layout).
    bool firstSheetOnly = false;
    int onlyWorkoutID = 0; // not 0: only the entries of this report template

    bool athleteMode() const { return !sport && team; }
};

enum class WorkoutCardsOutcome
{
    Done,
    // A text had tag brackets that do not balance: the user was told, and
    // what was drawn before stays in an unfinished document.
    StoppedByTagError,
    // A rendering was already running; nothing was drawn.
    Busy
};

// How many cards a section of the multi-card layout draws for the purpose:
// for a team's reports folder without a filter the entries' share per report
// template, rounded half to even, at most a sheet.
int CardsToDraw(CardsPurpose purpose, int cardsPerSheet, int entryCount, int templateCount,
                bool filtered);

// Draws the cards into the documents: each report template in turn gets a
// document of its own, on the next of the documents where there are several
// (thumbnails), else on the last one. Shows progress, which keeps the window
// painting; a second rendering asked for meanwhile is refused.
WorkoutCardsOutcome PrintWorkoutCards(const WorkoutCardsRequest &request,
                                      const QList<PrintDocument *> &documents);

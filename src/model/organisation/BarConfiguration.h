#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

// One bar configuration of a training program as its editor shows it: the
// name, the weight of the empty bar with its collars and ten plate slots, each
// marked in use, with the weights as typed. Bars are plain rows of the Bars
// table; they have no entity class and no tree node.
struct BarConfiguration
{
    static constexpr int SlotCount = 10;

    struct Plate
    {
        bool InUse = false;
        QString Weight; // as typed; a text that is no number is stored as 0
    };

    QString Description;
    QString BarWeight; // as typed
    std::array<Plate, SlotCount> Plates;

    // What OK finds wrong with the entries, in the order it checks them.
    struct Refusal
    {
        QString title;
        QString text;
    };
    enum class Verdict
    {
        Accepted,
        Refused,
        OutOfOrder
    };
    struct Check
    {
        Verdict verdict = Verdict::Accepted;
        Refusal refusal; // when Refused
    };
    // The description must not be empty, the bar weight must be a whole number
    // of the stored range, at least one plate must be in use, and the in-use
    // plates must each have a weight other than 0, heaviest first without
    // repeats and below 999. Plates out of that order give OutOfOrder.
    Check check() const;

    // Puts the plates heaviest first, each weight keeping its in-use mark (a
    // weight that is no number counts as 0). Equal weights keep their order.
    void sortPlates();

    // The stored bars of a program, by description; the in-use weights only
    // are kept in a row's plates.
    static QList<std::pair<int, BarConfiguration>> OfProgram(int programID);
    // The stored bar, or none when no row has that ID.
    static std::optional<BarConfiguration> Load(int barID);
    // Inserts a new row for the program and returns its BarID. No row written
    // raises 4001 "Could not insert <description> into the database.".
    int Insert(int programID) const;
    // Writes to the bar's row what differs from `loaded`, the bar as it was
    // read when its editing began, so that an edit never puts back a value
    // another program stored meanwhile; false when no row has that ID.
    bool Update(int barID, int programID, const BarConfiguration &loaded) const;
    // Deletes the bar's row; false when no row has that ID.
    static bool Delete(int barID);
};

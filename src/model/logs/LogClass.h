#pragma once

#include <QString>

#include <memory>
#include <optional>

class Database;
class NavigationTreeSink;
class ProgramClass;
class Skills;
class SportClass;

// The columns LogClass::Edit can change; a field left empty is not written.
struct LogChanges
{
    std::optional<QString> Description = std::nullopt;
    std::optional<SportClass *> Sport = std::nullopt; // changes the reference and row only
    std::optional<bool> Expanded = std::nullopt;
};

// A log group ("Log Group") of a sport: one row of Logs, a named set of log
// templates that is assigned to athletes as books.
class LogClass
{
public:
    static constexpr bool ItemRaises = true;
    static inline const QString Prefix = QStringLiteral("LO");

    LogClass();
    ~LogClass();
    LogClass(const LogClass &) = delete;
    LogClass &operator=(const LogClass &) = delete;

    QString Description;
    SportClass *Sport = nullptr;     // owner
    ProgramClass *Program = nullptr; // the owning sport's program
    int ID = 0;
    QString Key;
    bool Expanded = false; // as last given to Edit
    QString Node;          // key of the group's tree node; empty when none

    ::Skills &Skills() const { return *m_skills; }

    // Writes the given columns, then takes them over; a new name also shows on
    // the node. A changed sport changes the reference only: the member stays
    // in its collection.
    bool Edit(const LogChanges &changes);
    // A new, empty group of the same name in another sport.
    LogClass &Copy(SportClass &destination) const;

    // Removal phases (see CascadeChildren): the templates (with their sheets
    // and History), the athletes' books of the group, then the group's own row;
    // no book is left pointing at a group that is gone.
    void deleteRows(Database &db) const;
    void detach(NavigationTreeSink &tree);

private:
    std::unique_ptr<::Skills> m_skills;
};

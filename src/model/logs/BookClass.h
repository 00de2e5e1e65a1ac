#pragma once

#include <QString>

#include <memory>

class AthleteClass;
class Database;
class LogClass;
class NavigationTreeSink;
class Sheets;

// A log group assigned to one athlete: one row of Books. It holds one sheet
// per log template of the group. Books have no tree node.
class BookClass
{
public:
    static constexpr bool ItemRaises = true;
    static inline const QString Prefix = QStringLiteral("BO");

    BookClass();
    ~BookClass();
    BookClass(const BookClass &) = delete;
    BookClass &operator=(const BookClass &) = delete;

    int ID = 0;
    QString Key;
    LogClass *Log = nullptr;
    AthleteClass *Athlete = nullptr; // owner

    ::Sheets &Sheets() const { return *m_sheets; }

    // Rewrites the row's log group, and its athlete when one is given.
    bool Edit(LogClass &log, AthleteClass *athlete = nullptr);
    // Gives another athlete a book for the log group of the same name in that
    // athlete's sport, copying the group (without templates) when the sport
    // lacks it. The new book has no sheets. One transaction.
    BookClass &Copy(AthleteClass &destination) const;

    // Removal phases (see CascadeChildren): the sheets with their History,
    // then the book's row.
    void deleteRows(Database &db) const;
    void detach(NavigationTreeSink &tree);

private:
    std::unique_ptr<::Sheets> m_sheets;
};

#pragma once

#include "engine/TableDef.h"
#include "repair/PageReader.h"
#include "repair/PageSalvage.h"

#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <future>
#include <optional>

// The map of a damaged file's pages (PageSalvage), read on a thread of its own
// from the moment this is made, while SQLite checks the whole file on the
// caller's thread: a repair needs both, and each takes about as long as the
// other.
class PagesInBackground
{
public:
    // `tables` as the rebuild makes them, in its order.
    PagesInBackground(const QString &path, QList<TableDef> tables);
    // Stops a reading not done yet (a file found sound needs none) and waits
    // for it.
    ~PagesInBackground();
    PagesInBackground(const PagesInBackground &) = delete;
    PagesInBackground &operator=(const PagesInBackground &) = delete;

    // Waits for the map (where it is not read yet), calling `look` a few
    // times a second meanwhile, and from then on as the reader reads a page;
    // none where the file has no header the reader can use.
    PageSalvage *wait(const std::function<void()> &look);
    PageReader &reader() { return m_reader; }
    const QList<TableDef> &tables() const { return m_tables; }

private:
    struct Stopped
    {
    };

    std::atomic<bool> m_stop{false};
    PageReader m_reader;
    const QList<TableDef> m_tables;
    std::optional<PageSalvage> m_pages;
    std::future<void> m_done;
};

#pragma once

#include "repair/FoundTable.h"

#include <QHash>
#include <QList>

#include <functional>
#include <optional>

// Pages shifted by a page cut out of the file or put into it (a copy that
// went wrong): from one page on, every page lies one place nearer the start
// or the end than the pages that lead to it tell. Told by the pages the file
// names: each child of a table's interior page to hold keys within the bounds
// its parent gives it, each first page of a table to hold rows of that
// table. Where from one page number on most of them do not fit where they are
// named, and the pages one place over do, the pages from there on are
// shifted. (An index's pages are not told apart so: they lie in runs, each
// fitting where its neighbour is named.)
class ShiftedPages
{
public:
    // Where the pages the file names lie: a page from `from` on `by` places
    // further (-1: the page before `from` was cut out; +1: a page was put in
    // where `from` was).
    struct Shift
    {
        quint32 from = 0;
        int by = 0;
    };
    // Whether the page at a place of the file fits a name.
    using Fit = std::function<bool(quint32 place)>;

    // A table page and the lowest and highest key it holds.
    void addTablePage(quint32 page, const KeyRange &held) { m_held.insert(page, held); }
    // A child a table's interior page names, to hold keys within `keys`.
    void addChild(quint32 child, const KeyRange &keys);
    // A page the file names elsewhere, with what fits it.
    void addNamed(quint32 page, Fit fit) { m_named.append({page, std::move(fit)}); }
    // A page an overflow chain leads to, with what fits it. Such pages lie in
    // runs: they tell only where, of the pages the shift may begin at alike
    // by the pages named, it begins.
    void addLink(quint32 page, Fit fit) { m_links.append({page, std::move(fit)}); }

    // The shift, where the pages show one; `pages` the file holds, `stated`
    // the number its header states (0 where the header does not tell). A
    // file one page shorter or longer than its header states has lost or
    // gained a page: there one page named that fits one place over, where
    // none from it on fits where it is named, shows where.
    std::optional<Shift> find(quint32 pages, quint32 stated = 0) const;

private:
    struct Named
    {
        quint32 page = 0;
        Fit fit;
    };
    static QList<const Named *> byPage(const QList<Named> &pages);
    bool fits(const Named &named, qint64 place, quint32 pages) const;
    // Of the first pages from `lowest` to the shift's, the one the links fit
    // best.
    quint32 byLinks(const Shift &shift, quint32 lowest, quint32 pages) const;

    QHash<quint32, KeyRange> m_held;
    QList<Named> m_named;
    QList<Named> m_links;
};

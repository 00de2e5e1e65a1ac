#include "repair/OverflowChains.h"

#include "repair/RowShapes.h"
#include "repair/StatementSyntax.h"

#include <QHashFunctions>

#include <algorithm>

OverflowChains::OverflowChains(PageReader &reader, const QList<TableDef> &expected)
    : m_reader(reader), m_expected(expected)
{
}

void OverflowChains::read(quint32 leaf)
{
    const QList<PageReader::ChainStart> starts = m_reader.leafChainStarts(leaf);
    for (qsizetype cell = 0; cell < starts.size(); ++cell) {
        if (starts.at(cell).first != 0)
            readChain(PageReader::cellOwner(leaf, int(cell)), starts.at(cell));
    }
}

void OverflowChains::readChain(quint64 cell, const PageReader::ChainStart &start)
{
    // Each overflow page is read once, for the first chain that leads to it:
    // a chain that runs into one read before ends there, and takes the rest
    // of its length from it.
    Chain chain;
    bool ended = false;
    for (quint32 next = start.first;;) {
        if (next == 0) {
            chain.length = chain.pages.size();
            ended = true;
            break;
        }
        if (const auto reached = m_firstReach.constFind(next); reached != m_firstReach.cend()) {
            m_chainsThrough[next].append(cell);
            if (reached->first != cell) { // not a loop back into itself
                const Chain &earlier = m_chains[reached->first];
                chain.joins = next;
                chain.length = chain.pages.size() + earlier.length - reached->second;
                ended = earlier.ends;
            }
            break;
        }
        const std::optional<quint32> after = m_reader.nextOverflow(next);
        if (!after)
            break; // past the file's end
        m_firstReach.insert(next, {cell, chain.pages.size()});
        m_chainsThrough[next].append(cell);
        chain.pages.append(next);
        next = *after;
    }
    chain.ends = ended;
    chain.needed = qint64(start.needed);
    chain.fits = ended && chain.length == chain.needed;
    m_chains.insert(cell, std::move(chain));
}

QList<quint32> OverflowChains::pagesOf(quint64 cell) const
{
    QList<quint32> pages;
    for (qsizetype from = 0;;) {
        const auto chain = m_chains.constFind(cell);
        if (chain == m_chains.cend())
            return pages;
        pages.append(chain->pages.mid(from));
        if (chain->joins == 0 || pages.size() > qsizetype(m_reader.pageCount()))
            return pages;
        const auto [earlier, at] = m_firstReach.value(chain->joins);
        cell = earlier;
        from = at;
    }
}

void OverflowChains::assign()
{
    QHash<quint32, quint64> owners;
    QSet<quint32> refused;
    QSet<quint64> losing;
    for (auto page = m_chainsThrough.cbegin(); page != m_chainsThrough.cend(); ++page) {
        if (page.value().size() < 2 || copiesOfOneCell(page.value()))
            continue;
        const std::optional<quint64> owner = ownerOf(page.value());
        if (owner)
            owners.insert(page.key(), *owner);
        else
            refused.insert(page.key());
        for (const quint64 cell : page.value()) {
            if (cell != owner)
                losing.insert(cell);
        }
    }
    const QHash<quint64, quint64> taken = definitionsBytesElsewhere();
    for (auto cell = taken.cbegin(); cell != taken.cend(); ++cell) {
        losing.insert(cell.key());
        for (const quint32 page : pagesOf(cell.key()))
            owners.insert(page, cell.value());
    }
    for (const quint64 cell : std::as_const(losing))
        m_losing[quint32(cell >> 16)].append(int(cell & 0xffff));
    for (QList<int> &cells : m_losing)
        std::sort(cells.begin(), cells.end());
    for (const quint64 cell : cellsWithPagesAlike())
        m_copied[quint32(cell >> 16)].append(int(cell & 0xffff));
    for (QList<int> &cells : m_copied)
        std::sort(cells.begin(), cells.end());
    m_reader.assignOverflow(owners, refused);
}

QSet<quint64> OverflowChains::cellsWithPagesAlike() const
{
    // The pages by a hash of their bytes, then those of one hash held
    // against each other. A page of zeros past its link tells nothing.
    QHash<size_t, QList<quint32>> byBytes;
    for (auto page = m_firstReach.cbegin(); page != m_firstReach.cend(); ++page) {
        const QByteArray bytes = m_reader.page(page.key());
        if (std::all_of(bytes.cbegin() + std::min<qsizetype>(bytes.size(), 4), bytes.cend(),
                        [](char byte) { return byte == 0; }))
            continue;
        byBytes[qHash(bytes)].append(page.key());
    }
    QSet<quint64> cells;
    for (const QList<quint32> &pages : std::as_const(byBytes)) {
        for (qsizetype i = 0; i < pages.size(); ++i) {
            for (qsizetype j = i + 1; j < pages.size(); ++j) {
                const quint64 one = m_firstReach.value(pages.at(i)).first;
                const quint64 other = m_firstReach.value(pages.at(j)).first;
                if (one != other && m_reader.page(pages.at(i)) == m_reader.page(pages.at(j)))
                    cells.unite({one, other});
            }
        }
    }
    return cells;
}

bool OverflowChains::copiesOfOneCell(const QList<quint64> &cells) const
{
    if (cells.size() != 2)
        return false; // a page copied over another copies each cell once
    const auto bytesOf = [this](quint64 cell) {
        const quint32 leaf = quint32(cell >> 16);
        const std::optional<PageReader::CellSpan> span =
            m_reader.leafCells(leaf).value(int(cell & 0xffff));
        return span ? m_reader.page(leaf).mid(span->start, span->end - span->start)
                    : QByteArray();
    };
    const QByteArray first = bytesOf(cells.first());
    return !first.isEmpty() && bytesOf(cells.last()) == first;
}

std::optional<quint64> OverflowChains::ownerOf(const QList<quint64> &cells) const
{
    QList<quint64> fitting;
    for (const quint64 cell : cells) {
        if (m_chains.constFind(cell)->fits)
            fitting.append(cell);
    }
    // Where more than two fit, the rows would not tell either.
    if (fitting.size() == 2)
        fitting.removeIf([this](quint64 cell) { return !rowFits(cell, pagesOf(cell)); });
    return fitting.size() == 1 ? std::optional(fitting.first()) : std::nullopt;
}

QHash<quint64, quint64> OverflowChains::definitionsBytesElsewhere() const
{
    // The cells whose chains were given a definition's pages, and the
    // definition's cell. The definition's own chain may fit, or be broken
    // (led to a page that is no overflow page): either way the pages of its
    // length that make its statement parse are its own.
    QHash<quint64, quint64> taken;
    // In order of their cells, so that each leaf is read once.
    QList<quint64> cells = m_chains.keys();
    std::sort(cells.begin(), cells.end());
    quint32 leaf = 0;
    QList<std::optional<PageReader::KeyedRow>> shapes;
    for (const quint64 cell : std::as_const(cells)) {
        const Chain &chain = *m_chains.constFind(cell);
        if (quint32(cell >> 16) != leaf) {
            leaf = quint32(cell >> 16);
            shapes = m_reader.leafShapes(leaf);
        }
        const auto shape = shapes.value(int(cell & 0xffff));
        if (!shape || !RowShapes::isCatalogueRow(shape->second) || rowFits(cell, pagesOf(cell)))
            continue;
        for (auto other = m_chains.cbegin(); other != m_chains.cend(); ++other) {
            if (other.key() != cell && other->fits && other->length == chain.needed &&
                !taken.contains(other.key()) && rowFits(cell, pagesOf(other.key()))) {
                taken.insert(other.key(), cell);
                break;
            }
        }
    }
    return taken;
}

bool OverflowChains::rowFits(quint64 cell, const QList<quint32> &overflow) const
{
    const std::optional<PageReader::Row> row =
        m_reader.rowAlong(quint32(cell >> 16), int(cell & 0xffff), overflow);
    if (!row)
        return false;
    if (RowShapes::isCatalogueRow(*row))
        return row->at(4).kind == PageReader::Value::Kind::Null ||
               StatementSyntax::parses(row->at(4).bytes);
    return std::any_of(m_expected.cbegin(), m_expected.cend(), [&row](const TableDef &table) {
        return !table.fields.isEmpty() && RowShapes::fits(*row, table, {.shortRows = true});
    });
}


#include "repair/PageReader.h"

#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace {

constexpr int HeaderSize = 100;
constexpr int SmallestPage = 512;
constexpr int LargestPage = 65536;
constexpr quint8 TableInteriorType = 5;
constexpr quint8 TableLeafType = 13;
constexpr quint8 IndexInteriorType = 2;
constexpr quint8 IndexLeafType = 10;
// SQLite's own limits: columns of a row, and bytes of a value.
constexpr qsizetype MostColumns = 32767;
constexpr quint64 LongestPayload = 1000000000;

// The caller has checked that the bytes are there.
quint32 u16(const QByteArray &b, qsizetype at)
{
    return qFromBigEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray &b, qsizetype at)
{
    return qFromBigEndian<quint32>(b.constData() + at);
}

// A varint at `pos`, read no further than `limit`; advances `pos`.
bool varint(QByteArrayView b, qsizetype &pos, qsizetype limit, quint64 &value)
{
    value = 0;
    for (int i = 0; i < 9; ++i) {
        if (pos >= limit)
            return false;
        const quint8 c = quint8(b.at(pos++));
        if (i == 8) {
            value = (value << 8) | c;
            return true;
        }
        value = (value << 7) | (c & 0x7f);
        if (!(c & 0x80))
            return true;
    }
    return true;
}

// The bytes a value of a serial type takes; -1 for a type no row holds.
qint64 valueLength(quint64 serialType)
{
    static constexpr int Fixed[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0, -1, -1};
    if (serialType < 12)
        return Fixed[serialType];
    return qint64((serialType - 12) / 2);
}

// Reads the values of a record, giving each to `take` as it reads (its
// bytes within `p`'s); false where the record does not read. Where `cut`,
// the bytes end before the record does: a value they do not hold whole
// keeps its kind and the bytes there are.
template<typename Take>
bool readRecord(QByteArrayView p, bool cut, Take &&take)
{
    using Kind = PageReader::Value::Kind;
    qsizetype pos = 0;
    quint64 headerSize = 0;
    if (!varint(p, pos, p.size(), headerSize) || headerSize > quint64(p.size()) ||
        headerSize < quint64(pos))
        return false;
    // The header is read a type at a time alongside the body, without a list
    // of the types.
    qsizetype body = qsizetype(headerSize);
    qsizetype count = 0;
    while (pos < qsizetype(headerSize)) {
        quint64 type = 0;
        if (!varint(p, pos, qsizetype(headerSize), type) || count >= MostColumns)
            return false;
        const qint64 length = valueLength(type);
        if (length < 0 || (length > p.size() - body && !cut))
            return false;
        ++count;
        PageReader::ValueView v;
        if (length > p.size() - body) {
            v.kind = type >= 12  ? (type % 2 == 1 ? Kind::Text : Kind::Blob)
                     : type == 7 ? Kind::Real
                                 : Kind::Integer;
            v.bytes = p.sliced(body);
            body = p.size();
            take(v);
            continue;
        }
        const char *at = p.data() + body;
        if (type >= 1 && type <= 6) {
            qint64 n = qint8(at[0]); // the sign comes from the first byte
            for (qint64 i = 1; i < length; ++i)
                n = qint64(quint64(n) << 8) | quint8(at[i]);
            v.kind = Kind::Integer;
            v.integer = n;
        } else if (type == 7) {
            const quint64 bits = qFromBigEndian<quint64>(at);
            v.kind = Kind::Real;
            std::memcpy(&v.real, &bits, sizeof bits);
        } else if (type == 8 || type == 9) {
            v.kind = Kind::Integer;
            v.integer = type == 9 ? 1 : 0;
        } else if (type >= 12) {
            v.kind = type % 2 == 1 ? Kind::Text : Kind::Blob;
            v.bytes = QByteArrayView(at, length);
        }
        take(v);
        body += length;
    }
    // The types of a whole record add up to its payload: a damaged header
    // that reads would give other values.
    return cut || body == p.size();
}

// A value of its own, its bytes copied.
PageReader::Value owned(const PageReader::ValueView &v)
{
    PageReader::Value value{v.kind, v.integer, v.real, {}};
    if (v.kind == PageReader::Value::Kind::Text || v.kind == PageReader::Value::Kind::Blob)
        value.bytes = QByteArray(v.bytes.data(), v.bytes.size());
    return value;
}

// The values of a record, as readRecord reads them.
std::optional<PageReader::Row> decodeRecord(QByteArrayView p, bool cut = false)
{
    PageReader::Row row;
    // Each type of the header takes a byte at least.
    qsizetype pos = 0;
    if (quint64 headerSize = 0; varint(p, pos, p.size(), headerSize) && headerSize > quint64(pos))
        row.reserve(qsizetype(std::min<quint64>(headerSize - quint64(pos), 128)));
    const bool reads =
        readRecord(p, cut, [&row](const PageReader::ValueView &v) { row.append(owned(v)); });
    return reads ? std::optional(std::move(row)) : std::nullopt;
}

bool isPageSize(int size)
{
    return size >= SmallestPage && size <= LargestPage && (size & (size - 1)) == 0;
}

} // namespace

bool PageReader::open(const QString &path)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    m_header = m_file.read(HeaderSize);
    if (m_header.size() != HeaderSize || !m_header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return false;
    const quint32 stated = u16(m_header, 16);
    const int size = pageSizeOfPages(stated == 1 ? LargestPage : int(stated));
    if (size == 0)
        return false;
    readAsPagesOf(size);
    // Nearly every leaf ends in a cell at the end of its usable bytes: where
    // most end past the bytes the header leaves usable, its reserved space
    // is wrong.
    const int reserved = quint8(m_header.at(20));
    const bool reservedPutBack = reserved != 0 && leavesEndingPast(m_pageSize - reserved).agree();
    m_headerPutBack = m_headerPutBack || reservedPutBack;
    m_usable = reservedPutBack ? m_pageSize : m_pageSize - reserved;
    if (m_usable < 480)
        return false;
    // 0: no text stored yet; 1: UTF-8, as the program writes its texts.
    if (u32(m_header, 56) > 1) {
        if (!textsReadAsUtf8())
            return false;
        m_headerPutBack = true;
    }
    // Values no file holds, which SQLite refuses a file for: a version of
    // the format to read above 2, fractions of a page a row keeps other than
    // 64, 32 and 32, a format of the definitions above 4. The pages read
    // all the same.
    if (quint8(m_header.at(19)) > 2 || m_header.mid(21, 3) != QByteArray("\x40\x20\x20", 3) ||
        u32(m_header, 44) > 4)
        m_headerPutBack = true;
    m_pointerMaps = headerField(52) != 0 && pointerMapReads();
    m_headerPutBack = m_headerPutBack || (headerField(52) != 0 && !m_pointerMaps);
    return true;
}

void PageReader::readAsPagesOf(int size)
{
    m_pageSize = size;
    m_usable = size;
    m_pageCount = quint32(std::min<qint64>(m_file.size() / size, 0x7fffffff));
    m_recent = {};
    m_nextRecent = 0;
}

int PageReader::pageSizeOfPages(int stated)
{
    // SQLite writes a page's cells from the end of its usable bytes down, and
    // reserves fewer than half of a page's bytes: nearly every leaf ends in a
    // cell in its page's second half. Read as pages of twice their size, no
    // leaf does; of half their size, few leaves' cells read at all.
    const auto agreeing = [this](int size) {
        readAsPagesOf(size);
        const LeafEnds ends = leavesEndingPast(size / 2);
        return ends.agree() ? ends.reaching : 0;
    };
    if (isPageSize(stated) && agreeing(stated) > 0)
        return stated;
    int best = 0;
    int bestReaching = 1; // one leaf alone may agree by chance
    for (int size = SmallestPage; size <= LargestPage; size *= 2) {
        if (size == stated)
            continue;
        if (const int reaching = agreeing(size); reaching > bestReaching) {
            best = size;
            bestReaching = reaching;
        }
    }
    if (best != 0) {
        m_headerPutBack = true;
        return best;
    }
    return isPageSize(stated) ? stated : 0;
}

PageReader::LeafEnds PageReader::leavesEndingPast(int bound)
{
    constexpr quint32 PagesLooked = 64;
    const int usable = m_usable;
    m_usable = m_pageSize;
    LeafEnds ends;
    for (quint32 p = 1; p <= std::min(m_pageCount, PagesLooked); ++p) {
        const QList<std::optional<CellSpan>> spans = leafCells(p);
        int end = 0;
        for (const std::optional<CellSpan> &span : spans)
            end = span ? std::max(end, span->end) : m_pageSize + 1;
        if (spans.isEmpty() || end > m_pageSize)
            continue; // no leaf, or one whose cells do not all read
        ++ends.withCells;
        if (end > bound)
            ++ends.reaching;
    }
    m_usable = usable;
    return ends;
}

bool PageReader::textsReadAsUtf8()
{
    // The statements of the table definitions, "CREATE ..." in UTF-8 bytes;
    // in UTF-16 every other byte of them would be 0.
    constexpr quint32 PagesLooked = 64;
    for (quint32 p = 1; p <= std::min(m_pageCount, PagesLooked); ++p) {
        for (const std::optional<KeyedRow> &row : leafShapes(p)) {
            if (row && std::any_of(row->second.cbegin(), row->second.cend(), [](const Value &v) {
                    return v.kind == Value::Kind::Text && v.bytes.startsWith("CREATE ");
                }))
                return true;
        }
    }
    return false;
}

bool PageReader::pointerMapReads()
{
    // The first pointer-map page, the second page, gives each page after it
    // a type (1 to 5) and, but for a first page or a free one, its parent.
    // A b-tree page there gives few such entries.
    const QByteArray map = page(2);
    if (map.isEmpty())
        return true; // nothing to tell
    const quint32 entries = std::min<quint32>(quint32(m_usable / 5), m_pageCount - 2);
    quint32 reading = 0;
    for (quint32 i = 0; i < entries; ++i) {
        const quint8 type = quint8(map.at(qsizetype(5 * i)));
        const quint32 parent = u32(map, qsizetype(5 * i + 1));
        if ((type == 1 || type == 2)
                ? parent == 0
                : type >= 3 && type <= 5 && parent >= 1 && parent <= m_pageCount)
            ++reading;
    }
    return reading * 2 >= entries;
}

void PageReader::readShifted(quint32 from, int by)
{
    m_pageCount = quint32(qint64(m_pageCount) - by);
    m_shiftFrom = from;
    m_shiftBy = by;
    m_recent = {};
    m_nextRecent = 0;
    m_outsideTrees.reset();
    m_takenAsLeaves.clear();
}

quint32 PageReader::headerField(int offset) const
{
    return offset >= 0 && offset + 4 <= m_header.size() ? u32(m_header, offset) : 0;
}

const QSet<quint32> &PageReader::pagesOutsideTrees()
{
    if (m_outsideTrees)
        return *m_outsideTrees;
    QSet<quint32> &pages = m_outsideTrees.emplace();
    if (m_pointerMaps) {
        const quint64 step = quint64(m_usable / 5) + 1;
        for (quint64 p = 2; p <= m_pageCount; p += step)
            pages.insert(quint32(p));
    }
    // A trunk page lists free pages and leads to the next trunk; a number seen
    // before ends the list, so it ends within the file's pages.
    quint32 trunk = headerField(32);
    while (trunk != 0 && !pages.contains(trunk)) {
        const QByteArray b = page(trunk);
        if (b.isEmpty())
            break;
        pages.insert(trunk);
        const quint32 count = u32(b, 4);
        if (count > quint32(m_usable / 4 - 2))
            break;
        for (quint32 i = 0; i < count; ++i) {
            if (const quint32 free = u32(b, 8 + 4 * qsizetype(i)); free >= 1 && free <= m_pageCount)
                pages.insert(free);
        }
        trunk = u32(b, 0);
    }
    return pages;
}

QByteArray PageReader::page(quint32 number)
{
    for (const auto &[recent, bytes] : m_recent) {
        if (recent == number && number != 0)
            return bytes;
    }
    if (number < 1 || number > m_pageCount || (m_shiftBy < 0 && number + 1 == m_shiftFrom))
        return {};
    if (m_look)
        m_look();
    // One read at the page's place, without moving the file's position.
    const qint64 place =
        number >= m_shiftFrom && m_shiftFrom != 0 ? qint64(number) + m_shiftBy : qint64(number);
    QByteArray bytes(m_pageSize, Qt::Uninitialized);
    if (::pread(m_file.handle(), bytes.data(), size_t(m_pageSize),
                off_t((place - 1) * m_pageSize)) != m_pageSize)
        return {};
    m_recent[m_nextRecent] = {number, bytes};
    m_nextRecent = (m_nextRecent + 1) % RecentPages;
    return bytes;
}

PageReader::Page PageReader::parse(quint32 number, TypeByte typeByte)
{
    Page result;
    const QByteArray b = page(number);
    const int h = number == 1 ? HeaderSize : 0;
    if (b.isEmpty() || h + 12 > m_usable)
        return result;
    const quint8 type = typeByte == TypeByte::TableLeaf || m_takenAsLeaves.contains(number)
                            ? TableLeafType
                            : quint8(b.at(h));
    const bool index = type == IndexInteriorType || type == IndexLeafType;
    if (!index && type != TableInteriorType && type != TableLeafType)
        return result;
    const bool interior = type == TableInteriorType || type == IndexInteriorType;
    if (index)
        result.kind = PageKind::IndexPage; // whether or not its cells read
    const qsizetype cellCount = u16(b, h + 3);
    const qsizetype arrayStart = h + (interior ? 12 : 8);
    const qsizetype arrayEnd = arrayStart + 2 * cellCount;
    if (arrayEnd > m_usable)
        return result;
    for (qsizetype i = 0; i < cellCount; ++i) {
        const qsizetype offset = u16(b, arrayStart + 2 * i);
        const bool inPage = offset >= arrayEnd && offset + (interior ? 4 : 1) <= m_usable;
        if (index)
            result.entries.append(inPage ? int(offset) : -1);
        if (!interior) {
            if (!index)
                result.cells.append(inPage ? int(offset) : -1); // -1: a row that is lost
            continue;
        }
        const quint32 child = inPage ? u32(b, offset) : 0; // 0: a child that is lost
        result.children.append(child);
        if (index)
            continue; // an index's keys are its entries' values
        // The key of a cell that names no page (zeros, as a page torn in
        // writing leaves) is no bound either.
        qsizetype pos = offset + 4;
        quint64 key = 0;
        result.keys.append(child >= 1 && child <= m_pageCount && varint(b, pos, m_usable, key)
                               ? std::optional(qint64(key))
                               : std::nullopt);
    }
    if (interior)
        result.children.append(u32(b, h + 8));
    result.kind = index      ? PageKind::IndexPage
                  : interior ? PageKind::TableInterior
                             : PageKind::TableLeaf;
    return result;
}

quint64 PageReader::localSize(quint64 size) const
{
    const quint64 maxLocal = quint64(m_usable) - 35;
    if (size <= maxLocal)
        return size;
    const quint64 minLocal = (quint64(m_usable) - 12) * 32 / 255 - 23;
    const quint64 k = minLocal + (size - minLocal) % (quint64(m_usable) - 4);
    return k <= maxLocal ? k : minLocal;
}

std::optional<QByteArray> PageReader::payload(const QByteArray &leaf, int offset, quint64 size,
                                              quint64 owner, bool keep)
{
    if (size > LongestPayload || size > quint64(m_pageCount) * quint64(m_usable))
        return std::nullopt;
    const quint64 local = localSize(size);
    const bool overflows = local < size;
    if (quint64(offset) + local + (overflows ? 4 : 0) > quint64(m_usable))
        return std::nullopt;
    QByteArray out = keep ? leaf.mid(offset, qsizetype(local)) : QByteArray();
    if (!overflows)
        return out;
    quint64 read = local;
    quint32 next = u32(leaf, offset + qsizetype(local));
    QSet<quint32> seen;
    QList<quint32> claimedNow;
    const QSet<quint32> &outside = pagesOutsideTrees();
    // A chain that breaks gives up the pages it took: they may be another
    // row's it ran into. A page is given up once only, so that each is read
    // for two cells at most however many cells point into it.
    const auto broken = [this, &claimedNow]() -> std::optional<QByteArray> {
        for (const quint32 p : std::as_const(claimedNow)) {
            if (!m_givenUp.contains(p)) {
                m_givenUp.insert(p);
                m_overflowOwners.remove(p);
            }
        }
        return std::nullopt;
    };
    // Each page adds at least one byte, and the size is bounded by the file.
    while (read < size) {
        const auto claimed = m_overflowOwners.constFind(next);
        if (seen.contains(next) || outside.contains(next) || m_refused.contains(next) ||
            (claimed != m_overflowOwners.cend() && *claimed != owner))
            return broken();
        seen.insert(next);
        if (claimed == m_overflowOwners.cend()) {
            m_overflowOwners.insert(next, owner);
            claimedNow.append(next);
        }
        const QByteArray overflow = page(next);
        if (overflow.isEmpty())
            return broken();
        const quint64 take = std::min(size - read, quint64(m_usable) - 4);
        if (keep)
            out.append(overflow.constData() + 4, qsizetype(take));
        read += take;
        next = u32(overflow, 0);
    }
    // A chain that goes on past the payload's end is not the row's alone:
    // its pages, or the number that ends it, are damaged.
    if (next != 0)
        return broken();
    return out;
}

QList<std::optional<PageReader::KeyedRow>> PageReader::leafRows(quint32 leaf)
{
    QList<std::optional<KeyedRow>> rows;
    const QByteArray bytes = page(leaf);
    const QList<int> cells = parse(leaf).cells;
    rows.reserve(cells.size());
    for (qsizetype i = 0; i < cells.size(); ++i) {
        rows.append(std::nullopt);
        auto cell = cellPayload(bytes, cells.at(i), cellOwner(leaf, int(i)), true);
        if (!cell)
            continue;
        if (std::optional<Row> values = decodeRecord(cell->second))
            rows.last() = std::pair{cell->first, std::move(*values)};
    }
    return rows;
}

void PageReader::claimOverflow(quint32 leaf)
{
    const QByteArray bytes = page(leaf);
    const QList<int> cells = parse(leaf).cells;
    for (qsizetype i = 0; i < cells.size(); ++i)
        cellPayload(bytes, cells.at(i), cellOwner(leaf, int(i)), false);
}

std::optional<PageReader::CellHead> PageReader::cellHead(const QByteArray &leaf, int cell) const
{
    if (cell < 0 || cell >= m_usable || leaf.size() < m_usable)
        return std::nullopt;
    qsizetype pos = cell;
    quint64 size = 0;
    quint64 key = 0;
    if (!varint(leaf, pos, m_usable, size) || !varint(leaf, pos, m_usable, key))
        return std::nullopt;
    return CellHead{pos, size, qint64(key)};
}

std::optional<std::pair<qint64, QByteArray>>
PageReader::cellPayload(const QByteArray &leaf, int cell, quint64 owner, bool keep)
{
    const std::optional<CellHead> head = cellHead(leaf, cell);
    if (!head)
        return std::nullopt;
    std::optional<QByteArray> bytes = payload(leaf, int(head->payload), head->size, owner, keep);
    if (!bytes)
        return std::nullopt;
    return std::pair{head->key, std::move(*bytes)};
}

QList<std::optional<PageReader::KeyedRow>> PageReader::leafShapes(quint32 leaf, TypeByte typeByte)
{
    QList<std::optional<KeyedRow>> rows;
    const QByteArray bytes = page(leaf);
    const QList<int> cells = parse(leaf, typeByte).cells;
    rows.reserve(cells.size());
    for (const int cell : cells) {
        rows.append(std::nullopt);
        const std::optional<CellHead> head = cellHead(bytes, cell);
        if (!head || head->size > LongestPayload)
            continue;
        const quint64 local =
            std::min<quint64>(localSize(head->size), quint64(m_usable - head->payload));
        std::optional<Row> values =
            decodeRecord(bytes.mid(head->payload, qsizetype(local)), local < head->size);
        if (values)
            rows.last() = std::pair{head->key, std::move(*values)};
    }
    return rows;
}

QList<std::optional<PageReader::Row>> PageReader::indexEntries(quint32 number)
{
    QList<std::optional<Row>> entries;
    const Page parsed = parse(number);
    entries.reserve(parsed.entries.size());
    readIndexEntries(number, parsed, [&entries](std::optional<EntryValues> values) {
        std::optional<Row> &row = entries.emplace_back();
        if (!values)
            return;
        row.emplace();
        row->reserve(qsizetype(values->size()));
        for (const ValueView &v : *values)
            row->append(owned(v));
    });
    return entries;
}

void PageReader::readIndexEntries(quint32 number, const Page &parsed,
                                  const std::function<void(std::optional<EntryValues>)> &take)
{
    const QByteArray bytes = page(number);
    if (parsed.kind != PageKind::IndexPage || bytes.size() < m_usable)
        return;
    const bool interior = !parsed.children.isEmpty();
    // The most of an entry's payload an index page holds itself.
    const quint64 mostLocal = (quint64(m_usable) - 12) * 64 / 255 - 23;
    // One list for every entry: its values are views into the page's bytes.
    std::vector<ValueView> values;
    for (const int cell : parsed.entries) {
        values.clear();
        qsizetype pos = cell + (interior ? 4 : 0);
        quint64 size = 0;
        const bool reads =
            cell >= 0 && varint(bytes, pos, m_usable, size) && size <= mostLocal &&
            pos + qsizetype(size) <= m_usable &&
            readRecord(QByteArrayView(bytes).sliced(pos, qsizetype(size)), false,
                       [&values](const ValueView &v) { values.push_back(v); });
        take(reads ? std::optional(EntryValues(values)) : std::nullopt);
    }
}

std::unique_ptr<PageReader> PageReader::indexReader() const
{
    auto twin = std::make_unique<PageReader>();
    // The same open file, read at each page's place without moving it.
    const int handle = ::dup(m_file.handle());
    if (handle < 0)
        return nullptr;
    if (!twin->m_file.open(handle, QIODevice::ReadOnly | QIODevice::Unbuffered,
                           QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return nullptr;
    }
    twin->m_header = m_header;
    twin->m_pageSize = m_pageSize;
    twin->m_usable = m_usable;
    twin->m_headerPutBack = m_headerPutBack;
    twin->m_pointerMaps = m_pointerMaps;
    twin->m_shiftFrom = m_shiftFrom;
    twin->m_shiftBy = m_shiftBy;
    twin->m_pageCount = m_pageCount;
    twin->m_takenAsLeaves = m_takenAsLeaves;
    return twin;
}

QList<std::optional<qint64>> PageReader::leafKeys(quint32 leaf)
{
    QList<std::optional<qint64>> keys;
    for (const std::optional<CellSpan> &cell : leafCells(leaf))
        keys.append(cell ? std::optional(cell->key) : std::nullopt);
    return keys;
}

PageReader::Chain PageReader::overflowChain(quint32 leaf, int cell)
{
    Chain chain;
    const ChainStart start = leafChainStarts(leaf).value(cell);
    quint32 next = start.first;
    while (next != 0 && quint64(chain.pages.size()) <= start.needed &&
           !chain.pages.contains(next)) {
        const std::optional<quint32> after = nextOverflow(next);
        if (!after)
            return chain;
        chain.pages.append(next);
        next = *after;
    }
    chain.fits = start.whole ||
                 (next == 0 && start.first != 0 && quint64(chain.pages.size()) == start.needed);
    return chain;
}

QList<PageReader::ChainStart> PageReader::leafChainStarts(quint32 leaf)
{
    QList<ChainStart> starts;
    const QByteArray bytes = page(leaf);
    for (const int cell : parse(leaf).cells) {
        ChainStart &start = starts.emplace_back();
        const std::optional<CellHead> head = cellHead(bytes, cell);
        if (!head || head->size > LongestPayload)
            continue;
        const quint64 local = localSize(head->size);
        start.whole = local >= head->size;
        if (start.whole || quint64(head->payload) + local + 4 > quint64(m_usable))
            continue;
        start.first = u32(bytes, head->payload + qsizetype(local));
        start.needed = (head->size - local + quint64(m_usable) - 5) / (quint64(m_usable) - 4);
    }
    return starts;
}

std::optional<quint32> PageReader::nextOverflow(quint32 number)
{
    const QByteArray bytes = page(number);
    return bytes.isEmpty() ? std::nullopt : std::optional(u32(bytes, 0));
}

std::optional<PageReader::Row> PageReader::rowAlong(quint32 leaf, int cell,
                                                    const QList<quint32> &overflow)
{
    const QByteArray bytes = page(leaf);
    const std::optional<CellHead> head = cellHead(bytes, parse(leaf).cells.value(cell, -1));
    if (!head || head->size > LongestPayload)
        return std::nullopt;
    const quint64 local = localSize(head->size);
    if (quint64(head->payload) + local > quint64(m_usable))
        return std::nullopt;
    QByteArray payload = bytes.mid(head->payload, qsizetype(local));
    for (const quint32 number : overflow) {
        const QByteArray next = page(number);
        if (next.isEmpty() || quint64(payload.size()) >= head->size)
            return std::nullopt;
        payload.append(
            next.constData() + 4,
            qsizetype(std::min(head->size - quint64(payload.size()), quint64(m_usable) - 4)));
    }
    if (quint64(payload.size()) != head->size)
        return std::nullopt;
    return decodeRecord(payload);
}

void PageReader::assignOverflow(const QHash<quint32, quint64> &owners, const QSet<quint32> &refused)
{
    for (auto owner = owners.cbegin(); owner != owners.cend(); ++owner)
        m_overflowOwners.insert(owner.key(), owner.value());
    m_refused.unite(refused);
}

QList<std::optional<PageReader::CellSpan>> PageReader::leafCells(quint32 leaf)
{
    QList<std::optional<CellSpan>> spans;
    const QByteArray bytes = page(leaf);
    const QList<int> cells = parse(leaf).cells;
    spans.reserve(cells.size());
    for (const int cell : cells) {
        const std::optional<CellHead> head = cellHead(bytes, cell);
        if (!head) {
            spans.append(std::nullopt);
            continue;
        }
        const quint64 local = localSize(head->size);
        const quint64 end = quint64(head->payload) + local + (local < head->size ? 4 : 0);
        spans.append(CellSpan{cell, int(std::min<quint64>(end, quint64(m_usable) + 1)), head->key,
                              head->size});
    }
    return spans;
}

/*
 * The constructor builds a map of the file's pages from SQLite's dbstat table joined to the
 * schema, and takes the page size, the usable size and the page count along the way. cellsOf() and
 * chains() then decode bytes that the caller passes in, by the rules of SQLite's file format, with
 * chains() following the overflow pointers that cellsOf() finds. Those bytes must have the mapped
 * file's page size, since the offsets are worked out from what the constructor read. Pages are
 * numbered from 1, so page n begins at (n - 1) * page size.
 */
#include "support/FilePages.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <sqlite3.h>

namespace {

// SQLite stores its fixed-size integers big-endian. Nothing here checks bounds: `at` must leave
// two bytes in the array, and four for be32().
quint16 be16(const QByteArray &file, qsizetype at)
{
    return qFromBigEndian<quint16>(file.constData() + at);
}

quint32 be32(const QByteArray &file, qsizetype at)
{
    return qFromBigEndian<quint32>(file.constData() + at);
}

} // namespace

QString FilePages::nameOf(Part part)
{
    switch (part) {
    case Part::CatalogueInterior:
        return QStringLiteral("catalogue interior");
    case Part::CatalogueLeaf:
        return QStringLiteral("catalogue leaf");
    case Part::TableInterior:
        return QStringLiteral("table interior");
    case Part::TableLeaf:
        return QStringLiteral("table leaf");
    case Part::IndexInterior:
        return QStringLiteral("index interior");
    case Part::IndexLeaf:
        return QStringLiteral("index leaf");
    case Part::Overflow:
        return QStringLiteral("overflow");
    case Part::Free:
        return QStringLiteral("free");
    }
    return {};
}

QList<FilePages::Part> FilePages::allParts()
{
    return {Part::CatalogueInterior, Part::CatalogueLeaf, Part::TableInterior, Part::TableLeaf,
            Part::IndexInterior,     Part::IndexLeaf,     Part::Overflow,      Part::Free};
}

FilePages::FilePages(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr;
    // The left join keeps the schema's own pages, for which sqlite_schema has no row; their type
    // and table name come back null and read as empty text.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "SELECT d.pageno, d.name, d.pagetype, s.type, s.tbl_name FROM dbstat "
                           "AS d LEFT JOIN sqlite_schema AS s ON s.name = d.name",
                           -1, &st, nullptr) != SQLITE_OK)
        qFatal("cannot read the pages of %s", qPrintable(path));
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto text = [st](int column) {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, column)));
        };
        const QString name = text(1);
        const QString type = text(2);
        const bool catalogue = name == QLatin1String("sqlite_schema");
        const bool index = text(3) == QLatin1String("index");
        Page page;
        page.tree = name;
        page.table = catalogue ? name : text(4);
        if (type == QLatin1String("overflow"))
            page.part = Part::Overflow;
        else if (type == QLatin1String("internal"))
            page.part = catalogue ? Part::CatalogueInterior
                        : index   ? Part::IndexInterior
                                  : Part::TableInterior;
        else
            page.part = catalogue ? Part::CatalogueLeaf : index ? Part::IndexLeaf : Part::TableLeaf;
        // Only pages that dbstat reports are entered. For any other number page() returns a
        // default Page, whose part is Free, and that is how free pages are found.
        m_pages.insert(sqlite3_column_int(st, 0), page);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr);
    sqlite3_step(st);
    m_pageSize = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    // Byte 20 of the file header holds how many bytes are reserved at the end of each page: with
    // 4096-byte pages and 0 reserved, all 4096 are usable.
    m_usable = m_pageSize - quint8(f.read(21).at(20));
    m_count = int(QFileInfo(path).size() / m_pageSize);
}

QList<int> FilePages::pagesOf(Part part) const
{
    QList<int> found;
    // Counts through the numbers instead of the hash, which has no order and no entries for free
    // pages.
    for (int number = 1; number <= m_count; ++number) {
        if (page(number).part == part)
            found.append(number);
    }
    return found;
}

// Each byte gives seven bits, and its high bit says that another follows; a ninth byte gives all
// eight, which makes 64 bits. The bytes 0x81 0x05 read as (1 << 7) | 5 = 133. At the end of the
// array it returns what it has so far.
quint64 FilePages::varint(const QByteArray &file, qsizetype &at)
{
    quint64 value = 0;
    for (int i = 0; i < 9 && at < file.size(); ++i) {
        const quint8 byte = quint8(file.at(at++));
        if (i == 8)
            return (value << 8) | byte;
        value = (value << 7) | (byte & 0x7f);
        if (!(byte & 0x80))
            break;
    }
    return value;
}

// Types 8 and 9 stand for the constants 0 and 1 and take no bytes. From 12 on, even types are
// blobs and odd ones text, and the halving rounds down: 18 and 19 both mean 3 bytes.
qsizetype FilePages::fieldSize(quint64 serialType)
{
    static constexpr qsizetype Sizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0, 0, 0};
    return serialType < 12 ? Sizes[serialType] : qsizetype((serialType - 12) / 2);
}

QList<FilePages::Cell> FilePages::cellsOf(const QByteArray &file, int page) const
{
    const qsizetype base = qsizetype(page - 1) * m_pageSize;
    // Page 1 starts with the 100-byte file header, so its b-tree header comes after that. Cell
    // pointers still count from the start of the page, which is why `base` is kept apart.
    const qsizetype header = base + (page == 1 ? 100 : 0);
    // Types 2 and 5 are interior pages of an index and a table, 10 and 13 their leaves. Any other
    // value gives an empty list.
    const quint8 type = quint8(file.at(header));
    const bool leaf = type == 10 || type == 13;
    const bool table = type == 5 || type == 13;
    if (!leaf && type != 2 && type != 5)
        return {};
    // An interior page's header is four bytes longer, for its right-most child; its cells begin
    // with a four-byte child number too.
    const qsizetype pointers = header + (leaf ? 8 : 12);
    QList<Cell> cells;
    for (int i = 0; i < be16(file, header + 3); ++i) {
        Cell cell;
        cell.pointerAt = pointers + 2 * i;
        cell.at = base + be16(file, cell.pointerAt);
        qsizetype at = cell.at + (leaf ? 0 : 4);
        // An interior cell of a table holds only a child and a key, so its record offsets stay at
        // -1.
        if (type == 5) {
            cell.key = qint64(varint(file, at));
            cells.append(cell);
            continue;
        }
        const qint64 payload = qint64(varint(file, at));
        if (table)
            cell.key = qint64(varint(file, at));
        // How much of the record lies on the page, as SQLite places it.
        const qint64 most = table ? m_usable - 35 : (m_usable - 12) * 64 / 255 - 23;
        const qint64 least = (m_usable - 12) * 32 / 255 - 23;
        // Keeps as much on the page as leaves the overflow pages full. With 4096 usable bytes, a
        // table record of 5000 exceeds `most` (4061); `least` is 489, so the spread is 489 + 4511
        // % 4092 = 908, and the other 4092 bytes fill one overflow page exactly. A spread above
        // `most` falls back to `least`.
        const qint64 spread = least + (payload - least) % (m_usable - 4);
        const qint64 local = payload <= most ? payload : spread <= most ? spread : least;
        cell.recordAt = at;
        cell.localEnd = at + local;
        if (local < payload)
            cell.overflowAt = cell.localEnd;
        qsizetype field = at;
        // The header's length counts its own varint, so it is added to `at`, while `field` moves
        // on to the first serial type.
        cell.headerEnd = at + qsizetype(varint(file, field));
        qsizetype value = cell.headerEnd;
        // One cursor walks the types in the header, the other the values behind it. A field that
        // begins on the page and runs over is kept; one that would begin at or after `localEnd` is
        // left out.
        while (field < cell.headerEnd && value < cell.localEnd) {
            const quint64 serial = varint(file, field);
            cell.fields.append({value, serial});
            value += fieldSize(serial);
        }
        cells.append(cell);
    }
    return cells;
}

QHash<int, QList<int>> FilePages::chains(const QByteArray &file) const
{
    QHash<int, QList<int>> found;
    for (int number = 1; number <= m_count; ++number) {
        const Part part = page(number).part;
        if (part != Part::TableLeaf && part != Part::CatalogueLeaf && part != Part::IndexLeaf &&
            part != Part::IndexInterior)
            continue;
        for (const Cell &cell : cellsOf(file, number)) {
            if (cell.overflowAt < 0)
                continue;
            QList<int> &chain = found[int(be32(file, cell.overflowAt))];
            // An overflow page begins with the next page's number, 0 at the end of the chain. The
            // limit on the chain's size ends a chain that loops back on itself.
            for (quint32 next = be32(file, cell.overflowAt);
                 next != 0 && int(next) <= m_count && chain.size() < m_count;
                 next = be32(file, qsizetype(next - 1) * m_pageSize))
                chain.append(int(next));
        }
    }
    return found;
}

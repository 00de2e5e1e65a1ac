#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>

// Reads the pages of a SQLite file without SQLite, for a repair of a file
// whose table definitions SQLite can no longer read. Nothing in the file is
// trusted: every offset, size and page number is checked before use, and every
// loop is bounded by the bytes or pages there are. A page or row that does not
// read as it should is simply not returned.
class PageReader
{
public:
    // One value of a row as it is stored.
    struct Value
    {
        enum class Kind
        {
            Null,
            Integer,
            Real,
            Text, // UTF-8 bytes as stored
            Blob
        };
        Kind kind = Kind::Null;
        qint64 integer = 0;
        double real = 0;
        QByteArray bytes;
    };
    using Row = QList<Value>;
    // A value as a page holds it: its bytes lie in the page's.
    struct ValueView
    {
        Value::Kind kind = Value::Kind::Null;
        qint64 integer = 0;
        double real = 0;
        QByteArrayView bytes;
    };
    using EntryValues = std::span<const ValueView>;

    enum class PageKind
    {
        Other, // not a b-tree page, or one that does not read
        TableInterior,
        TableLeaf,
        IndexPage
    };
    // A b-tree page: the children of an interior page (numbers as stored,
    // perhaps past the end of the file) with, of a table's, the keys that
    // divide them, or the cells of a table's leaf.
    struct Page
    {
        PageKind kind = PageKind::Other;
        QList<quint32> children;
        // Of an interior page, one for each child but the last: the highest
        // key under that child; empty where its cell does not read.
        QList<std::optional<qint64>> keys;
        QList<int> cells;   // offsets of a leaf's cells in the page
        QList<int> entries; // of an index's page, its cells' (-1: one that is lost)
    };

    // Opens the file; false when it has no SQLite header this reader can use
    // (a text encoding other than UTF-8 included). A field of the header that
    // the file's pages contradict is put back (headerPutBack).
    bool open(const QString &path);
    QString path() const { return m_file.fileName(); }

    // Called as each page is read from the file: long work over many pages
    // gives its progress again through it.
    void setLook(std::function<void()> look) { m_look = std::move(look); }

    quint32 pageCount() const { return m_pageCount; }
    // Reads the pages as they now stand where a page was cut out of the file
    // or put into it: the page each number names lies `by` places further
    // from `from` on (-1: the page before `from` is cut out and reads as
    // lost; +1: a page was put in where `from` was). What was read by the
    // numbers before is forgotten.
    void readShifted(quint32 from, int by);
    bool pagesShifted() const { return m_shiftBy != 0; }
    // A 32-bit number of the file's header, at a byte offset.
    quint32 headerField(int offset) const;
    // The pages that hold no b-tree: the free pages the header lists, and the
    // pointer-map pages of a file that vacuums itself; only numbers of pages
    // the file holds.
    const QSet<quint32> &pagesOutsideTrees();
    // The page's bytes; empty when the file does not hold the page whole.
    QByteArray page(quint32 number);
    // How a page's type byte is taken: as stored, or as a table leaf's
    // whatever it says.
    enum class TypeByte
    {
        AsStored,
        TableLeaf
    };
    // The page as a b-tree page; a page taken as a leaf (takeAsLeaf) is read
    // as one.
    Page parse(quint32 number, TypeByte typeByte = TypeByte::AsStored);
    // Reads the page as a table leaf from now on, whatever its type byte
    // says: a byte damaged alone, the page's cells showing what it is.
    void takeAsLeaf(quint32 number) { m_takenAsLeaves.insert(number); }
    // The rows of a leaf page, one for each cell: its key (rowid) and values,
    // its overflow pages followed; nothing for a row that cannot be read
    // whole. A row's overflow chain is whole when each page it names lies in
    // the file, is neither free nor another row's, and the chain ends (next
    // page 0) on the page that holds the payload's last byte. An overflow
    // page is read for one cell only (for a second where the first one's
    // chain breaks), so that the pages read stay bounded by the file's pages
    // however the cells point.
    using KeyedRow = std::pair<qint64, Row>;
    QList<std::optional<KeyedRow>> leafRows(quint32 leaf);
    // Takes the overflow pages of a leaf's cells for them, as leafRows
    // does, without reading the rows: a row read later that points into
    // them does not read.
    void claimOverflow(quint32 leaf);
    // The rows of a leaf page as far as the page itself holds them: each
    // cell's key, and its values with their kinds and as many of their bytes
    // as lie in the page (a number cut short reads as 0). No overflow page is
    // read, so none is taken from the row it belongs to.
    QList<std::optional<KeyedRow>> leafShapes(quint32 leaf, TypeByte typeByte = TypeByte::AsStored);
    // The entries of an index's page (a leaf's or an interior page's), each
    // its values and, last, the key of its row; nothing for an entry that
    // does not read whole in the page (one with overflow pages among them:
    // an index's entries are short), none where the page is no index's.
    QList<std::optional<Row>> indexEntries(quint32 number);
    // The entries of an index's page as indexEntries reads them, `parsed`
    // being parse(number), each given to `take` in turn without a copy of
    // its values: views into the page's bytes, valid during the call only.
    void readIndexEntries(quint32 number, const Page &parsed,
                          const std::function<void(std::optional<EntryValues>)> &take);
    // A reader of the same file that reads its pages as this one now does
    // (their size, a shift, pages taken as leaves), for an index's pages read
    // on a thread of its own: it gives no progress (setLook) and has no
    // path(). None where the file cannot be opened again.
    std::unique_ptr<PageReader> indexReader() const;
    // The key of each cell of a leaf page; nothing for a cell whose key does
    // not read.
    QList<std::optional<qint64>> leafKeys(quint32 leaf);
    // The overflow pages the cell of a leaf names, in the order of its chain
    // (bounded by the pages its payload needs, and one more), read without
    // taking them for it; `fits` where the chain ends on the page that holds
    // the payload's last byte.
    struct Chain
    {
        QList<quint32> pages;
        bool fits = false;
    };
    Chain overflowChain(quint32 leaf, int cell);
    // Where the overflow chain of each cell of a leaf begins, and how many
    // pages its payload needs; no first page for a cell whose payload the
    // page holds whole, or whose head does not read.
    struct ChainStart
    {
        quint32 first = 0;
        quint64 needed = 0;
        bool whole = false; // the page holds the payload whole
    };
    QList<ChainStart> leafChainStarts(quint32 leaf);
    // The page an overflow page names as the next of its chain; none where
    // the file does not hold the page.
    std::optional<quint32> nextOverflow(quint32 page);
    // The row of a leaf's cell read with these overflow pages in place of
    // its chain, without taking them for it; nothing where it does not read
    // whole.
    std::optional<Row> rowAlong(quint32 leaf, int cell, const QList<quint32> &overflow);
    // The cell an overflow page is read for.
    static quint64 cellOwner(quint32 leaf, int cell)
    {
        return (quint64(leaf) << 16) | quint64(quint16(cell));
    }
    // Overflow pages that several chains lead to, told before any row is
    // read: each of `owners` is read for its cell alone, and the pages
    // `refused` for none.
    void assignOverflow(const QHash<quint32, quint64> &owners, const QSet<quint32> &refused);
    // Where a cell of a leaf lies in its page: from `start` to before `end`
    // (its overflow page's number included; past the usable bytes where it
    // does not fit), with its key and the size of its payload.
    struct CellSpan
    {
        int start = 0;
        int end = 0;
        qint64 key = 0;
        quint64 size = 0;
    };
    // Each cell of a leaf; nothing for a cell whose head does not read.
    QList<std::optional<CellSpan>> leafCells(quint32 leaf);
    // The bytes of each page that b-tree pages use.
    int usableSize() const { return m_usable; }
    // A field of the header that SQLite reads the file by is damaged, and
    // the file is read as its pages show it was written (as the program
    // writes every file): pages of the size most leaves end in, whole
    // where the header reserves space at their end yet their cells lie in
    // it, texts in UTF-8 where the definitions read so, no pointer-map pages
    // where the header tells of some yet the page that would be the first
    // holds no such entries; a field that holds a value no file holds is
    // taken as the program writes it.
    bool headerPutBack() const { return m_headerPutBack; }

private:
    // Where a cell's payload starts in its page, with its size and key.
    struct CellHead
    {
        qsizetype payload = 0;
        quint64 size = 0;
        qint64 key = 0;
    };
    std::optional<CellHead> cellHead(const QByteArray &leaf, int cell) const;
    // Reads the file as pages of `size` bytes, the whole page usable.
    void readAsPagesOf(int size);
    // The size of the file's pages: the header's, where its pages agree
    // with it, else the size most of the first leaves agree with.
    int pageSizeOfPages(int stated);
    // Of the first leaves whose cells all read (the whole page usable), how
    // many end in a cell past the byte `bound`.
    struct LeafEnds
    {
        int withCells = 0;
        int reaching = 0;
        bool agree() const { return reaching * 2 > withCells; }
    };
    LeafEnds leavesEndingPast(int bound);
    // Whether the first leaves hold a text of the definitions in UTF-8.
    bool textsReadAsUtf8();
    // Whether the second page reads as the first page of a pointer map.
    bool pointerMapReads();
    // The bytes of a payload of `size` bytes that its cell holds in the page.
    quint64 localSize(quint64 size) const;
    // The key and payload of a cell, its overflow pages taken for `owner`;
    // the payload's bytes only where `keep`.
    std::optional<std::pair<qint64, QByteArray>> cellPayload(const QByteArray &leaf, int cell,
                                                             quint64 owner, bool keep);
    // The payload of a cell: its local part and its overflow pages.
    std::optional<QByteArray> payload(const QByteArray &leaf, int offset, quint64 size,
                                      quint64 owner, bool keep);

    std::function<void()> m_look;
    QFile m_file;
    // The pages read last: a page is most often read again for its next use
    // (its cells, then its rows) before another is read. The file does not
    // change while it is read.
    static constexpr int RecentPages = 4;
    std::array<std::pair<quint32, QByteArray>, RecentPages> m_recent{};
    int m_nextRecent = 0;
    QByteArray m_header;
    int m_pageSize = 0;
    int m_usable = 0; // the page size less the bytes reserved at each page's end
    bool m_headerPutBack = false;
    bool m_pointerMaps = false; // the file vacuums itself, with pages of a pointer map
    quint32 m_shiftFrom = 0;    // the first page read shifted
    int m_shiftBy = 0;
    quint32 m_pageCount = 0;
    QHash<quint32, quint64> m_overflowOwners; // the cell each overflow page was read for
    QSet<quint32> m_givenUp;                  // overflow pages a broken chain took and gave up
    QSet<quint32> m_refused;                  // overflow pages read for no cell
    std::optional<QSet<quint32>> m_outsideTrees;
    QSet<quint32> m_takenAsLeaves;
};

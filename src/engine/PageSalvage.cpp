/*
 * Sorts the table pages of a damaged file by the table they belong to, picking up the autonumbers
 * and the password hash on the way. The constructor runs the steps in a fixed order: the catalogue
 * from page 1, stray catalogue pages, the trees the definitions name, then the trees left over.
 * m_taken carries the claimed pages from step to step, so that later walks pass over them. Where a
 * walk cannot accept a child, the child's key range becomes a gap of the table, and a left-over
 * tree is matched to tables by the shape of its rows, those gaps and, if need be, references
 * between tables.
 */
#include "engine/PageSalvage.h"

#include "common/PasswordHash.h"
#include "engine/FieldType.h"

#include <algorithm>
#include <limits>

namespace {

using Kind = PageReader::Value::Kind;

// Deeper than any b-tree SQLite writes; a loop of pages ends here too.
constexpr int DeepestTree = 40;
// The ends of the key range. Code that adds 1 to a key compares it with HighestKey first, since
// the sum would overflow there.
constexpr qint64 LowestKey = std::numeric_limits<qint64>::min();
constexpr qint64 HighestKey = std::numeric_limits<qint64>::max();
// Where a row holds no number in a column.
constexpr qint64 NoNumber = LowestKey;
const QString SequenceTable = QStringLiteral("sqlite_sequence");
const QString PasswordTable = QStringLiteral("_vantrel_password");

QString text(const PageReader::Value &v)
{
    return QString::fromUtf8(v.bytes);
}

bool isPasswordRow(const PageReader::Row &row)
{
    return row.size() == 1 && row.at(0).kind == Kind::Text &&
           PasswordHash::isIntactHash(text(row.at(0)));
}

bool isSequenceRow(const PageReader::Row &row)
{
    return row.size() == 2 && row.at(0).kind == Kind::Text && row.at(1).kind == Kind::Integer;
}

// A row of the catalogue: type, name, table name, first page, statement.
bool isCatalogueRow(const PageReader::Row &row)
{
    // The statement may be null, as SQLite stores it for the indexes it makes by itself. The first
    // page must be a number but may be 0, as it is for a view; readDefinitions sorts those out.
    return row.size() == 5 && row.at(0).kind == Kind::Text && row.at(1).kind == Kind::Text &&
           row.at(2).kind == Kind::Text && row.at(3).kind == Kind::Integer &&
           (row.at(4).kind == Kind::Null ||
            (row.at(4).kind == Kind::Text && row.at(4).bytes.startsWith("CREATE ")));
}

// The ranges in order, those that touch made one.
QList<PageSalvage::KeyRange> merged(QList<PageSalvage::KeyRange> ranges)
{
    std::sort(ranges.begin(), ranges.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<PageSalvage::KeyRange> out;
    for (const PageSalvage::KeyRange &r : std::as_const(ranges)) {
        // The test for HighestKey comes first because the + 1 would overflow. Ranges {1,5}, {6,9}
        // and {12,20} become {1,9} and {12,20}; the max keeps a range that lies inside the one
        // before from shortening it.
        if (!out.isEmpty() && (out.last().last == HighestKey || r.first <= out.last().last + 1))
            out.last().last = std::max(out.last().last, r.last);
        else
            out.append(r);
    }
    return out;
}

} // namespace

// Needs the gaps sorted and apart, as merged leaves them, so it may be asked once the constructor
// has merged them. The one range that can hold the key is the last that starts at or below it:
// with gaps {1,9} and {12,20}, key 15 is tested against {12,20} and found, key 10 against {1,9}
// and not.
bool PageSalvage::Table::lostKey(qint64 key) const
{
    const auto after = std::upper_bound(gaps.cbegin(), gaps.cend(), key,
                                        [](qint64 k, const KeyRange &r) { return k < r.first; });
    return after != gaps.cbegin() && key <= std::prev(after)->last;
}

// Does the whole sorting. The order of the steps matters: definitions must be read before their
// trees are walked, and the defined trees taken and their gaps merged before placeStrays asks what
// is left over and which keys are missing.
PageSalvage::PageSalvage(PageReader &reader, const QList<TableDef> &expected)
    : m_reader(reader), m_expected(expected), m_tables(expected.size()), m_known(expected.size()),
      m_referrers(expected.size())
{
    readPages();
    findReferences();
    // Page 1 is the root of the catalogue in an SQLite file. Without a table to fit, the walk
    // checks key bounds alone; where page 1 is no table page it yields no leaves and one gap over
    // all keys.
    const Tree catalogue = walk(1, nullptr, {});
    take(catalogue);
    readDefinitions(catalogue);
    // Catalogue pages that page 1 no longer leads to: definitions that
    // survive elsewhere in the file, taken where the first ones say nothing.
    for (const Tree &tree : strayTrees()) {
        if (isCatalogueTree(tree)) {
            take(tree);
            readDefinitions(tree);
        }
    }
    // A page that two tables' trees lead to (a child pointer damaged into
    // another table's page of the same keys) is neither's: its rows tell.
    QList<Tree> trees;
    // How many trees reach each page. Nothing is taken during this first round, so a shared page
    // shows up in both trees; a walk visits a page once, so a count above 1 means two different
    // trees.
    QHash<quint32, int> reached;
    for (const auto &[firstPage, name] : std::as_const(m_definitions)) {
        trees.append(walk(firstPage, expectedDef(name), {}));
        for (const quint32 p : trees.last().pages)
            ++reached[p];
    }
    QSet<quint32> contested;
    for (auto p = reached.cbegin(); p != reached.cend(); ++p) {
        if (*p > 1)
            contested.insert(p.key());
    }
    QList<bool> defined(m_tables.size(), false);
    for (qsizetype d = 0; d < m_definitions.size(); ++d) {
        const auto &[firstPage, name] = m_definitions.at(d);
        const Tree &found = trees.at(d);
        const bool touched = std::any_of(found.pages.cbegin(), found.pages.cend(),
                                         [&contested](quint32 p) { return contested.contains(p); });
        // Walked again without the contested pages, each of which turns into a gap over the keys
        // its parent gave it. Left untaken, such a page comes back as a stray, and the gap is what
        // allows its rows to return to this table.
        const Tree tree = touched ? walk(firstPage, expectedDef(name), contested) : found;
        take(tree);
        if (const int t = expectedIndex(name); t >= 0)
            defined[t] = true;
        placeDefined(name, tree);
    }
    // A table with no definition may have lost any key, so its one gap spans them all and strays
    // of every key can be offered to it.
    for (qsizetype t = 0; t < m_tables.size(); ++t) {
        if (!defined.at(t))
            m_tables[t].gaps.append({LowestKey, HighestKey});
        m_tables[t].gaps = merged(m_tables.at(t).gaps);
    }
    placeStrays();
}

// Tells whether a row could be one of the table's, by the number and kinds of its values. Nulls
// pass in every column, and shortRows admits rows written before columns were added. For an
// autonumber, a text and a number column, (null, 'a', 7) fits either way, while (null, 'a', 'b')
// fits loosely but not strictly.
bool PageSalvage::fits(const PageReader::Row &row, const TableDef &table, bool shortRows,
                       bool strictly)
{
    const qsizetype columns = table.fields.size();
    if (row.isEmpty() || row.size() > columns || (row.size() < columns && !shortRows))
        return false;
    for (qsizetype i = 0; i < row.size(); ++i) {
        const FieldDef &field = table.fields.at(i);
        const Kind kind = row.at(i).kind;
        if (field.attributes & FieldAttribute::AutoIncrement) {
            // SQLite stores null in a column that stands for the row's own key, so any other value
            // shows the row to be another table's.
            if (kind != Kind::Null)
                return false;
        } else if (field.type == FieldType::Text || field.type == FieldType::Memo) {
            if (kind == Kind::Integer || kind == Kind::Real)
                return false;
        } else if (strictly && field.type != FieldType::Date &&
                   (kind == Kind::Text || kind == Kind::Blob)) {
            // Strict fitting also refuses text and blobs in number columns. Date columns are left
            // out of this test, so a text there does not count against the table.
            return false;
        }
    }
    return true;
}

void PageSalvage::readPages()
{
    const QSet<quint32> outside = m_reader.pagesOutsideTrees();
    for (quint32 p = 1; p <= m_reader.pageCount(); ++p) {
        if (outside.contains(p))
            continue;
        PageReader::Page page = m_reader.parse(p);
        if (page.kind != PageReader::PageKind::TableInterior &&
            page.kind != PageReader::PageKind::TableLeaf)
            continue;
        // Read again, one page at a time, where needed: the memory held stays
        // that of the pages' links.
        page.cells = {};
        // What stays of a page is its kind and its children. Code that needs the keys, as walk and
        // belongs do, has to parse the page again.
        page.keys = {};
        m_pages.insert(p, std::move(page));
    }
}

// Fills m_references, by table, with the columns that seem to hold another table's key, and
// m_referenced with the tables so pointed at. These are guesses from names; they serve to choose
// between tables of one shape and do not bar a row from being copied.
void PageSalvage::findReferences()
{
    // A number column named after another table's key column, as
    // "SheetBookID" after "BookID": the longest such name wins.
    m_references.resize(m_expected.size());
    m_referenced.fill(false, m_expected.size());
    for (qsizetype t = 0; t < m_expected.size(); ++t) {
        const TableDef &table = m_expected.at(t);
        for (qsizetype c = 0; c < table.fields.size(); ++c) {
            const FieldDef &field = table.fields.at(c);
            if ((field.attributes & FieldAttribute::AutoIncrement) ||
                field.type == FieldType::Text || field.type == FieldType::Memo)
                continue;
            int parent = -1;
            qsizetype longest = 0;
            for (qsizetype p = 0; p < m_expected.size(); ++p) {
                const qsizetype key = m_expected.at(p).autonumberColumn();
                if (p == t || key < 0)
                    continue;
                const QString &name = m_expected.at(p).fields.at(key).name;
                // The field's name must be longer than the key's, so a column named exactly like
                // the key is no reference. Of keys of equal length the first table's stays, as the
                // comparison is strict.
                if (name.size() > longest && field.name.size() > name.size() &&
                    field.name.endsWith(name)) {
                    parent = int(p);
                    longest = name.size();
                }
            }
            if (parent >= 0) {
                // m_columns lists each referring column position once, over all tables, and a
                // reference keeps its place there as its slot. With positions 2 and 5 listed in
                // that order, a reference in column 5 has slot 1.
                if (!m_columns.contains(int(c)))
                    m_columns.append(int(c));
                m_references[t].append({int(c), int(m_columns.indexOf(int(c))), parent});
                m_referenced[parent] = true;
            }
        }
    }
}

// Follows a tree down from its first page, passing each child the key range its parent allows it,
// and collects pages, leaves in key order and gaps. It takes nothing itself: the caller decides
// with take, which lets the constructor walk the trees once just to compare them.
PageSalvage::Tree PageSalvage::walk(quint32 firstPage, const TableDef *table,
                                    const QSet<quint32> &contested)
{
    struct Step
    {
        quint32 page;
        KeyRange keys;
        int depth;
    };
    Tree tree;
    QSet<quint32> visited;
    QList<Step> todo{{firstPage, {LowestKey, HighestKey}, 0}};
    while (!todo.isEmpty()) {
        const Step step = todo.takeLast();
        const auto page = m_pages.constFind(step.page);
        // The order of the tests counts: the page is looked up before it is dereferenced, and
        // belongs, which reads the page, comes last. The visited set stops a page that leads back
        // to itself or to one above it.
        if (page == m_pages.cend() || m_taken.contains(step.page) ||
            contested.contains(step.page) || visited.contains(step.page) ||
            step.depth > DeepestTree || !belongs(step.page, *page, step.keys, table)) {
            // Children come in key order: a gap next to the last one joins it.
            if (step.keys.first > step.keys.last)
                continue;
            // Gaps {1,10} and {11,20} become {1,20}. Ranges that overlap, as they do on both sides
            // of an unreadable divider, stay separate here and are joined by merged.
            if (!tree.gaps.isEmpty() && tree.gaps.last().last != HighestKey &&
                step.keys.first == tree.gaps.last().last + 1)
                tree.gaps.last().last = step.keys.last;
            else
                tree.gaps.append(step.keys);
            continue;
        }
        visited.insert(step.page);
        tree.pages.append(step.page);
        if (page->kind == PageReader::PageKind::TableLeaf) {
            tree.leaves.append(step.page);
            continue;
        }
        // Child i holds the keys above the last key known before it, up to
        // the first key known from it on.
        const PageReader::Page interior = m_reader.parse(step.page);
        const qsizetype count = interior.children.size();
        // For bounds {1,100} and dividers 10, unreadable, 50, the lows come out as 1, 11, 11, 51
        // and the highs as 10, 50, 50, 100. The two children beside the unreadable divider thus
        // share {11,50}, since nothing tells where one ends and the other begins.
        QList<qint64> lows(count, step.keys.first);
        for (qsizetype i = 1; i < count; ++i) {
            const std::optional<qint64> below = interior.keys.value(i - 1);
            // A divider at HighestKey has no key above it, and adding 1 would overflow.
            lows[i] = below ? (*below == HighestKey ? HighestKey : *below + 1) : lows.at(i - 1);
        }
        QList<qint64> highs(count, step.keys.last);
        for (qsizetype i = count - 2; i >= 0; --i) {
            const std::optional<qint64> key = interior.keys.value(i);
            highs[i] = key ? *key : highs.at(i + 1);
        }
        // Pushed last to first, so that the leaves come in key order.
        for (qsizetype i = count - 1; i >= 0; --i)
            todo.append(
                {interior.children.at(i),
                 {std::max(lows.at(i), step.keys.first), std::min(highs.at(i), step.keys.last)},
                 step.depth + 1});
    }
    return tree;
}

// Decides whether a page may stand where its parent puts it. One readable key outside the bounds
// refuses it; unreadable keys and rows count neither way.
bool PageSalvage::belongs(quint32 number, const PageReader::Page &page, const KeyRange &keys,
                          const TableDef *table)
{
    const auto within = [&keys](qint64 key) { return key >= keys.first && key <= keys.last; };
    if (page.kind == PageReader::PageKind::TableInterior) {
        const QList<std::optional<qint64>> dividers = m_reader.parse(number).keys;
        return std::all_of(
            dividers.cbegin(), dividers.cend(),
            [&within](const std::optional<qint64> &key) { return !key || within(*key); });
    }
    qint64 fitting = 0;
    qint64 misfits = 0;
    for (const auto &row : m_reader.leafShapes(number)) {
        if (!row)
            continue;
        if (!within(row->first))
            return false;
        if (table)
            ++(fits(row->second, *table, true, false) ? fitting : misfits);
    }
    // A leaf stays unless the rows that do not fit outnumber those that do: 3 against 3 passes, 4
    // against 3 does not. An empty leaf passes, and so does any leaf within its bounds when no
    // table is given.
    return misfits <= fitting;
}

void PageSalvage::take(const Tree &tree)
{
    for (const quint32 p : tree.pages)
        m_taken.insert(p);
}

// Groups the pages not yet taken into trees by following child links upwards, since no definition
// tells where these trees begin. The leaves come in page order, not key order, and no key bounds
// are checked.
QList<PageSalvage::Tree> PageSalvage::strayTrees() const
{
    QHash<quint32, quint32> parents;
    QList<quint32> stray;
    for (auto page = m_pages.cbegin(); page != m_pages.cend(); ++page) {
        if (!m_taken.contains(page.key()))
            stray.append(page.key());
    }
    // The hash gives its pages in no fixed order. Sorted, a child claimed by two pages goes to the
    // lower-numbered one, and the same file gives the same trees.
    std::sort(stray.begin(), stray.end());
    for (const quint32 p : std::as_const(stray)) {
        for (const quint32 child : m_pages.value(p).children) {
            if (m_pages.contains(child) && !m_taken.contains(child) && !parents.contains(child))
                parents.insert(child, p);
        }
    }
    const auto firstPageOf = [&parents](quint32 p) {
        // The limit ends the climb where damaged links form a loop.
        for (int depth = 0; depth < DeepestTree; ++depth) {
            const auto parent = parents.constFind(p);
            if (parent == parents.cend())
                break;
            p = *parent;
        }
        return p;
    };
    QHash<quint32, qsizetype> byFirstPage;
    QList<Tree> trees;
    for (const quint32 p : std::as_const(stray)) {
        const quint32 first = firstPageOf(p);
        auto found = byFirstPage.constFind(first);
        if (found == byFirstPage.cend()) {
            found = byFirstPage.insert(first, trees.size());
            trees.append(Tree());
        }
        Tree &tree = trees[*found];
        tree.pages.append(p);
        if (m_pages.value(p).kind == PageReader::PageKind::TableLeaf)
            tree.leaves.append(p);
    }
    return trees;
}

// Calls back for each row that reads and returns how many did not. Whole rows are read, overflow
// pages included, so the order of calls can decide which row gets a disputed overflow page; code
// that just needs the shape of a row uses leafShapes.
template <typename Each> qint64 PageSalvage::forEachRow(const QList<quint32> &leaves, Each each)
{
    qint64 unreadable = 0;
    for (const quint32 leaf : leaves) {
        for (const auto &row : m_reader.leafRows(leaf)) {
            if (row)
                each(row->first, row->second);
            else
                ++unreadable;
        }
    }
    return unreadable;
}

bool PageSalvage::isCatalogueTree(const Tree &tree)
{
    // Told by the first row that reads, as far as its page holds it: no
    // overflow page is taken before the tables' own rows take theirs.
    for (const quint32 leaf : tree.leaves) {
        for (const auto &row : m_reader.leafShapes(leaf)) {
            if (row)
                return isCatalogueRow(row->second);
        }
    }
    return false;
}

void PageSalvage::readDefinitions(const Tree &catalogue)
{
    forEachRow(catalogue.leaves, [this](qint64, const PageReader::Row &row) {
        // Page 1 is the catalogue itself, so a table's first page lies above it, and a number past
        // the end of the file is damage. Checking the range first also keeps the cast to quint32
        // from cutting the value.
        if (!isCatalogueRow(row) || text(row.at(0)) != QLatin1String("table") ||
            row.at(3).integer <= 1 || row.at(3).integer > m_reader.pageCount())
            return;
        const quint32 firstPage = quint32(row.at(3).integer);
        const QString name = text(row.at(2));
        // The first definition read wins, for a page as for a name. As the tree from page 1 is
        // read before the stray catalogue trees, theirs fill in what is missing and replace
        // nothing.
        for (const auto &[page, known] : std::as_const(m_definitions)) {
            if (page == firstPage || known.compare(name, Qt::CaseInsensitive) == 0)
                return;
        }
        m_definitions.append({firstPage, name});
    });
}

int PageSalvage::expectedIndex(const QString &name) const
{
    for (qsizetype i = 0; i < m_expected.size(); ++i) {
        if (m_expected.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

const TableDef *PageSalvage::expectedDef(const QString &name) const
{
    // A table known by name alone (the engine's own) has no columns to fit.
    const int t = expectedIndex(name);
    return t >= 0 && !m_expected.at(t).fields.isEmpty() ? &m_expected.at(t) : nullptr;
}

// Uses a defined tree by the name of its table: autonumbers and the password hash are read at
// once, an expected table gets the leaves and gaps for later copying, and the rows of an unknown
// table are just counted.
void PageSalvage::placeDefined(const QString &name, const Tree &tree)
{
    if (name.compare(SequenceTable, Qt::CaseInsensitive) == 0) {
        // Whole means that no page is missing and every row reads. Only then may lostFor conclude
        // something from a number that is absent.
        m_sequenceWhole = tree.gaps.isEmpty() &&
                          forEachRow(tree.leaves, [](qint64, const PageReader::Row &) {}) == 0;
        forEachRow(tree.leaves, [this](qint64, const PageReader::Row &row) {
            // Where several rows name one table the highest number wins: 12 and 30 give 30, so
            // that numbering does not fall back onto used keys.
            if (const int t = isSequenceRow(row) ? expectedIndex(text(row.at(0))) : -1; t >= 0)
                m_tables[t].sequence = std::max(m_tables.at(t).sequence.value_or(row.at(1).integer),
                                                row.at(1).integer);
        });
        return;
    }
    if (name == PasswordTable) {
        forEachRow(tree.leaves, [this](qint64, const PageReader::Row &row) {
            if (isPasswordRow(row) && !m_passwordHash)
                m_passwordHash = text(row.at(0));
        });
        return;
    }
    const int t = expectedIndex(name);
    if (t < 0) { // a table the program does not know
        qint64 readable = 0;
        const qint64 unreadable =
            forEachRow(tree.leaves, [&readable](qint64, const PageReader::Row &) { ++readable; });
        m_unidentified += readable + unreadable;
        return;
    }
    m_tables[t].leaves.append(tree.leaves);
    m_tables[t].gaps.append(tree.gaps);
}

// Collects the keys and references of the rows already placed, the evidence score works with. It
// reads whole tables, so placeStrays calls it only when some stray has several candidates, and
// tables with no reference in either direction are skipped.
void PageSalvage::readOwnRows()
{
    for (qsizetype t = 0; t < m_tables.size(); ++t) {
        if (!m_referenced.at(t) && m_references.at(t).isEmpty())
            continue;
        forEachRow(m_tables.at(t).leaves, [&](qint64 key, const PageReader::Row &row) {
            if (m_referenced.at(t))
                m_known[t].insert(key);
            noteReferences(int(t), row, m_referrers);
        });
    }
}

void PageSalvage::noteReferences(int table, const PageReader::Row &row,
                                 QList<QSet<qint64>> &into) const
{
    for (const Reference &r : m_references.at(table)) {
        // Null, text, zero and negative values count as no reference.
        if (r.column < row.size() && row.at(r.column).kind == Kind::Integer &&
            row.at(r.column).integer > 0)
            into[r.table].insert(row.at(r.column).integer);
    }
}

bool PageSalvage::lostFor(int table, qint64 key) const
{
    const Table &t = m_tables.at(table);
    // An autonumber key is never above the stored next number, and a table
    // the numbers do not name has had no row.
    const bool numbered = m_sequenceWhole && m_expected.at(table).autonumberColumn() >= 0;
    // With a gap from 100 upwards and a stored number of 120, key 110 may be lost but key 130 may
    // not. A key already known, from the table's own rows or from a stray placed there, is not
    // missing any more.
    return t.lostKey(key) && !m_known.at(table).contains(key) &&
           (!numbered || key <= t.sequence.value_or(0));
}

// Gives the left-over trees to tables in two passes. The first settles what shape and gaps decide
// alone and sets aside the trees with several candidates; the second scores those in rounds, and
// what no round can settle is reported as undecided.
void PageSalvage::placeStrays()
{
    const QList<Tree> trees = strayTrees();
    if (trees.isEmpty())
        return;
    // The tables' own rows take their overflow pages before any stray row is
    // read: a stale copy of a cell on a freed page may point into them.
    for (const Table &table : std::as_const(m_tables)) {
        for (const quint32 leaf : table.leaves)
            m_reader.claimOverflow(leaf);
    }
    QList<Stray> open;
    for (const Tree &tree : trees) {
        Stray stray{tree, 0, 0, {}, {}, {}};
        // How many rows fit each table, column for column, and strictly.
        QList<qint64> fitting(m_expected.size(), 0);
        QList<qint64> fittingStrictly(m_expected.size(), 0);
        // Both flags start true and one differing row clears them, so a tree counts as autonumbers
        // or passwords only when all its readable rows do.
        bool sequenceShape = true;
        bool passwordShape = true;
        QList<std::pair<int, qint64>> sequences;
        std::optional<QString> hash;
        stray.unreadable = forEachRow(tree.leaves, [&](qint64 key, const PageReader::Row &row) {
            ++stray.rows;
            stray.keys.append(key);
            // The numbers lie flat, one per entry of m_columns for every row, and are found again
            // at row * m_columns.size() + slot: with 2 columns, row 3 and slot 1 are at 7. A value
            // that is no integer must still take its place, or the later rows would shift.
            for (const int c : std::as_const(m_columns))
                stray.numbers.append(c < row.size() && row.at(c).kind == Kind::Integer
                                         ? row.at(c).integer
                                         : NoNumber);
            for (qsizetype t = 0; t < m_expected.size(); ++t) {
                if (fits(row, m_expected.at(t), false, false)) {
                    ++fitting[t];
                    if (fits(row, m_expected.at(t), false, true))
                        ++fittingStrictly[t];
                }
            }
            const int sequenceOf = isSequenceRow(row) ? expectedIndex(text(row.at(0))) : -1;
            if (sequenceOf >= 0)
                sequences.append({sequenceOf, row.at(1).integer});
            else
                sequenceShape = false;
            if (isPasswordRow(row))
                hash = hash.value_or(text(row.at(0)));
            else
                passwordShape = false;
        });
        // Has to come before the two shape tests: with no readable row both flags are still true,
        // and hash would be empty where it is dereferenced.
        if (stray.rows == 0) {
            m_unidentified += stray.unreadable;
            continue;
        }
        if (sequenceShape) {
            for (const auto &[t, seq] : std::as_const(sequences))
                m_tables[t].sequence = std::max(m_tables.at(t).sequence.value_or(seq), seq);
            continue;
        }
        if (passwordShape) {
            // A hash already found, in the defined table or an earlier stray, stays.
            m_passwordHash = m_passwordHash.value_or(*hash);
            continue;
        }
        // The tables that may have lost these rows; of those, the ones most
        // rows fit, then the ones they fit strictly.
        QList<bool> among(m_tables.size());
        for (qsizetype t = 0; t < m_tables.size(); ++t)
            among[t] =
                fitting.at(t) > 0 && std::any_of(stray.keys.cbegin(), stray.keys.cend(),
                                                 [&](qint64 key) { return lostFor(int(t), key); });
        // Keeps, of the marked tables, those with the highest count: counts of 5, 8 and 8 leave
        // the last two. If the best count is 0, none stays marked.
        const auto most = [](const QList<qint64> &counts, QList<bool> &tables) {
            qint64 best = 0;
            for (qsizetype t = 0; t < counts.size(); ++t)
                best = tables.at(t) ? std::max(best, counts.at(t)) : best;
            for (qsizetype t = 0; t < counts.size(); ++t)
                tables[t] = tables.at(t) && best > 0 && counts.at(t) == best;
        };
        most(fitting, among);
        // Strict fitting is asked only to break a tie, on a copy of the marks, so that the loose
        // result stands when no row fits strictly.
        if (QList<bool> strictly = among; among.count(true) > 1) {
            most(fittingStrictly, strictly);
            if (strictly.contains(true))
                among = strictly;
        }
        for (qsizetype t = 0; t < among.size(); ++t) {
            if (among.at(t))
                stray.candidates.append(int(t));
        }
        // A single candidate is settled at once. assign makes its keys known, so a later stray
        // with the same keys no longer finds them missing from this table.
        if (stray.candidates.size() == 1) {
            assign(stray, stray.candidates.first());
        } else if (stray.candidates.size() > 1) {
            open.append(std::move(stray));
        } else if (std::none_of(fitting.cbegin(), fitting.cend(), [](qint64 n) { return n > 0; })) {
            m_unidentified += stray.rows + stray.unreadable;
        }
        // Rows that fit only tables whose trees hold their keys are old
        // copies of rows those tables hold, or of rows deleted from them:
        // not saved, not missed.
    }
    // Rows of one shape that several tables lost: told by their keys and
    // references, the clearest first, each placed stray taking its keys
    // from the others' choices.
    if (!open.isEmpty())
        readOwnRows();
    // Each round scores the open strays afresh, because those placed in the round before have
    // added known keys and references. A round that places none ends the loop, so it cannot run on
    // without progress.
    while (!open.isEmpty()) {
        // References the open strays would make under any of their candidates. They are uncertain,
        // so score gives them less weight than references from placed rows.
        QList<QSet<qint64>> mayReference(m_tables.size());
        for (const Stray &stray : std::as_const(open)) {
            for (const int t : stray.candidates) {
                for (const Reference &r : m_references.at(t)) {
                    for (qsizetype i = 0; i < stray.keys.size(); ++i) {
                        if (const qint64 n = stray.numbers.at(i * m_columns.size() + r.slot); n > 0)
                            mayReference[r.table].insert(n);
                    }
                }
            }
        }
        struct Choice
        {
            qsizetype stray;
            int table;
            qint64 margin;
        };
        QList<Choice> choices;
        for (qsizetype s = 0; s < open.size(); ++s) {
            std::optional<qint64> best;
            std::optional<qint64> second;
            int table = -1;
            for (const int t : open.at(s).candidates) {
                const qint64 points = score(open.at(s), t, mayReference);
                // Equal points land in second, which leaves a margin of 0 and no choice. For a
                // stray of 25 rows a margin of 2 is too small, as 20 is below 25, and 3 is enough.
                if (!best || points > *best) {
                    second = best;
                    best = points;
                    table = t;
                } else if (!second || points > *second) {
                    second = points;
                }
            }
            // Told apart only by a clear margin: a tenth of its rows.
            if (best && second && *best > *second && (*best - *second) * 10 >= open.at(s).rows)
                choices.append({s, table, *best - *second});
        }
        std::stable_sort(choices.begin(), choices.end(),
                         [](const Choice &a, const Choice &b) { return a.margin > b.margin; });
        QList<bool> placed(open.size(), false);
        QList<QSet<qint64>> placedKeys(m_tables.size());
        for (const Choice &choice : std::as_const(choices)) {
            // A stray placed before in this round may hold its keys.
            Stray &stray = open[choice.stray];
            QSet<qint64> &taken = placedKeys[choice.table];
            // The scores were worked out before this round placed anything, so a stray sharing a
            // key with one just placed in the same table waits for the next round and is scored
            // again.
            if (std::any_of(stray.keys.cbegin(), stray.keys.cend(),
                            [&taken](qint64 key) { return taken.contains(key); }))
                continue;
            assign(stray, choice.table);
            taken.unite(QSet<qint64>(stray.keys.cbegin(), stray.keys.cend()));
            placed[choice.stray] = true;
        }
        if (!placed.contains(true))
            break;
        QList<Stray> rest;
        for (qsizetype s = 0; s < open.size(); ++s) {
            if (!placed.at(s))
                rest.append(std::move(open[s]));
        }
        open = std::move(rest);
    }
    for (const Stray &stray : std::as_const(open)) {
        QStringList names;
        for (const int t : stray.candidates)
            names.append(m_expected.at(t).name);
        // Candidates were gathered in table order, so strays with the same choice have equal name
        // lists and are added up in one entry.
        const auto same =
            std::find_if(m_undecided.begin(), m_undecided.end(),
                         [&names](const UndecidedRows &u) { return u.tables == names; });
        if (same != m_undecided.end())
            same->rows += stray.rows + stray.unreadable;
        else
            m_undecided.append({stray.rows + stray.unreadable, names});
    }
}

void PageSalvage::assign(Stray &stray, int table)
{
    m_tables[table].strays.append(stray.tree.leaves);
    for (qsizetype i = 0; i < stray.keys.size(); ++i) {
        // The leaves are handed over whole, but a row whose key lies in no gap is likely a stale
        // copy, so neither its key nor its references are used as evidence.
        if (!m_tables.at(table).lostKey(stray.keys.at(i)))
            continue;
        m_known[table].insert(stray.keys.at(i));
        for (const Reference &r : m_references.at(table)) {
            if (const qint64 n = stray.numbers.at(i * m_columns.size() + r.slot); n > 0)
                m_referrers[r.table].insert(n);
        }
    }
}

// Rates how well a stray suits one of its candidates; the result can be negative and means
// something only beside the other candidates' scores. It relies on readOwnRows having filled
// m_known and m_referrers.
qint64 PageSalvage::score(const Stray &stray, int table,
                          const QList<QSet<qint64>> &mayReference) const
{
    // Points for each reference to a key its table holds and for each row
    // whose key other rows refer to; against, each row the table cannot have
    // lost, or that refers to a key its table cannot have held, outweighing
    // all the points a row can have.
    const QList<Reference> &references = m_references.at(table);
    qint64 good = 0;
    qint64 bad = 0;
    for (qsizetype i = 0; i < stray.keys.size(); ++i) {
        const qint64 key = stray.keys.at(i);
        if (!lostFor(table, key)) {
            ++bad;
            continue;
        }
        bool impossible = false;
        for (const Reference &r : references) {
            const qint64 n = stray.numbers.at(i * m_columns.size() + r.slot);
            if (n <= 0)
                continue;
            // A reference to a key that is neither known nor possibly lost counts against the row.
            // One to a key that may be lost counts neither way, as its row may simply not have
            // been found.
            if (m_known.at(r.table).contains(n))
                ++good;
            else if (!lostFor(r.table, n))
                impossible = true;
        }
        // A row found in its table refers to the key; a stray that may be
        // another table's row perhaps does.
        if (m_referrers.at(table).contains(key))
            good += 2;
        else if (mayReference.at(table).contains(key))
            ++good;
        if (impossible)
            ++bad;
    }
    // A row earns at most one point per reference and two for being referred to. With 2 references
    // that is 4, and a bad row costs 5, so it loses more than it can bring in.
    return good - bad * (references.size() + 3);
}

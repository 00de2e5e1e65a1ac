#include "engine/PageSalvage.h"

#include "common/PasswordHash.h"
#include "engine/FieldType.h"

#include <algorithm>
#include <limits>

namespace {

using Kind = PageReader::Value::Kind;

// Deeper than any b-tree SQLite writes; a loop of pages ends here too.
constexpr int DeepestTree = 40;
constexpr qint64 LowestKey = std::numeric_limits<qint64>::min();
constexpr qint64 HighestKey = std::numeric_limits<qint64>::max();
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
        if (!out.isEmpty() && (out.last().last == HighestKey || r.first <= out.last().last + 1))
            out.last().last = std::max(out.last().last, r.last);
        else
            out.append(r);
    }
    return out;
}

} // namespace

bool PageSalvage::Table::lostKey(qint64 key) const
{
    const auto after = std::upper_bound(gaps.cbegin(), gaps.cend(), key,
                                        [](qint64 k, const KeyRange &r) { return k < r.first; });
    return after != gaps.cbegin() && key <= std::prev(after)->last;
}

PageSalvage::PageSalvage(PageReader &reader, const QList<TableDef> &expected)
    : m_reader(reader), m_expected(expected), m_tables(expected.size())
{
    readPages();
    readDefinitions(walk(1));
    // Catalogue pages that page 1 no longer leads to: definitions that
    // survive elsewhere in the file, taken where the first ones say nothing.
    for (const Tree &tree : strayTrees()) {
        if (isCatalogueTree(tree)) {
            for (const quint32 p : tree.pages)
                m_taken.insert(p);
            readDefinitions(tree);
        }
    }
    QList<bool> defined(m_tables.size(), false);
    for (const auto &[firstPage, name] : std::as_const(m_definitions)) {
        const Tree tree = walk(firstPage);
        if (const int t = expectedIndex(name); t >= 0)
            defined[t] = true;
        placeDefined(name, tree);
    }
    for (qsizetype t = 0; t < m_tables.size(); ++t) {
        if (!defined.at(t))
            m_tables[t].gaps.append({LowestKey, HighestKey});
        m_tables[t].gaps = merged(m_tables.at(t).gaps);
    }
    for (const Tree &tree : strayTrees())
        placeStray(tree);
}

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
            if (kind != Kind::Null)
                return false;
        } else if (field.type == FieldType::Text || field.type == FieldType::Memo) {
            if (kind == Kind::Integer || kind == Kind::Real)
                return false;
        } else if (strictly && field.type != FieldType::Date &&
                   (kind == Kind::Text || kind == Kind::Blob)) {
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
        page.keys = {};
        m_pages.insert(p, std::move(page));
    }
}

PageSalvage::Tree PageSalvage::walk(quint32 firstPage)
{
    struct Step
    {
        quint32 page;
        KeyRange keys;
        int depth;
    };
    Tree tree;
    QList<Step> todo{{firstPage, {LowestKey, HighestKey}, 0}};
    while (!todo.isEmpty()) {
        const Step step = todo.takeLast();
        const auto page = m_pages.constFind(step.page);
        if (page == m_pages.cend() || m_taken.contains(step.page) || step.depth > DeepestTree) {
            // Children come in key order: a gap next to the last one joins it.
            if (step.keys.first > step.keys.last)
                continue;
            if (!tree.gaps.isEmpty() && tree.gaps.last().last != HighestKey &&
                step.keys.first == tree.gaps.last().last + 1)
                tree.gaps.last().last = step.keys.last;
            else
                tree.gaps.append(step.keys);
            continue;
        }
        m_taken.insert(step.page);
        tree.pages.append(step.page);
        if (page->kind == PageReader::PageKind::TableLeaf) {
            tree.leaves.append(step.page);
            continue;
        }
        // Child i holds the keys above the last key known before it, up to
        // the first key known from it on.
        const PageReader::Page interior = m_reader.parse(step.page);
        const qsizetype count = interior.children.size();
        QList<qint64> lows(count, step.keys.first);
        for (qsizetype i = 1; i < count; ++i) {
            const std::optional<qint64> below = interior.keys.value(i - 1);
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

QList<PageSalvage::Tree> PageSalvage::strayTrees() const
{
    QHash<quint32, quint32> parents;
    QList<quint32> stray;
    for (auto page = m_pages.cbegin(); page != m_pages.cend(); ++page) {
        if (!m_taken.contains(page.key()))
            stray.append(page.key());
    }
    std::sort(stray.begin(), stray.end());
    for (const quint32 p : std::as_const(stray)) {
        for (const quint32 child : m_pages.value(p).children) {
            if (m_pages.contains(child) && !m_taken.contains(child) && !parents.contains(child))
                parents.insert(child, p);
        }
    }
    const auto firstPageOf = [&parents](quint32 p) {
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

template <typename Each> qint64 PageSalvage::forEachRow(const QList<quint32> &leaves, Each each)
{
    qint64 unreadable = 0;
    for (const quint32 leaf : leaves) {
        for (const auto &row : m_reader.leafRows(leaf)) {
            if (row)
                each(row->second);
            else
                ++unreadable;
        }
    }
    return unreadable;
}

bool PageSalvage::isCatalogueTree(const Tree &tree)
{
    // Told by the first row that reads.
    for (const quint32 leaf : tree.leaves) {
        for (const auto &row : m_reader.leafRows(leaf)) {
            if (row)
                return isCatalogueRow(row->second);
        }
    }
    return false;
}

void PageSalvage::readDefinitions(const Tree &catalogue)
{
    forEachRow(catalogue.leaves, [this](const PageReader::Row &row) {
        if (!isCatalogueRow(row) || text(row.at(0)) != QLatin1String("table") ||
            row.at(3).integer <= 1 || row.at(3).integer > m_reader.pageCount())
            return;
        const quint32 firstPage = quint32(row.at(3).integer);
        const QString name = text(row.at(2));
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

void PageSalvage::placeDefined(const QString &name, const Tree &tree)
{
    if (name.compare(SequenceTable, Qt::CaseInsensitive) == 0) {
        forEachRow(tree.leaves, [this](const PageReader::Row &row) {
            if (const int t = isSequenceRow(row) ? expectedIndex(text(row.at(0))) : -1; t >= 0)
                m_tables[t].sequence = std::max(m_tables.at(t).sequence.value_or(row.at(1).integer),
                                                row.at(1).integer);
        });
        return;
    }
    if (name == PasswordTable) {
        forEachRow(tree.leaves, [this](const PageReader::Row &row) {
            if (isPasswordRow(row) && !m_passwordHash)
                m_passwordHash = text(row.at(0));
        });
        return;
    }
    const int t = expectedIndex(name);
    if (t < 0) { // a table the program does not know
        qint64 readable = 0;
        const qint64 unreadable =
            forEachRow(tree.leaves, [&readable](const PageReader::Row &) { ++readable; });
        m_unidentified += readable + unreadable;
        return;
    }
    m_tables[t].leaves.append(tree.leaves);
    m_tables[t].gaps.append(tree.gaps);
}

void PageSalvage::placeStray(const Tree &tree)
{
    // How many rows fit each table, column for column, and strictly.
    QList<qint64> fitting(m_expected.size(), 0);
    QList<qint64> fittingStrictly(m_expected.size(), 0);
    bool sequenceShape = true;
    bool passwordShape = true;
    QList<std::pair<int, qint64>> sequences;
    std::optional<QString> hash;
    qint64 rows = 0;
    const qint64 unreadable = forEachRow(tree.leaves, [&](const PageReader::Row &row) {
        ++rows;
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
    if (rows == 0) {
        m_unidentified += unreadable;
        return;
    }
    if (sequenceShape) {
        for (const auto &[t, seq] : std::as_const(sequences))
            m_tables[t].sequence = std::max(m_tables.at(t).sequence.value_or(seq), seq);
        return;
    }
    if (passwordShape) {
        m_passwordHash = m_passwordHash.value_or(*hash);
        return;
    }
    // The one table, among those whose trees lost keys, that most rows fit;
    // of those tied, the one they fit strictly.
    QList<bool> lostKeys(m_tables.size());
    for (qsizetype t = 0; t < m_tables.size(); ++t)
        lostKeys[t] = !m_tables.at(t).whole() && fitting.at(t) > 0;
    const auto most = [](const QList<qint64> &counts, QList<bool> &among) {
        qint64 best = 0;
        for (qsizetype t = 0; t < counts.size(); ++t)
            best = among.at(t) ? std::max(best, counts.at(t)) : best;
        for (qsizetype t = 0; t < counts.size(); ++t)
            among[t] = among.at(t) && best > 0 && counts.at(t) == best;
        return std::count(among.cbegin(), among.cend(), true) == 1 ? int(among.indexOf(true)) : -1;
    };
    QList<bool> candidates = lostKeys;
    int table = most(fitting, candidates);
    if (table < 0)
        table = most(fittingStrictly, candidates);
    if (table >= 0) {
        m_tables[table].strays.append(tree.leaves);
        return;
    }
    // Rows that fit only tables whose trees are whole are old copies of rows
    // those tables hold, or of rows deleted from them: not saved, not missed.
    const bool onlyWholeTablesFit =
        !lostKeys.contains(true) &&
        std::any_of(fitting.cbegin(), fitting.cend(), [](qint64 n) { return n > 0; });
    if (!onlyWholeTablesFit)
        m_unidentified += rows + unreadable;
}

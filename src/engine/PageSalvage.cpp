#include "engine/PageSalvage.h"

#include "common/PasswordHash.h"
#include "engine/FieldType.h"

#include <algorithm>

namespace {

using Kind = PageReader::Value::Kind;

// Deeper than any b-tree SQLite writes; a loop of pages ends here too.
constexpr int DeepestTree = 40;
const QString SequenceTable = QStringLiteral("sqlite_sequence");
const QString PasswordTable = QStringLiteral("_vantrel_password");

QString text(const PageReader::Value &v)
{
    return QString::fromUtf8(v.bytes);
}

bool isPasswordRow(const PageReader::Row &row)
{
    return row.size() == 1 && row.at(0).kind == Kind::Text && PasswordHash::isHash(text(row.at(0)));
}

} // namespace

PageSalvage::PageSalvage(PageReader &reader, const QList<TableDef> &expected)
    : m_reader(reader), m_expected(expected), m_tables(expected.size())
{
    readTrees();
    readCatalogue();
    QList<quint32> firstPages = m_trees.keys();
    std::sort(firstPages.begin(), firstPages.end());
    for (const quint32 firstPage : std::as_const(firstPages)) {
        if (firstPage != 1) // the catalogue
            place(firstPage, m_trees.value(firstPage));
    }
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

void PageSalvage::readTrees()
{
    const quint32 count = m_reader.pageCount();
    const QSet<quint32> outside = m_reader.pagesOutsideTrees();
    QHash<quint32, PageReader::Page> pages;
    for (quint32 p = 1; p <= count; ++p) {
        if (outside.contains(p))
            continue;
        PageReader::Page page = m_reader.parse(p);
        if (page.kind == PageReader::PageKind::TableInterior ||
            page.kind == PageReader::PageKind::TableLeaf)
            pages.insert(p, std::move(page));
    }
    QHash<quint32, quint32> parents;
    for (quint32 p = 1; p <= count; ++p) {
        const auto page = pages.constFind(p);
        if (page == pages.cend())
            continue;
        for (const quint32 child : page->children) {
            if (pages.contains(child) && !parents.contains(child))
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
    for (quint32 p = 1; p <= count; ++p) {
        const auto page = pages.constFind(p);
        if (page == pages.cend())
            continue;
        Tree &tree = m_trees[firstPageOf(p)];
        if (page->kind == PageReader::PageKind::TableLeaf)
            tree.leaves.append(p);
        // A child that is gone, not a table page, or another page's.
        for (const quint32 child : page->children) {
            if (!pages.contains(child) || parents.value(child) != p)
                tree.whole = false;
        }
    }
}

template <typename Each> qint64 PageSalvage::forEachRow(const Tree &tree, Each each)
{
    qint64 unreadable = 0;
    for (const quint32 leaf : tree.leaves) {
        for (const auto &row : m_reader.leafRows(leaf)) {
            if (row)
                each(row->second);
            else
                ++unreadable;
        }
    }
    return unreadable;
}

void PageSalvage::readCatalogue()
{
    // A catalogue row: type, name, table name, first page, statement.
    forEachRow(m_trees.value(1), [this](const PageReader::Row &row) {
        if (row.size() >= 4 && row.at(0).kind == Kind::Text && text(row.at(0)) == "table" &&
            row.at(2).kind == Kind::Text && row.at(3).kind == Kind::Integer &&
            row.at(3).integer > 1 && row.at(3).integer <= m_reader.pageCount())
            m_catalogueNames.insert(quint32(row.at(3).integer), text(row.at(2)));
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

void PageSalvage::place(quint32 firstPage, const Tree &tree)
{
    const QString name = m_catalogueNames.value(firstPage);
    const bool named = !name.isEmpty();
    const int namedTable = named ? expectedIndex(name) : -1;
    // What the rows fit: the named table (rows of fewer columns too), or each
    // expected table column for column; and the engine's own tables.
    QList<bool> fitting(m_expected.size(), !named);
    if (namedTable >= 0)
        fitting[namedTable] = true;
    QList<bool> fittingStrictly = fitting;
    bool sequenceShape = !named || name.compare(SequenceTable, Qt::CaseInsensitive) == 0;
    bool passwordShape = !named || name == PasswordTable;
    QList<std::pair<int, qint64>> sequences;
    std::optional<QString> hash;
    qint64 rows = 0;
    const qint64 unreadable = forEachRow(tree, [&](const PageReader::Row &row) {
        ++rows;
        for (qsizetype t = 0; t < fitting.size(); ++t) {
            fitting[t] = fitting.at(t) && fits(row, m_expected.at(t), named, false);
            fittingStrictly[t] = fittingStrictly.at(t) && fits(row, m_expected.at(t), named, true);
        }
        const int sequenceOf =
            row.size() == 2 && row.at(0).kind == Kind::Text && row.at(1).kind == Kind::Integer
                ? expectedIndex(text(row.at(0)))
                : -1;
        if (sequenceOf >= 0)
            sequences.append({sequenceOf, row.at(1).integer});
        else
            sequenceShape = sequenceShape && named;
        if (isPasswordRow(row))
            hash = hash.value_or(text(row.at(0)));
        else
            passwordShape = passwordShape && named;
    });
    const qint64 readable = rows;
    rows += unreadable;
    if (readable > 0 && sequenceShape) {
        for (const auto &[table, seq] : std::as_const(sequences))
            m_tables[table].sequence = std::max(m_tables.at(table).sequence.value_or(seq), seq);
        return;
    }
    if (readable > 0 && passwordShape) {
        m_passwordHash = hash;
        return;
    }
    const auto one = [](const QList<bool> &tables) {
        return std::count(tables.cbegin(), tables.cend(), true) == 1 ? tables.indexOf(true) : -1;
    };
    const qsizetype found = one(fitting) >= 0 ? one(fitting) : one(fittingStrictly);
    // A table the program does not know, or rows that fit no one table.
    if ((named && namedTable < 0) || found < 0 || (!named && readable == 0)) {
        m_unidentified += rows;
        return;
    }
    Table &table = m_tables[found];
    table.leaves.append(tree.leaves);
    table.whole = table.whole || (named && tree.whole);
}

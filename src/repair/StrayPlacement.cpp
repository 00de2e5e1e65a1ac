#include "repair/StrayPlacement.h"

#include "engine/FieldType.h"
#include "repair/LeafRows.h"
#include "repair/RowShapes.h"

#include <QMutex>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

using Kind = PageReader::Value::Kind;

// Where a row holds no number in a column.
constexpr qint64 NoNumber = std::numeric_limits<qint64>::min();

// The points of a row: one for each reference to a key its table holds; for
// a key that rows refer to, two where a row of a table's own tree does (it
// is surely a row) and one where only a stray that may be another table's
// does.
constexpr qint64 KnownReferencePoints = 1;
constexpr qint64 OwnReferrerPoints = 2;
constexpr qint64 StrayReferrerPoints = 1;
// A row a table cannot have held weighs more against it than all the points
// one row can earn for it, so that no amount of chance references outweighs
// rows that cannot be the table's.
qint64 faultWeight(qsizetype references)
{
    return qint64(references) * KnownReferencePoints + OwnReferrerPoints + 1;
}
// The best table is taken only when it beats the next by at least one point
// in this many rows: a closer call is as likely chance as sign.
constexpr qint64 RowsPerMarginPoint = 10;

} // namespace

StrayPlacement::StrayPlacement(PageReader &reader, const QList<TableDef> &expected,
                               QList<FoundTable> &tables, bool sequenceWhole)
    : m_reader(reader), m_expected(expected), m_tables(tables), m_sequenceWhole(sequenceWhole),
      m_known(expected.size()), m_referrers(expected.size())
{}

void StrayPlacement::findReferences()
{
    // They depend on the tables alone, and every repair passes the program's
    // own: found once a process for the tables last asked for. A list held
    // here shares its data with the caller's, and compares equal at once.
    static QMutex mutex;
    static QList<TableDef> tablesFound;
    static QList<QList<Reference>> references;
    static QList<bool> referenced;
    static QList<int> columns;
    const QMutexLocker lock(&mutex);
    if (tablesFound != m_expected) {
        findReferencesAfresh();
        tablesFound = m_expected;
        references = m_references;
        referenced = m_referenced;
        columns = m_columns;
        return;
    }
    m_references = references;
    m_referenced = referenced;
    m_columns = columns;
}

void StrayPlacement::findReferencesAfresh()
{
    // A number column named after another table's key column, as
    // "SheetBookID" after "BookID": the longest such name wins.
    m_references.resize(m_expected.size());
    m_referenced.fill(false, m_expected.size());
    // Each table's key column, found once: the pairs below ask for it
    // thousands of times over the program's tables.
    QList<const QString *> keyNames(m_expected.size(), nullptr);
    for (qsizetype p = 0; p < m_expected.size(); ++p) {
        const qsizetype key = m_expected.at(p).autonumberColumn();
        if (key >= 0)
            keyNames[p] = &m_expected.at(p).fields.at(key).name;
    }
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
                if (p == t || !keyNames.at(p))
                    continue;
                const QString &name = *keyNames.at(p);
                if (name.size() > longest && field.name.size() > name.size() &&
                    field.name.endsWith(name)) {
                    parent = int(p);
                    longest = name.size();
                }
            }
            if (parent >= 0) {
                if (!m_columns.contains(int(c)))
                    m_columns.append(int(c));
                m_references[t].append({int(c), int(m_columns.indexOf(int(c))), parent});
                m_referenced[parent] = true;
            }
        }
    }
}

void StrayPlacement::place(const QList<PageTrees::Tree> &trees)
{
    if (trees.isEmpty())
        return;
    // Only strays need them: a file whose every page a tree takes is spared
    // the pairs of the program's columns and tables.
    findReferences();
    // The tables' own rows take their overflow pages before any stray row is
    // read: a stale copy of a cell on a freed page may point into them.
    for (const FoundTable &table : std::as_const(m_tables)) {
        for (const quint32 leaf : table.leaves)
            m_reader.claimOverflow(leaf);
    }
    QList<Stray> open;
    for (const PageTrees::Tree &tree : trees) {
        if (std::optional<Stray> stray = readStray(tree))
            open.append(std::move(*stray));
    }
    if (!open.isEmpty())
        readOwnRows();
    placeByReferences(open);
    placeByOrder(open);
    noteUndecided(open);
}

std::optional<StrayPlacement::Stray> StrayPlacement::readStray(const PageTrees::Tree &tree)
{
    Stray stray{tree, 0, 0, {}, {}, {}};
    // How many rows fit each table, column for column, and strictly.
    QList<qint64> fitting(m_expected.size(), 0);
    QList<qint64> fittingStrictly(m_expected.size(), 0);
    bool sequenceShape = true;
    bool passwordShape = true;
    QList<std::pair<int, qint64>> sequences;
    std::optional<QString> hash;
    stray.unreadable =
        ForEachLeafRow(m_reader, tree.leaves, [&](qint64 key, const PageReader::Row &row) {
            ++stray.rows;
            stray.keys.append(key);
            for (const int c : std::as_const(m_columns))
                stray.numbers.append(c < row.size() && row.at(c).kind == Kind::Integer
                                         ? row.at(c).integer
                                         : NoNumber);
            for (qsizetype t = 0; t < m_expected.size(); ++t) {
                if (RowShapes::fits(row, m_expected.at(t), {})) {
                    ++fitting[t];
                    if (RowShapes::fits(row, m_expected.at(t), {.strictly = true}))
                        ++fittingStrictly[t];
                }
            }
            const int sequenceOf =
                RowShapes::isSequenceRow(row)
                    ? RowShapes::tableIndex(m_expected, RowShapes::text(row.at(0)))
                    : -1;
            if (sequenceOf >= 0)
                sequences.append({sequenceOf, row.at(1).integer});
            else
                sequenceShape = false;
            if (RowShapes::isPasswordRow(row))
                hash = hash.value_or(RowShapes::text(row.at(0)));
            else
                passwordShape = false;
        });
    if (stray.rows == 0) {
        m_unidentified += stray.unreadable;
        return {};
    }
    if (sequenceShape) {
        for (const auto &[t, seq] : std::as_const(sequences))
            m_tables[t].sequence = std::max(m_tables.at(t).sequence.value_or(seq), seq);
        return {};
    }
    if (passwordShape) {
        m_passwordHash = m_passwordHash.value_or(*hash);
        return {};
    }
    // The tables that may have lost these rows; of those, the ones most
    // rows fit, then the ones they fit strictly.
    QList<bool> among(m_tables.size());
    for (qsizetype t = 0; t < m_tables.size(); ++t)
        among[t] =
            fitting.at(t) > 0 && std::any_of(stray.keys.cbegin(), stray.keys.cend(),
                                             [&](qint64 key) { return lostFor(int(t), key); });
    const auto most = [](const QList<qint64> &counts, QList<bool> &tables) {
        qint64 best = 0;
        for (qsizetype t = 0; t < counts.size(); ++t)
            best = tables.at(t) ? std::max(best, counts.at(t)) : best;
        for (qsizetype t = 0; t < counts.size(); ++t)
            tables[t] = tables.at(t) && best > 0 && counts.at(t) == best;
    };
    most(fitting, among);
    if (QList<bool> strictly = among; among.count(true) > 1) {
        most(fittingStrictly, strictly);
        if (strictly.contains(true))
            among = strictly;
    }
    for (qsizetype t = 0; t < among.size(); ++t) {
        if (among.at(t))
            stray.candidates.append(int(t));
    }
    if (stray.candidates.size() == 1) {
        assign(stray, stray.candidates.first());
        return {};
    }
    if (stray.candidates.size() > 1)
        return stray;
    if (std::none_of(fitting.cbegin(), fitting.cend(), [](qint64 n) { return n > 0; }))
        m_unidentified += stray.rows + stray.unreadable;
    // Rows that fit only tables whose trees hold their keys are old copies of
    // rows those tables hold, or of rows deleted from them: not saved, not
    // missed.
    return {};
}

void StrayPlacement::placeByReferences(QList<Stray> &open)
{
    // Each round places the strays told apart clearly enough, each placed
    // stray taking its keys from the others' choices in the next.
    while (!open.isEmpty()) {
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
                if (!best || points > *best) {
                    second = best;
                    best = points;
                    table = t;
                } else if (!second || points > *second) {
                    second = points;
                }
            }
            if (best && second && *best > *second &&
                (*best - *second) * RowsPerMarginPoint >= open.at(s).rows)
                choices.append({s, table, *best - *second});
        }
        std::stable_sort(choices.begin(), choices.end(),
                         [](const Choice &a, const Choice &b) { return a.margin > b.margin; });
        QList<bool> placed(open.size(), false);
        QList<QSet<qint64>> placedKeys(m_tables.size());
        for (const Choice &choice : std::as_const(choices)) {
            // A stray placed before in this round may hold its keys.
            const Stray &stray = open.at(choice.stray);
            QSet<qint64> &taken = placedKeys[choice.table];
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
}

void StrayPlacement::placeByOrder(QList<Stray> &open)
{
    // The first page of the nearest table in `step` direction from `t` whose
    // definition reads.
    const auto definedNext = [this](int t, int step) -> std::optional<quint32> {
        for (int o = t + step; o >= 0 && o < m_tables.size(); o += step) {
            if (m_tables.at(o).firstPage != 0)
                return m_tables.at(o).firstPage;
        }
        return std::nullopt;
    };
    QList<bool> placed(open.size(), false);
    for (qsizetype s = 0; s < open.size(); ++s) {
        const QList<int> &candidates = open.at(s).candidates;
        if (placed.at(s) ||
            std::any_of(candidates.cbegin(), candidates.cend(),
                        [this](int t) { return m_tables.at(t).firstPage != 0; }))
            continue;
        QList<qsizetype> alike;
        for (qsizetype o = s; o < open.size(); ++o) {
            if (!placed.at(o) && open.at(o).candidates == candidates)
                alike.append(o);
        }
        if (alike.size() != candidates.size())
            continue;
        std::sort(alike.begin(), alike.end(), [&open](qsizetype a, qsizetype b) {
            return open.at(a).tree.firstPage < open.at(b).tree.firstPage;
        });
        QList<int> tables = candidates;
        std::sort(tables.begin(), tables.end());
        const quint32 lowest = open.at(alike.first()).tree.firstPage;
        const quint32 highest = open.at(alike.last()).tree.firstPage;
        const std::optional<quint32> before = definedNext(tables.first(), -1);
        const std::optional<quint32> after = definedNext(tables.last(), 1);
        bool apart = lowest != 0 && (!before || *before < lowest) && (!after || highest < *after);
        for (qsizetype i = 1; i < alike.size(); ++i)
            apart = apart && open.at(alike.at(i - 1)).tree.firstPage <
                                 open.at(alike.at(i)).tree.firstPage;
        if (!apart)
            continue;
        for (qsizetype i = 0; i < alike.size(); ++i) {
            assign(open.at(alike.at(i)), tables.at(i));
            placed[alike.at(i)] = true;
        }
    }
    QList<Stray> rest;
    for (qsizetype s = 0; s < open.size(); ++s) {
        if (!placed.at(s))
            rest.append(std::move(open[s]));
    }
    open = std::move(rest);
}

void StrayPlacement::noteUndecided(const QList<Stray> &open)
{
    for (const Stray &stray : open) {
        m_undecidedLeaves.append(stray.tree.leaves);
        QStringList names;
        for (const int t : stray.candidates)
            names.append(m_expected.at(t).name);
        const auto same =
            std::find_if(m_undecided.begin(), m_undecided.end(),
                         [&names](const UndecidedRows &u) { return u.tables == names; });
        if (same != m_undecided.end())
            same->rows += stray.rows + stray.unreadable;
        else
            m_undecided.append({stray.rows + stray.unreadable, names});
    }
}

void StrayPlacement::readOwnRows()
{
    for (qsizetype t = 0; t < m_tables.size(); ++t) {
        if (!m_referenced.at(t) && m_references.at(t).isEmpty())
            continue;
        ForEachLeafRow(
            m_reader, m_tables.at(t).leaves, [&](qint64 key, const PageReader::Row &row) {
                if (m_referenced.at(t))
                    m_known[t].insert(key);
                for (const Reference &r : m_references.at(t)) {
                    if (r.column < row.size() && row.at(r.column).kind == Kind::Integer &&
                        row.at(r.column).integer > 0)
                        m_referrers[r.table].insert(row.at(r.column).integer);
                }
            });
    }
}

bool StrayPlacement::lostFor(int table, qint64 key) const
{
    const FoundTable &t = m_tables.at(table);
    // An autonumber key is never above the stored next number, and a table
    // the numbers do not name has had no row.
    const bool numbered = m_sequenceWhole && m_expected.at(table).autonumberColumn() >= 0;
    return t.lostKey(key) && !m_known.at(table).contains(key) &&
           (!numbered || key <= t.sequence.value_or(0));
}

void StrayPlacement::assign(const Stray &stray, int table)
{
    FoundTable &into = m_tables[table];
    into.strays.append(stray.tree.leaves);
    for (qsizetype i = 0; i < stray.keys.size(); ++i) {
        const qint64 key = stray.keys.at(i);
        if (!into.lostKey(key))
            continue;
        into.strayKeys.insert(key);
        m_known[table].insert(key);
        for (const Reference &r : m_references.at(table)) {
            if (const qint64 n = stray.numbers.at(i * m_columns.size() + r.slot); n > 0)
                m_referrers[r.table].insert(n);
        }
    }
}

qint64 StrayPlacement::score(const Stray &stray, int table,
                             const QList<QSet<qint64>> &mayReference) const
{
    // For each row, points for its references to keys their tables hold and
    // for the rows that refer to its key; against, each row the table cannot
    // have lost, or that refers to a key its table cannot have held.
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
            if (m_known.at(r.table).contains(n))
                good += KnownReferencePoints;
            else if (!lostFor(r.table, n))
                impossible = true;
        }
        if (m_referrers.at(table).contains(key))
            good += OwnReferrerPoints;
        else if (mayReference.at(table).contains(key))
            good += StrayReferrerPoints;
        if (impossible)
            ++bad;
    }
    return good - bad * faultWeight(references.size());
}

#pragma once

#include "engine/TableDef.h"
#include "repair/FoundTable.h"
#include "repair/PageReader.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class PageMap;

// The b-trees of a damaged file's table pages, read without SQLite from the
// map of its pages (PageMap: their types, and the overflow pages each row's
// chain may take): the catalogue's tree from the first page, and catalogue
// pages no longer reached from it, give every table definition that can still
// be read; each table's tree is walked down from the first page its
// definition names. A page is taken as a child only where its keys lie within
// the bounds its parent gives it and its rows fit the table (or the
// catalogue, for the catalogue's own pages): rows that fit another table
// better, or whose key lies above the table's stored next number, are not its
// own; a page two trees lead to, a first page two definitions name among
// them, is neither's. The table pages no tree takes are left as stray trees.
class PageTrees
{
public:
    struct Tree
    {
        // The page it is reached from: the first page its definition names,
        // or the topmost of a stray tree's pages.
        quint32 firstPage = 0;
        QList<quint32> pages;
        QList<quint32> leaves;
        // Keys of the parts of it that are lost, in order.
        QList<KeyRange> gaps;
        // Whether it leads to table pages that are not its own: pages another
        // tree takes or leads to as well, keys outside those their parent
        // gives, rows of another table.
        bool foreign = false;
    };
    // A table definition and the tree it leads to.
    struct Defined
    {
        QString name;
        Tree tree;
    };

    // An index definition: its name, its table's, and the first page it names.
    struct IndexDefined
    {
        QString name;
        QString table;
        quint32 firstPage = 0;
    };

    PageTrees(PageReader &reader, PageMap &map, const QList<TableDef> &expected);

    // In the order the definitions were read.
    const QList<Defined> &defined() const { return m_defined; }
    // The index definitions that read, each name once, in the order read.
    const QList<IndexDefined> &indexes() const { return m_indexes; }
    // The table pages no tree has taken, grouped by their interior pages.
    QList<Tree> strayTrees() const;
    // The stored next numbers that read, by table name in lower case, and
    // whether they all did.
    const QHash<QString, qint64> &sequences() const { return m_sequences; }
    bool sequencesWhole() const { return m_sequencesWhole; }

private:
    // Whether a row, under its key, may be one of a tree's: a row of its
    // table, or of the catalogue; any row where empty.
    using RowFit = std::function<bool(qint64 key, const PageReader::Row &)>;

    void readCatalogue();
    void readSequences();
    void walkDefinitions();
    // The tree from a first page down; a page that is not a table page, is
    // taken or `contested`, lies outside the keys its parent gives it, or
    // holds more rows that do not `fit` than rows that do, is a gap.
    Tree walk(quint32 firstPage, const RowFit &fit, const QSet<quint32> &contested) const;
    // The lowest and highest keys a leaf holds; none where no key reads.
    std::optional<KeyRange> keysHeld(quint32 leaf) const;
    bool belongs(quint32 number, const PageReader::Page &page, const KeyRange &keys,
                 const RowFit &fit) const;
    void take(const Tree &tree);
    bool isCatalogueTree(const Tree &tree) const;
    void readDefinitions(const Tree &catalogue);
    // Takes the row where it defines an index not read yet.
    void readIndexDefinition(const PageReader::Row &row);
    // The rows of the expected table of that name, where its columns are
    // known: those that fit its columns and no other table's better (all its
    // columns rather than the first ones alone), under keys not above its
    // stored next number.
    RowFit fitOf(const QString &name) const;

    PageReader &m_reader;
    PageMap &m_map;
    const QList<TableDef> &m_expected;
    QSet<quint32> m_taken;                            // pages a tree has taken
    QList<std::pair<quint32, QString>> m_definitions; // first page and table name
    QList<Defined> m_defined;
    QList<IndexDefined> m_indexes;
    QHash<QString, qint64> m_sequences; // by table name, lower case
    bool m_sequencesWhole = false;
};

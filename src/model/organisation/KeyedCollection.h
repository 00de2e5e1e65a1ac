#pragma once

#include "common/GlobalState.h"
#include "common/NodeKey.h"
#include "engine/Database.h"
#include "model/organisation/CascadeChildren.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/ModelUndo.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

// The ordered, keyed container behind every collection of entities. Members
// stay in the order they were filed and are found by their Key (a two-letter
// prefix and the record ID, matched without regard to letter case), by their
// ID or by their 1-based position. The collection owns its members. Most
// collections hold a handful of members (an athlete's books, a book's
// sheets): those are searched in order, and only a collection that grows to
// IndexedFrom members keeps a hash of its keys.
//
// An entity class T provides: int ID; QString Key; QString Description (for
// Find); static constexpr bool ItemRaises (whether Item raises for a missing
// member or returns none); void deleteRows(Database &) const and
// void detach(NavigationTreeSink &) for removal (see CascadeChildren).
template <typename T> class KeyedCollection : public CascadeChildren
{
    using Members = std::vector<std::unique_ptr<T>>;

public:
    class const_iterator
    {
    public:
        explicit const_iterator(typename Members::const_iterator it) : m_it(it) {}
        T &operator*() const { return **m_it; }
        T *operator->() const { return m_it->get(); }
        const_iterator &operator++()
        {
            ++m_it;
            return *this;
        }
        bool operator==(const const_iterator &) const = default;

    private:
        typename Members::const_iterator m_it;
    };

    explicit KeyedCollection(QString name) : m_name(std::move(name)) {}
    KeyedCollection(const KeyedCollection &) = delete;
    KeyedCollection &operator=(const KeyedCollection &) = delete;

    int Count() const { return int(m_members.size()); }
    // Makes room for that many members in all, for a load that knows how many
    // come.
    void reserve(int count) { m_members.reserve(std::size_t(count)); }
    const_iterator begin() const { return const_iterator(m_members.cbegin()); }
    const_iterator end() const { return const_iterator(m_members.cend()); }

    // The member filed under the key; a missing key raises error 5, or gives
    // none in the kinds whose Item never raises.
    T *Item(const QString &key) const
    {
        T *member = lookup(key);
        if (!member && T::ItemRaises)
            EntityRow::raiseMissingKey(m_name + QStringLiteral(".Item"), key);
        return member;
    }
    // The member at a 1-based position; outside 1 to Count raises error 9, or
    // gives none in the kinds whose Item never raises.
    T *Item(int position) const
    {
        if (position >= 1 && position <= Count())
            return m_members[std::size_t(position - 1)].get();
        if (T::ItemRaises)
            EntityRow::raiseMissingPosition(m_name + QStringLiteral(".Item"));
        return nullptr;
    }
    bool contains(const QString &key) const { return lookup(key) != nullptr; }
    // The member of that record ID, or none; for kinds whose Key is their
    // prefix and ID, the same as Item of that key without building it.
    T *ItemByID(int id) const
    {
        if (!m_byKey.isEmpty())
            return m_byKey.value(MakeNodeKey(T::Prefix, id));
        for (const auto &member : m_members)
            if (member->ID == id)
                return member.get();
        return nullptr;
    }

    // The first member whose Description equals the target exactly.
    T *Find(const QString &target) const
    {
        for (const auto &member : m_members)
            if (member->Description == target)
                return member.get();
        return nullptr;
    }
    template <typename Named>
    requires requires(const Named &named) { QString(named.Description); }
    T *Find(const Named &target) const { return Find(target.Description); }

    // Removes the member filed under the key, its row and everything under it,
    // in one transaction. On an error nothing changes: not the database, not
    // the model, not the tree.
    void Remove(const QString &key)
    {
        T *member = lookup(key);
        if (!member)
            EntityRow::raiseMissingKey(m_name + QStringLiteral(".Remove"), key);
        Database &db = EntityRow::database();
        Transaction transaction(db);
        member->deleteRows(db);
        member->detach(ModelTree());
        RemoveFromCollection(key);
        transaction.commit();
    }

    // Files a member under its key, or takes it out, or moves it to another
    // collection of its kind, without touching the database or the tree. Each
    // follows the open transaction (see ModelUndo): a member taken out is kept
    // until the outermost transaction commits, so that a rollback can put it
    // back where it stood.
    T &AddToCollection(std::unique_ptr<T> member)
    {
        T &added = file(std::move(member), m_members.size());
        if (m_followsTransactions)
            ModelUndo::onRollback([this, key = added.Key] { unfile(key); });
        return added;
    }
    void RemoveFromCollection(const QString &key)
    {
        const std::size_t index = indexOf(key, QStringLiteral(".Remove"));
        auto kept = std::make_shared<std::unique_ptr<T>>(unfile(key));
        if (m_followsTransactions)
            ModelUndo::onRollback([this, kept, index] { file(std::move(*kept), index); });
    }
    T &MoveToCollection(const QString &key, KeyedCollection &destination)
    {
        const std::size_t index = indexOf(key, QStringLiteral(".Remove"));
        destination.checkKeyFree(key);
        T &moved = destination.file(unfile(key), destination.m_members.size());
        ModelUndo::onRollback(
            [this, &destination, key, index] { file(destination.unfile(key), index); });
        return moved;
    }

    // Takes out, newest first and without a step, the members filed after the
    // first count: the step that takes back additions made under a
    // ModelUndo::Covered guard.
    void dropAfter(int count)
    {
        while (m_members.size() > std::size_t(std::max(count, 0))) {
            if (!m_byKey.isEmpty())
                m_byKey.remove(folded(m_members.back()->Key));
            m_members.pop_back();
        }
    }

    // A list apart from the model: its changes stay when a transaction rolls
    // back.
    void standApart() { m_followsTransactions = false; }

    void deleteRows(Database &db) const override
    {
        for (const auto &member : m_members)
            member->deleteRows(db);
    }
    void detachAll(NavigationTreeSink &tree) override
    {
        while (!m_members.empty()) {
            T &member = *m_members.front();
            member.detach(tree);
            RemoveFromCollection(member.Key);
        }
    }

protected:
    // The collection's name, which the sources of its errors begin with.
    const QString &name() const { return m_name; }
    // Raises error 457 when the key is taken, before anything is written.
    void checkKeyFree(const QString &key) const
    {
        if (contains(key))
            EntityRow::raiseDuplicateKey(m_name + QStringLiteral(".Add"), key);
    }

private:
    // From this many members on, keys are found through a hash; below it a
    // search through the members is as quick and takes no memory.
    static constexpr std::size_t IndexedFrom = 16;

    T &file(std::unique_ptr<T> member, std::size_t index)
    {
        if (lookup(member->Key))
            EntityRow::raiseDuplicateKey(m_name + QStringLiteral(".Add"), member->Key);
        T &filed = **m_members.insert(m_members.begin() + std::ptrdiff_t(index), std::move(member));
        if (!m_byKey.isEmpty())
            m_byKey.insert(folded(filed.Key), &filed);
        else if (m_members.size() >= IndexedFrom)
            for (const auto &each : m_members)
                m_byKey.insert(folded(each->Key), each.get());
        return filed;
    }
    std::unique_ptr<T> unfile(const QString &key)
    {
        T *member = lookup(key);
        if (member && !m_byKey.isEmpty())
            m_byKey.remove(folded(member->Key));
        const auto it = std::find_if(m_members.begin(), m_members.end(),
                                     [member](const auto &each) { return each.get() == member; });
        if (!member || it == m_members.end())
            return {};
        std::unique_ptr<T> taken = std::move(*it);
        m_members.erase(it);
        return taken;
    }
    // The place of the member filed under the key; a missing key raises error 5.
    std::size_t indexOf(const QString &key, const QString &operation) const
    {
        const T *member = lookup(key);
        for (std::size_t i = 0; member && i < m_members.size(); ++i)
            if (m_members[i].get() == member)
                return i;
        EntityRow::raiseMissingKey(m_name + operation, key);
    }

    // Keys match without regard to case. Most keys are upper case already (a
    // prefix and digits) and are used as they are, saving a copy per lookup.
    static QString folded(const QString &key) { return isFolded(key) ? key : key.toUpper(); }
    static bool isFolded(const QString &key)
    {
        for (const QChar c : key)
            if (c.unicode() >= u'a')
                return false;
        return true;
    }
    // The member filed under the key, through the hash once there is one.
    T *lookup(const QString &key) const
    {
        const QString wanted = folded(key);
        if (!m_byKey.isEmpty())
            return m_byKey.value(wanted);
        for (const auto &member : m_members)
            if (isFolded(member->Key) ? member->Key == wanted : member->Key.toUpper() == wanted)
                return member.get();
        return nullptr;
    }

    QString m_name;
    Members m_members;
    QHash<QString, T *> m_byKey; // empty until the collection has IndexedFrom members
    bool m_followsTransactions = true;
};

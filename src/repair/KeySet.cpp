#include "repair/KeySet.h"

#include <algorithm>

KeySet::KeySet(QList<qint64> ascending, const QList<qint64> &others)
    : m_ascending(std::move(ascending))
{
    for (const qint64 key : others) {
        if (!std::binary_search(m_ascending.cbegin(), m_ascending.cend(), key))
            m_others.insert(key);
    }
}

void KeySet::insert(qint64 key)
{
    if (!m_others.isEmpty() && m_others.contains(key))
        return;
    // A key above the last in order is above every other key held in order.
    if (m_ascending.isEmpty() || key > m_ascending.constLast())
        m_ascending.append(key);
    else if (!std::binary_search(m_ascending.cbegin(), m_ascending.cend(), key))
        m_others.insert(key);
}

bool KeySet::contains(qint64 key) const
{
    // Keys are most often asked for as they come, above every key held in
    // order.
    if (!m_ascending.isEmpty() && key > m_ascending.constLast())
        return !m_others.isEmpty() && m_others.contains(key);
    return std::binary_search(m_ascending.cbegin(), m_ascending.cend(), key) ||
           (!m_others.isEmpty() && m_others.contains(key));
}

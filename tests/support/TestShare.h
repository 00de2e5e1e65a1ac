#pragma once

#include <QByteArray>
#include <QList>

// The share of a long test program's cases that one run takes, so that CTest
// runs the shares side by side: $VANTREL_TEST_SHARE "k/n" takes every n-th
// case from the k-th on (k from 1), counted in the order the cases are made.
// Every share counts the same cases in the same order, so the n shares
// together take each case once. Without it, a run takes every case.
class TestShare
{
public:
    TestShare()
    {
        const QList<QByteArray> parts = qgetenv("VANTREL_TEST_SHARE").split('/');
        bool first = false;
        bool count = false;
        const int k = parts.value(0).toInt(&first);
        const int n = parts.value(1).toInt(&count);
        if (parts.size() == 2 && first && count && n > 0 && k >= 1 && k <= n) {
            m_share = k - 1;
            m_shares = n;
        }
    }

    // Whether the next case made is this run's.
    bool takesNext() { return m_made++ % m_shares == m_share; }
    // Whether this run takes the share that also runs the program's single
    // cases (those not counted).
    bool isFirst() const { return m_share == 0; }

private:
    int m_share = 0;
    int m_shares = 1;
    int m_made = 0;
};

#pragma once

#include <QSet>
#include <QString>

class SportClass;

// The members a sport holds before a copy into it: its positions, log groups
// with their templates, ranking groups with their templates, report templates,
// teams and the athletes of its teams. A copy runs in one transaction; should
// it fail, the rollback takes back the rows and restore() takes the members the
// copy added out of their collections again, with their tree nodes, so that the
// model and the tree stay as they were.
class SportSnapshot
{
public:
    explicit SportSnapshot(SportClass &sport);

    // Takes out every member the sport did not hold when the snapshot was made.
    void restore() const;

private:
    SportClass &m_sport;
    QSet<QString> m_keys; // member keys, each behind its parent's key and a "/"
};

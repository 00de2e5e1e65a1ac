/*
 * Holds one measure's readings: Add inserts or files one, and Find looks one up by the name of its
 * template. The class hides the collection's begin with its own, so a range-for over Readings goes
 * through the tracing version, while Find names the base version and walks without trace lines.
 */
#include "model/rankings/Readings.h"
#include "common/NodeKey.h"

#include "common/GlobalState.h"
#include "common/TraceLog.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/MeasureClass.h"
#include "model/rankings/RankingClass.h"

Readings::Readings(MeasureClass &measure)
    : KeyedCollection<ReadingClass>(QStringLiteral("Readings")), m_measure(measure)
{}

ReadingClass &Readings::Add(ComponentClass &component, int id)
{
    if (id == 0)
        id = EntityRow::insert(
            QStringLiteral("Readings"),
            {{QStringLiteral("ReadingMeasureID"), m_measure.ID},
             {QStringLiteral("ReadingComponentID"), component.ID}},
            name(), component.Description,
            EntityRow::Parent{QStringLiteral("Measures"), QStringLiteral("MeasureID"), m_measure.ID,
                              m_measure.Ranking ? m_measure.Ranking->Description : QString()});
    auto reading = std::make_unique<ReadingClass>();
    reading->ID = id;
    reading->Key = MakeNodeKey(ReadingClass::Prefix, id);
    reading->Measure = &m_measure;
    reading->Component = &component;
    return AddToCollection(std::move(reading));
}

ReadingClass *Readings::Find(const QString &componentName) const
{
    // Component is tested first, because ReadingClass::Edit can set it to null.
    for (auto it = KeyedCollection::begin(); it != end(); ++it)
        if (it->Component && it->Component->Description == componentName)
            return &*it;
    return nullptr;
}

ReadingClass *Readings::Find(const ReadingClass &target) const
{
    // A target without a template has no name to match, so nothing is found.
    return target.Component ? Find(target.Component->Description) : nullptr;
}

Readings::const_iterator Readings::begin() const
{
    // Read once, so that the opening and closing trace lines come as a pair.
    const bool trace = Global().ReadingTraceOn;
    if (trace)
        WriteTraceLog(QStringLiteral("==>Readings.Get NewEnum"));
    const const_iterator first = KeyedCollection::begin();
    if (trace) {
        WriteTraceLog(QStringLiteral("   NewEnum=is set"));
        WriteTraceLog(QStringLiteral("<==Readings.Get NewEnum"));
    }
    return first;
}

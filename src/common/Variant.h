#pragma once

#include <QVariant>

// Database values distinguish Null (the column holds no value) from Empty (a
// variable never assigned). Empty is an invalid QVariant; Null is a valid
// QVariant holding nullptr. Both report isNull(), so use these tests.
namespace Variant {

inline QVariant null() { return QVariant::fromValue(nullptr); }
inline QVariant empty() { return QVariant(); }
inline bool isNull(const QVariant &v) { return v.isValid() && v.isNull(); }
inline bool isEmpty(const QVariant &v) { return !v.isValid(); }

} // namespace Variant

#pragma once
// The local ISO time of the text exports: "2025-03-03T09:00:00.000", no zone designator.

#include <QDateTime>
#include <QString>

namespace nolvex {

// The moment as local wall-clock time, written by the shared ISO writer.
QString localIsoTime(const QDateTime& time);

}  // namespace nolvex

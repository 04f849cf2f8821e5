#pragma once
// Fixture scenes for the timeline harness: lanes, tasks and markers written into a database.

#include <QDateTime>
#include <QString>

#include "core/Result.h"
#include "data/AppDatabase.h"

namespace nolvex::harness {

// "reference": three lanes with a handful of tasks in every state around now, and two markers.
// "details": three lanes with an overrunning, a sealed, a partly worked and a starting task.
// "many:N": eight lanes with N tasks spread over the two days around now.
Status seedScene(AppDatabase& db, const QString& scene, const QDateTime& now);

}  // namespace nolvex::harness

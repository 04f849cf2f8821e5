#pragma once
// Fixture of the timeline view tests: a database to seed with lanes, tasks and markers, and no
// online theme catalogue.

#include <QDateTime>
#include <QString>

#include "data/AppDatabase.h"
#include "support/AppFixture.h"

namespace nolvex::testing {

class ViewFixture : public AppFixture {
 protected:
  ViewFixture();

  AppDatabase& db();
  void addLane(const QString& id, int position);
  void addTask(const QString& id, const QString& lane, const QDateTime& start, const QDateTime& end,
               const QString& state = QStringLiteral("upcoming"));
  void addMarker(const QString& id, const QDateTime& time, const QString& label = {});
};

}  // namespace nolvex::testing

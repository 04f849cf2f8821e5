#pragma once
// Where the maintenance pass hands what it finds due: the alerts, which sit above the repository,
// take it through this face.

#include <QDateTime>
#include <QList>
#include <QString>

#include "data/tables/Markers.h"
#include "data/tables/TaskBlocks.h"
#include "state/repository/DueOccasion.h"

namespace nolvex {

class AlertSink {
 public:
  virtual ~AlertSink() = default;

  // Raises the alerts of this moment: the tasks starting near it, the markers and the occasions
  // due; enabled tells whether alerts are allowed now.
  virtual void sweep(const QList<TaskBlock>& blocks, bool enabled, const QList<Marker>& markers,
                     const QDateTime& now, const QList<DueOccasion>& occasions) = 0;
  // When enabled: raises a general alert.
  virtual void announce(const QString& title, const QString& body, bool enabled) = 0;
};

}  // namespace nolvex

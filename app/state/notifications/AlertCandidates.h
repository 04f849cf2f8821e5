#pragma once
// Which tasks, markers and occasions call for an alert at a moment, each under the key that keeps
// it from being raised twice.

#include <QList>
#include <QString>

#include "data/tables/Markers.h"
#include "data/tables/TaskBlocks.h"
#include "state/notifications/AppAlert.h"
#include "state/repository/DueOccasion.h"

namespace nolvex {

struct AlertCandidate {
  QString key;
  AlertKind kind = AlertKind::general;
  QString title;
  QString body;
  std::optional<QRgb> color;
  std::optional<QString> blockId;

  bool operator==(const AlertCandidate&) const = default;
};

// Tasks near now (in start order), markers near now (in time order) and the occasions due now,
// turned into candidates: for each task its five-minute warning before its start alert, then the
// markers, then the occasions.
QList<AlertCandidate> alertCandidates(const QList<TaskBlock>& blocks, const QList<Marker>& markers,
                                      const QDateTime& now, const QList<DueOccasion>& occasions);

}  // namespace nolvex

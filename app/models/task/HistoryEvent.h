#pragma once
// One entry of a task's history: when, what kind of change, and a short detail text.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "core/Json.h"
#include "models/task/TaskEnums.h"

namespace nolvex {

struct HistoryEvent {
  QDateTime timestamp;
  HistoryEventType type = HistoryEventType::created;
  QString detail;

  // {"timestamp","type","detail"}.
  Json toJson() const;
  // Absent unless "timestamp" reads as a time; an unknown "type" is created.
  static std::optional<HistoryEvent> fromJson(const Json& json);

  bool operator==(const HistoryEvent&) const = default;
};

QString encodeHistory(const QList<HistoryEvent>& events);
QList<HistoryEvent> decodeHistory(const QString& text);
// When the last completion in the history happened, if any.
std::optional<QDateTime> lastCompletionIn(const QList<HistoryEvent>& events);

}  // namespace nolvex

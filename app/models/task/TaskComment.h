#pragma once
// One comment on a task: its text as typed, when it was written and when last edited.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "core/Json.h"

namespace nolvex {

struct TaskComment {
  QString id;
  QString text;
  QDateTime at;
  std::optional<QDateTime> edited;

  // {"id","text","at"} and "edited" when set.
  Json toJson() const;
  // Absent unless the id is non-empty text, the text is not blank and "at" reads as a time.
  static std::optional<TaskComment> fromJson(const Json& json);

  bool operator==(const TaskComment&) const = default;
};

QString encodeComments(const QList<TaskComment>& comments);
// Blank or malformed text, a top level other than a list, or an "at" or "edited" that is neither
// text nor null all give no comments.
QList<TaskComment> decodeComments(const QString& text);

}  // namespace nolvex

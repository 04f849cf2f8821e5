#pragma once
// Teaching by example: a "/upgrade <name>" task opens a lesson, the next tasks become its steps.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "models/companion/CompanionRoutine.h"

namespace nolvex {

// The name in a lesson command title ("/upgrade" alone gives an empty name); none otherwise.
std::optional<QString> lessonNameIn(const QString& title);

// The lesson in progress; kept in memory only.
struct RoutineLesson {
  static constexpr qint64 kLifetimeSeconds = 4 * 60 * 60;

  QString name;  // trimmed and lower-cased; may be empty
  QDateTime startedAt;
  QList<RoutineStep> steps;

  RoutineLesson plus(RoutineStep step) const;
  bool hasExpiredAt(const QDateTime& now) const;
};

class CompanionTutor {
 public:
  // Opens a new lesson, dropping one in progress.
  void watch(const QString& name, const QDateTime& now);
  // Offers a newly created task to the lesson; true when it became a step.
  bool saw(qint64 durationSeconds, const QDateTime& now, const QDateTime& start,
           const QString& title);
  // Ends the lesson; its routine, or none without a lesson or without steps.
  std::optional<CompanionRoutine> finish();

  const std::optional<RoutineLesson>& lesson() const { return lesson_; }

 private:
  std::optional<RoutineLesson> lesson_;
};

}  // namespace nolvex

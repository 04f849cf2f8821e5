/*
 * Collects newly created tasks into a routine while a lesson is open. watch opens the lesson, saw
 * adds steps, and finish empties lesson_ and passes the steps to CompanionRoutine::from. No timer
 * runs: expiry is checked when saw is called.
 */
#include "models/companion/CompanionTutor.h"

namespace nolvex {

namespace {

const QString kLessonCommand = QStringLiteral("/upgrade");

}  // namespace

std::optional<QString> lessonNameIn(const QString& title) {
  const QString trimmed = title.trimmed();
  const QString lower = trimmed.toLower();
  // The space is required so that "/upgrades" is not taken for the command.
  if (lower != kLessonCommand && !lower.startsWith(kLessonCommand + u' ')) return std::nullopt;
  return trimmed.mid(kLessonCommand.size()).trimmed();
}

RoutineLesson RoutineLesson::plus(RoutineStep step) const {
  RoutineLesson next = *this;
  next.steps.append(std::move(step));
  return next;
}

bool RoutineLesson::hasExpiredAt(const QDateTime& now) const {
  return startedAt.secsTo(now) >= kLifetimeSeconds;
}

void CompanionTutor::watch(const QString& name, const QDateTime& now) {
  lesson_ = RoutineLesson{name.trimmed().toLower(), now, {}};
}

bool CompanionTutor::saw(qint64 durationSeconds, const QDateTime& now, const QDateTime& start,
                         const QString& title) {
  if (!lesson_) return false;
  if (lesson_->hasExpiredAt(now)) {
    lesson_.reset();
    return false;
  }
  const QString text = title.trimmed();
  // A lesson command never becomes a step, and a full lesson stays open but accepts nothing more.
  if (lessonNameIn(title) || text.isEmpty() ||
      lesson_->steps.size() >= CompanionRoutine::kMaxSteps) {
    return false;
  }
  const QTime startTime = start.toLocalTime().time();
  const qint64 minutes = durationSeconds / 60;
  // A start of 09:30 gives offset 570; 45 seconds round down to 0 minutes and so become 15.
  lesson_ = lesson_->plus(RoutineStep{
      text, startTime.hour() * 60 + startTime.minute(), minutes > 0 ? minutes : 15, {}});
  return true;
}

std::optional<CompanionRoutine> CompanionTutor::finish() {
  auto lesson = std::move(lesson_);
  // A moved-from optional still holds a value, so without the reset the lesson would seem open.
  lesson_.reset();
  if (!lesson || lesson->steps.isEmpty()) return std::nullopt;
  const QString name = lesson->name.isEmpty() ? lesson->steps.front().text : lesson->name;
  return CompanionRoutine::from(name, lesson->steps);
}

}  // namespace nolvex

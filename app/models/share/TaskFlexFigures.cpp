/*
 * Gathers what a finished task's card shows and makes its file name. taskFlexFigures picks the big
 * figure first, because the small ones depend on it: the rating is listed there only when it isn't
 * already the big figure. The hero's kind decides which of its fields are filled; the others keep
 * their defaults.
 */
#include "models/share/TaskFlexFigures.h"

#include <algorithm>
#include <chrono>

#include "data/tables/TaskBlocks.h"
#include "models/task/TaskBlockX.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {

namespace {

TaskFlexHero taskFlexHeroOf(const TaskBlock& task) {
  TaskFlexHero hero;
  hero.kind = TaskBlockX::flexHeroKind(task);
  switch (hero.kind) {
    case TaskFlexHeroKind::duration: {
      const auto logged = TaskBlockX::actualDuration(task);
      const auto hours = std::chrono::duration_cast<std::chrono::hours>(logged).count();
      // Time is cut to one unit: 59 minutes show as "59 min", and 90 minutes as "1 hour".
      if (hours == 0) {
        hero.number =
            QString::number(std::chrono::duration_cast<std::chrono::minutes>(logged).count());
        hero.unit = QStringLiteral("min");
      } else {
        hero.number = QString::number(hours);
        hero.unit = hours == 1 ? QStringLiteral("hour") : QStringLiteral("hours");
      }
      hero.caption = QStringLiteral("spent on this");
      break;
    }
    case TaskFlexHeroKind::rating:
      // A missing rating counts as 0, and the clamp keeps the stars within 0 to 5 whatever is
      // stored.
      hero.stars = static_cast<int>(std::clamp<qint64>(task.rating.value_or(0), 0, 5));
      break;
    case TaskFlexHeroKind::done:
      hero.number = QStringLiteral("✓");
      hero.unit = QStringLiteral("done");
      break;
  }
  return hero;
}

}  // namespace

QString taskFlexPriorityLabel(TaskPriority priority) {
  switch (priority) {
    case TaskPriority::none:
      return {};
    case TaskPriority::low:
      return QStringLiteral("Low priority");
    case TaskPriority::medium:
      return QStringLiteral("Medium priority");
    case TaskPriority::high:
      return QStringLiteral("High priority");
    case TaskPriority::anyhow:
      return QStringLiteral("Anyhow — no matter what");
  }
  // Reached only by a value that is none of the enumerators.
  return {};
}

TaskFlexFigures taskFlexFigures(const TaskBlock& task) {
  TaskFlexFigures figures;
  // Without a completion time the date keeps its empty default.
  if (const auto completed = TaskBlockX::completedAt(task)) figures.date = formatDate(*completed);
  figures.icon = task.icon.value_or(QString()).trimmed();
  figures.title = task.title.trimmed();
  if (figures.title.isEmpty()) figures.title = QStringLiteral("Untitled");
  figures.hero = taskFlexHeroOf(task);
  // The small figure shows the stored number unclamped, and a task without a rating gets none.
  if (figures.hero.kind != TaskFlexHeroKind::rating && task.rating) {
    figures.stats.push_back({QString::number(*task.rating) + QStringLiteral("/5"),
                             QStringLiteral("rating")});
  }
  if (const QString priority = taskFlexPriorityLabel(TaskBlockX::taskPriority(task));
      !priority.isEmpty()) {
    // The priority stands alone as the value, with no caption; an empty label adds no figure.
    figures.stats.push_back({priority, QString()});
  }
  return figures;
}

QString fileSafe(const QString& text) {
  QString safe = text;
  // Each character is replaced one for one, so the length stays the same: "a/b: c" becomes "a-b-
  // c".
  for (QChar& c : safe) {
    switch (c.unicode()) {
      case '\\':
      case '/':
      case ':':
      case '*':
      case '?':
      case '"':
      case '<':
      case '>':
      case '|':
        c = QLatin1Char('-');
        break;
      default:
        break;
    }
  }
  return safe;
}

QString taskFlexFilePrefix(const TaskBlock& task) {
  const QString title = task.title.trimmed();
  // The fallback applies to a title that is empty or only blanks; other titles are trimmed before
  // the replacement.
  return title.isEmpty() ? QStringLiteral("nolvex-flex") : fileSafe(title);
}

}  // namespace nolvex

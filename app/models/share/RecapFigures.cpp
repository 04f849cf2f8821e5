/*
 * Turns a recap into the label and value pairs shown on its card. recapCardFigures is the entry
 * that picks between the highlighted tasks and the general figures. The general ones are added in
 * a fixed order, and each is left out when its number is too small to show, so the list may be
 * empty.
 */
#include "models/share/RecapFigures.h"

#include <chrono>
#include <cmath>

#include "models/recap/Recap.h"
#include "models/task/TaskBlockX.h"
#include "utils/format/CountFormat.h"
#include "utils/format/DurationFormat.h"

namespace nolvex {

namespace {

// Takes a fraction, not a percentage: 0.125 becomes 12.5 and is shown as "13%".
QString recapPercent(double share) {
  // Halves go away from zero.
  return QString::number(static_cast<qint64>(std::round(share * 100))) + QLatin1Char('%');
}

QString recapDuration(std::chrono::microseconds duration) {
  return formatDuration(std::chrono::duration_cast<std::chrono::milliseconds>(duration));
}

}  // namespace

QString RecapTemplateX::label(RecapTemplate layout) {
  return layout == RecapTemplate::stack ? QStringLiteral("Stacked") : QStringLiteral("Poster");
}

// This swaps the two layouts; a third one would need a real cycle here and its own step in
// previous.
RecapTemplate RecapTemplateX::next(RecapTemplate layout) {
  return layout == RecapTemplate::poster ? RecapTemplate::stack : RecapTemplate::poster;
}

RecapTemplate RecapTemplateX::previous(RecapTemplate layout) {
  // With two layouts the one before is the one after.
  return next(layout);
}

std::vector<RecapFigure> recapFigures(const Recap& recap) {
  std::vector<RecapFigure> figures;
  if (!recap.ratio) {
    // Without a ratio the share is worked out here, and the check keeps a zero inRange out of the
    // division.
    if (recap.inRange > 0) {
      figures.push_back({RecapPeriodX::label(recap.period).toUpper() + QStringLiteral(" FINISHED"),
                         recapPercent(static_cast<double>(recap.finished) / recap.inRange)});
    }
  } else {
    const QString label = recap.days >= 1 ? QStringLiteral("CONSISTENCY · ") +
                                                formatCount(recap.days) + QStringLiteral(" DAYS")
                                          : QStringLiteral("CONSISTENCY");
    figures.push_back({label, recapPercent(*recap.ratio)});
  }
  if (recap.allFinished >= 1) {
    figures.push_back({QStringLiteral("TASKS FINISHED"), formatCount(recap.allFinished)});
  }
  // The cast cuts down to whole hours: 59 minutes leave the figure out, and 119 minutes show "1h".
  const auto hours = std::chrono::duration_cast<std::chrono::hours>(recap.focused).count();
  if (hours >= 1) {
    figures.push_back({QStringLiteral("HOURS ON TASKS"), formatCount(hours) + QLatin1Char('h')});
  }
  // A top repeat with at least a minute takes the last place and returns early, so the streak
  // appears only without one.
  if (recap.topRepeat && recap.topRepeat->focused >= std::chrono::minutes(1)) {
    figures.push_back({recap.topRepeat->display.toUpper(), recapDuration(recap.topRepeat->focused)});
    return figures;
  }
  if (recap.bestStreak > 0) {
    figures.push_back(
        {QStringLiteral("CURRENT STREAK"), QString::number(recap.bestStreak) + QStringLiteral(" DAYS")});
  }
  return figures;
}

std::vector<RecapFigure> recapHighlightFigures(const Recap& recap) {
  std::vector<RecapFigure> figures;
  for (const TaskBlock& task : recap.highlights) {
    const QString title = task.title.trimmed();
    // The fallback is upper-cased along with real titles, giving "UNTITLED".
    figures.push_back({(title.isEmpty() ? QStringLiteral("Untitled") : title).toUpper(),
                       recapDuration(TaskBlockX::actualDuration(task))});
  }
  return figures;
}

std::vector<RecapFigure> recapCardFigures(const Recap& recap) {
  return recap.highlights.empty() ? recapFigures(recap) : recapHighlightFigures(recap);
}

}  // namespace nolvex

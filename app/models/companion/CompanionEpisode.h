#pragma once
// Remembered events of the companion (tasks completed or missed, routines taught) and their list.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "models/companion/StoredJson.h"

namespace nolvex {

enum class EpisodeKind {
  taskCompleted,
  taskMissed,
  taughtKnowledge,
  taughtRoutine,
  correctedKnowledge,
  skillAcquired,
  rankedUp,
  correctedRoutine,
  selfReportedCompletion,
  selfReportedStart,
  selfReportedProgress,
  claimMismatch,
  executionMismatch,
  actionRecovered,
  experienceApplied,
  knowledgeContradiction,
  sourceChanged,
};

inline constexpr EnumNames<EpisodeKind, 17> kEpisodeKindNames{
    {"taskCompleted", "taskMissed", "taughtKnowledge", "taughtRoutine", "correctedKnowledge",
     "skillAcquired", "rankedUp", "correctedRoutine", "selfReportedCompletion", "selfReportedStart",
     "selfReportedProgress", "claimMismatch", "executionMismatch", "actionRecovered",
     "experienceApplied", "knowledgeContradiction", "sourceChanged"},
    EpisodeKind::taskCompleted};

struct CompanionEpisode {
  EpisodeKind kind = EpisodeKind::taskCompleted;
  QString subject;  // a task title or a routine name; may be empty
  std::optional<QString> detail;
  std::optional<QString> title;
  QDateTime at;

  // None unless value is an object with a known kind, a text subject and a readable time.
  // A wrong type under "d" or "ti" drops only that field; it and one under "t" are noted in faults.
  static std::optional<CompanionEpisode> fromJson(const Json& value,
                                                  StoredFaults* faults = nullptr);
  Json toJson() const;

  bool operator==(const CompanionEpisode&) const = default;
};

using CompanionEpisodeList = QList<CompanionEpisode>;

namespace CompanionEpisodes {

inline constexpr qsizetype kMaxEpisodes = 200;

// A list, or a text holding a list; unreadable episodes are skipped.
CompanionEpisodeList decodeAll(const Json& value, StoredFaults* faults = nullptr);
Json encodeAll(const CompanionEpisodeList& episodes);
// The list with the episode appended, cut to the newest 200.
CompanionEpisodeList record(CompanionEpisodeList episodes, CompanionEpisode episode);

}  // namespace CompanionEpisodes

}  // namespace nolvex

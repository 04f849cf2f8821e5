#pragma once
// Reading the planner's own JSON export back: one exported task object as a task row, and
// whether the object said it had media that the export cannot carry.

#include <QDateTime>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Json.h"
#include "data/tables/TaskBlocks.h"
#include "utils/WorkWatch.h"
#include "utils/import/ImportReading.h"

namespace nolvex::JsonImport {

// Deeper than this an entry is no task the export wrote (its own nesting is four levels).
inline constexpr int kDeepestEntry = 64;

// An export read before anything of it is written: each usable entry's row with whether it said
// it had media, in file order, and how many entries could not be used.
struct Rows {
  struct Entry {
    TaskBlock row;
    bool saidMedia = false;
  };
  std::vector<Entry> entries;
  int skipped = 0;
};

// Reads the export's entries one at a time, so the text is never held whole as a tree. Text that
// is not a JSON list gives no entries. Refused, naming what is over, when it holds more than
// ImportLimits::kJsonEntries entries, an entry longer than kJsonEntryBytes or nested deeper than
// kDeepestEntry.
ImportReading<Rows> readRows(std::string_view text, const QDateTime& importMoment,
                             const WorkWatch& watch = {});

// The violet a task gets when its colour is missing or does not read.
inline constexpr qint64 kFallbackColor = 0xFF8B5CF6;

// The row an exported task object describes, on the lane "default" and scheduled; none when the
// object has no id, no readable start and end with the end after the start, or a value of the
// wrong type. Missing times of comments and stamps are the import's moment.
std::optional<TaskBlock> toBlock(const Json& entry, const QDateTime& importMoment);

// The imported row over a stored one: the stored lane and unscheduled flag, and every column an
// export does not carry (voice note, drawing, logged work, parent, icon, collection, recurrence,
// weekly target, streak, never-expires, trim time, seal, board frame, calendar source, learning
// fields) keep their stored values, so that an update never loses them.
TaskBlock overStored(const TaskBlock& imported, const TaskBlock& stored);

// Whether the object says "hasVoiceNote" or "hasCanvas" is exactly true.
bool saidItHadMedia(const Json& entry);

}  // namespace nolvex::JsonImport

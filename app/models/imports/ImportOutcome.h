#pragma once
// What one import of the planner's own JSON export did, and the sentence that tells the user.

#include <QString>

namespace nolvex {

struct ImportOutcome {
  int added = 0;
  // A row with the id existed, in the trash or not.
  int updated = 0;
  // Not an object, unusable, or failed to be written.
  int skipped = 0;
  // Said it had a voice note or a drawing, which a JSON export cannot carry.
  int lostMedia = 0;

  // "3 added, 2 updated. 1 had a voice note or drawing that a JSON export can't carry."
  QString describe() const;

  bool operator==(const ImportOutcome&) const = default;
};

}  // namespace nolvex

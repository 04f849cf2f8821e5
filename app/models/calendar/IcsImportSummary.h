#pragma once
// The outcome of importing one calendar file, and the sentence that tells the user about it.

#include <QString>
#include <QStringList>

namespace nolvex {

struct IcsImportSummary {
  int added = 0;
  int updated = 0;
  int unchanged = 0;
  QStringList unreadable;
  // Of the events added or updated, those that repeat: each came in as its first occurrence
  // only.
  int repeating = 0;

  // "2 added, 1 unchanged, 1 skipped"; "No events found in that file" when nothing was read;
  // "; 1 repeating event came in as its first occurrence only" after it when one did.
  QString describe() const;

  bool operator==(const IcsImportSummary&) const = default;
};

}  // namespace nolvex

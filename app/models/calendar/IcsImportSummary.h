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

  // "2 added, 1 unchanged, 1 skipped"; "No events found in that file" when nothing was read.
  QString describe() const;

  bool operator==(const IcsImportSummary&) const = default;
};

}  // namespace nolvex

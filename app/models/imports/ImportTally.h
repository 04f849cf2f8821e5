#pragma once
// What one import of other note tools' files brought in, and the sentence that tells the user.

#include <QString>

namespace nolvex {

struct ImportTally {
  int pages = 0;
  int tables = 0;
  int rows = 0;
  int unreadableFiles = 0;
  int imagesLeftBehind = 0;

  // "imported 2 page(s) and 1 table(s) with 3 row(s), all unscheduled." and what stayed behind.
  QString describe() const;

  bool operator==(const ImportTally&) const = default;
};

}  // namespace nolvex

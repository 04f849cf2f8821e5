#pragma once
// A use count of a tag or a field name, as the lists of names in use give it.

#include <QString>

namespace nolvex {

struct NameCount {
  int count = 0;
  QString name;
  bool operator==(const NameCount&) const = default;
};

}  // namespace nolvex

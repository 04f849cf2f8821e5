#pragma once
// The result of a markup editing command: the new whole text and the new selection.

#include <QString>

namespace nolvex {

struct MarkupEdit {
  QString text;
  qsizetype start = 0;  // selection base
  qsizetype end = 0;    // selection extent

  bool operator==(const MarkupEdit&) const = default;
};

}  // namespace nolvex

#pragma once
// One row of a quick sheet's list as drawn: label, optional hint and trailing text, and a lead
// that is an icon glyph (optionally in a small box) or a colour dot.

#include <QRgb>
#include <QString>
#include <optional>

namespace nolvex {

struct PaletteRow {
  QString label;
  QString hint;                   // the second line; empty when none
  QString trailing;               // small text at the right end; empty when none
  QString icon;                   // glyph name; empty when the row leads with a dot
  std::optional<QRgb> iconColor;  // the secondary text colour when absent
  std::optional<QRgb> dot;        // an 8-pixel dot in the task's colour
  bool boxedIcon = false;         // the icon sits in a 24-pixel outlined box
};

// How a sheet tints its highlighted row.
struct PaletteRowLook {
  int height = 46;
  double fillOpacity = 0.16;
  double borderOpacity = 0;  // no border when 0
  bool bolderWhenHighlighted = true;
};

}  // namespace nolvex

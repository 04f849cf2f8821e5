#pragma once
// How live markup is drawn: the theme's colours (32-bit ARGB) and the writing font.

#include <QString>
#include <QtGlobal>

namespace nolvex {

struct MarkupLook {
  quint32 text = 0xFF000000;       // text colour
  quint32 muted = 0xFF808080;      // muted text colour
  quint32 accent = 0xFF3060E0;     // list markers
  quint32 highlight = 0x4DFFD000;  // fill behind highlighted runs
  quint32 codeFill = 0x24808080;   // fill behind code runs
  QString fontFamily;
  double fontSize = 13;

  bool operator==(const MarkupLook&) const = default;
};

}  // namespace nolvex

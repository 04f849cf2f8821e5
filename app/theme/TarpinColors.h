#pragma once
// The colour set every view draws with: sixteen roles, task colours, brightness and glass.

#include <QRgb>
#include <array>
#include <optional>

namespace nolvex {

enum class Brightness { light, dark };

struct TarpinColors {
  QRgb background;     // window and page background
  QRgb surface;        // panels
  QRgb raised;         // dialogs, popups, fields, tooltips
  QRgb border;         // field outlines, dividers
  QRgb hairline;       // separators between rows, card outlines
  QRgb text;           // primary text
  QRgb textSecondary;  // secondary text, icons
  QRgb textMuted;      // hints, captions, idle icons
  QRgb accent;         // cursor, selection, sliders
  QRgb accent2;        // active or stored states
  QRgb playhead;       // playhead, its time label and ruler handle
  QRgb gridMajor;      // every fifth line of the timeline grid
  QRgb grid;           // the other grid lines
  QRgb success;
  QRgb danger;  // destructive actions, errors
  QRgb focus;   // focused field border, chosen swatch, faint hover tint
  std::array<QRgb, 8> taskColors;
  Brightness brightness;
  QRgb glass;    // fill of the dashboard's frosted panels
  QRgb onGlass;  // text and edges on frosted panels

  static const TarpinColors& darkDefault();

  bool isDark() const { return brightness == Brightness::dark; }

  // A copy with the accents and the playhead replaced where given.
  TarpinColors copyWith(std::optional<QRgb> newAccent, std::optional<QRgb> newAccent2,
                        std::optional<QRgb> newPlayhead) const;

  // The fade toward other at fraction t: colours interpolate, task colours are other's, and the
  // brightness flips half-way (also for a t that is not a number).
  TarpinColors lerp(const TarpinColors& other, double t) const;

  bool operator==(const TarpinColors&) const = default;
};

}  // namespace nolvex

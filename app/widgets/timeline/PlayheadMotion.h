#pragma once
// The moving parts of the playhead: the teardrop swelling while the clock pill is open, the pill
// popping into view, its texts cross-fading and its width easing to the new text's.

#include <QString>
#include <optional>

#include "core/motion/Tween.h"

namespace nolvex {

// What the pill shows; a change of kind or of text cross-fades.
enum class PillKind { none, held, open, nudge };

struct PillText {
  QString text;
  double opacity = 1;
};

struct PillLook {
  bool shown = false;
  double width = 0;    // of the frame, text insets included
  double opacity = 1;  // while it pops into view
  double scale = 1;    // while it pops into view, about its top centre
  PillText incoming;
  std::optional<PillText> outgoing;  // fading out
};

class PlayheadMotion {
 public:
  // The pill as of now: its kind and text, the width that text needs, and whether the playhead is
  // near enough to the view to show it. Nothing, or out of view, hides it at once.
  void showPill(PillKind kind, const QString& text, double width, bool inView, FrameTime now,
                bool motion);
  void setOpen(bool open, FrameTime now, bool motion);
  // Motion was turned off: everything stands at its end at once.
  void settle();

  double teardropScale(FrameTime now) const { return teardrop_.valueAt(now); }
  PillLook pill(FrameTime now) const;
  // Whether any part still moves, so that frames are needed.
  bool movingAt(FrameTime now) const;

 private:
  Tween teardrop_{1};
  bool shown_ = false;
  PillKind kind_ = PillKind::none;
  QString text_;
  std::optional<QString> outgoing_;
  FrameTime fadeStart_{0};
  FrameTime fadeSpan_{0};
  Tween pop_{1};
  Tween width_;
};

}  // namespace nolvex

#pragma once
// Whether the timeline navigator is shown: popped up by scrolling and zooming, kept while held,
// hidden five seconds after the last activity.

#include <QTimer>

#include "core/cells/Cells.h"

namespace nolvex {

class NavigatorPeek final : public StateNotifier<bool> {
 public:
  static constexpr int kHideAfterMs = 5000;

  explicit NavigatorPeek(int hideAfterMs = kHideAfterMs);

  int heldPointers() const { return heldPointers_; }
  bool hidePending() const { return hideTimer_.isActive(); }
  int hideDelayMs() const { return hideTimer_.interval(); }

  // Shows the navigator and restarts the hide countdown, unless a pointer is held on it.
  void poke();
  // A pointer went down on the navigator: shown, no countdown while held.
  void hold();
  // A held pointer went up or was cancelled; the last one starts the countdown.
  void release();

 private:
  void hide();
  void show();

  int heldPointers_ = 0;
  QTimer hideTimer_;
};

extern const NotifierCell<NavigatorPeek> navigatorPeekProvider;

}  // namespace nolvex

/*
 * Shows the navigator on activity and hides it through a single-shot timer that runs only while no
 * pointer is held.
 */
#include "state/timeline/NavigatorPeek.h"

#include <algorithm>

namespace nolvex {

NavigatorPeek::NavigatorPeek(int hideAfterMs) : StateNotifier<bool>(false) {
  hideTimer_.setSingleShot(true);
  hideTimer_.setInterval(hideAfterMs);
  QObject::connect(&hideTimer_, &QTimer::timeout, this, [this] { hide(); });
}

void NavigatorPeek::show() {
  if (!state()) setState(true);
}

void NavigatorPeek::poke() {
  show();
  hideTimer_.stop();
  if (heldPointers_ == 0) hideTimer_.start();
}

void NavigatorPeek::hold() {
  ++heldPointers_;
  hideTimer_.stop();
  show();
}

void NavigatorPeek::release() {
  // The count stops at zero: a release without a hold would otherwise leave it at -1, and the
  // countdown, which needs exactly zero, would not start.
  heldPointers_ = std::max(heldPointers_ - 1, 0);
  if (heldPointers_ == 0) poke();
}

void NavigatorPeek::hide() {
  if (heldPointers_ == 0 && state()) setState(false);
}

const NotifierCell<NavigatorPeek> navigatorPeekProvider{
    "navigatorPeekProvider", [](Ref&) { return std::make_unique<NavigatorPeek>(); }};

}  // namespace nolvex

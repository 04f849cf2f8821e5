#pragma once
// Tells a tap from a drag-off: remembers what a left-button press landed on, and reports it when
// the release lands on the same thing.

#include <QMouseEvent>
#include <optional>
#include <utility>

namespace nolvex {

template <class T>
class TapTracker {
 public:
  // `under` is what lies under the pointer at the press, if anything.
  void press(const QMouseEvent& event, std::optional<T> under) {
    pressed_ = event.button() == Qt::LeftButton ? std::move(under) : std::nullopt;
  }

  // The tapped thing when the release is the left button over what was pressed.
  std::optional<T> release(const QMouseEvent& event, const std::optional<T>& under) {
    auto pressed = std::exchange(pressed_, std::nullopt);
    if (event.button() != Qt::LeftButton || !pressed || under != pressed) return std::nullopt;
    return pressed;
  }

 private:
  std::optional<T> pressed_;
};

}  // namespace nolvex

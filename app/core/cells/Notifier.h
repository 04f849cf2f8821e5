#pragma once
// Base of notifier cells: an object that holds state and emits changed() when it alters it.

#include <QObject>
#include <utility>

namespace nolvex {

class Notifier : public QObject {
  Q_OBJECT

 signals:
  void changed();
};

// A notifier whose whole state is one immutable value, replaced through setState.
template <class S>
class StateNotifier : public Notifier {
 public:
  explicit StateNotifier(S initial) : state_(std::move(initial)) {}

  const S& state() const { return state_; }

 protected:
  void setState(S next) {
    state_ = std::move(next);
    emit changed();
  }

 private:
  S state_;
};

}  // namespace nolvex

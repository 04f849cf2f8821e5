#pragma once
// Applies the user's app font and clock choice to the whole planner: the font's families become
// the application's (so every label and painted text takes them), the 12-hour switch sets the
// clock that times and the ruler read, and what shows text is drawn again.

#include <QFont>
#include <QObject>

namespace nolvex {

class Container;

class FontAndClockBinding final : public QObject {
  Q_OBJECT

 public:
  FontAndClockBinding(Container& container, QObject* parent);
  // Gives the application back the font and clock it had before.
  ~FontAndClockBinding() override;

 private:
  void apply();

  Container& container_;
  // The application's font before: its family is the default choice's body family.
  QFont startFont_;
};

}  // namespace nolvex

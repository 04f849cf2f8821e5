#pragma once
// One stepper of the focus picker's own rhythm: its label, a minus control, the value with its
// unit and a plus control; each control moves the value by the step, clamped to the range, and is
// active only while there is room in its direction.

#include <QString>
#include <QWidget>

#include "theme/TarpinColors.h"

class QAbstractButton;
class QLabel;

namespace nolvex {

struct FocusStepperRange {
  QString label;
  // Written right after the value ("m" for minutes, nothing for a count).
  QString unit;
  int minimum;
  int maximum;
  int step;

  // The value moved by one step in the direction (−1 or +1), clamped to the range.
  int stepped(int value, int direction) const;
};

class FocusStepper final : public QWidget {
  Q_OBJECT

 public:
  FocusStepper(FocusStepperRange range, int value, const TarpinColors& colors,
               QWidget* parent = nullptr);

  int value() const { return value_; }
  // The value and its unit as shown ("25m").
  QString shownValue() const;
  QAbstractButton* minusButton() const { return minus_; }
  QAbstractButton* plusButton() const { return plus_; }

 signals:
  void changed(int value);

 private:
  void step(int direction);
  void refresh();

  FocusStepperRange range_;
  int value_;
  QLabel* shown_;
  QAbstractButton* minus_;
  QAbstractButton* plus_;
};

}  // namespace nolvex

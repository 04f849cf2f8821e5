#pragma once
// The focus picker's own rhythm: steppers for the work length, the break length and the rounds,
// the session's total and "Start"; the values live only as long as the row.

#include <QWidget>

#include "models/palette/FocusTemplate.h"
#include "theme/TarpinColors.h"

class QAbstractButton;
class QLabel;

namespace nolvex {

class FocusStepper;

class FocusCustomRow final : public QWidget {
  Q_OBJECT

 public:
  explicit FocusCustomRow(const TarpinColors& colors, QWidget* parent = nullptr);

  // The user's own template from the three values.
  FocusTemplate shape() const;
  FocusStepper* workStepper() const { return work_; }
  FocusStepper* breakStepper() const { return break_; }
  FocusStepper* roundsStepper() const { return rounds_; }
  // "Total " and the session's length.
  QString totalLine() const;
  QAbstractButton* startButton() const { return start_; }

 signals:
  void startRequested(const FocusTemplate& shape);

 private:
  void refresh();

  FocusStepper* work_;
  FocusStepper* break_;
  FocusStepper* rounds_;
  QLabel* total_;
  QAbstractButton* start_;
};

}  // namespace nolvex

#pragma once
// The toolbar's minus, number and plus control: each button moves the value by one step, clamped
// to its range, and is enabled only while there is room in its direction; holding the number may
// open a finer control.

#include <QString>
#include <QWidget>
#include <functional>

class QTimer;

namespace nolvex {

class Container;
class ToolIcon;
class StepperNumber;

struct StepperSettings {
  int minimum;
  int maximum;
  int step;
  // Tooltips of the number, the minus button and the plus button.
  QString label;
  QString less;
  QString more;
};

class StepperTool final : public QWidget {
  Q_OBJECT

 public:
  // change gets the new value; longPress, when given, runs while the number is held.
  StepperTool(Container& container, int value, StepperSettings settings,
              std::function<void(int)> change, std::function<void()> longPress = {},
              QWidget* parent = nullptr);

  int value() const { return value_; }
  void setValue(int value);

  // The value after a step of delta from value, clamped to the range.
  static int stepped(int value, int delta, int minimum, int maximum);

  ToolIcon* minusButton() const { return minus_; }
  ToolIcon* plusButton() const { return plus_; }
  StepperNumber* number() const { return number_; }

 private:
  void refresh();

  StepperSettings settings_;
  std::function<void(int)> change_;
  int value_;
  ToolIcon* minus_;
  StepperNumber* number_;
  ToolIcon* plus_;
};

// The value in figures of equal width; holding it runs the long-press action.
class StepperNumber final : public QWidget {
  Q_OBJECT

 public:
  StepperNumber(Container& container, std::function<void()> longPress, QWidget* parent = nullptr);

  void setValue(int value);
  const QString& text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QFont numberFont() const;
  int digitWidth() const;

  Container& container_;
  std::function<void()> longPress_;
  QString text_;
  QTimer* hold_;
};

}  // namespace nolvex

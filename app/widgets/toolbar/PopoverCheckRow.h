#pragma once
// A row of a toolbar popover with a check box glyph and a label, tapped as a whole: ticked and in
// the accent colour while on; while off an empty box, the label faded too where asked.

#include <QAbstractButton>
#include <functional>

namespace nolvex {

class Container;

class PopoverCheckRow final : public QAbstractButton {
  Q_OBJECT

 public:
  // onToggle gets the opposite of the present value; the owner decides and calls setOn.
  PopoverCheckRow(Container& container, const QString& label, bool on, bool fadeLabelWhenOff,
                  std::function<void(bool)> onToggle, QWidget* parent = nullptr);

  bool isOn() const { return on_; }
  void setOn(bool on);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  bool on_;
  bool fadeLabelWhenOff_;
  std::function<void(bool)> onToggle_;
};

}  // namespace nolvex

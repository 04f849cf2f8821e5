#pragma once
// The full-width text action of toolbar popovers: a label centred in a bordered box, faded and
// inert without an action.

#include <QAbstractButton>
#include <functional>

namespace nolvex {

class Container;

class PopoverAction final : public QAbstractButton {
  Q_OBJECT

 public:
  PopoverAction(Container& container, const QString& label, std::function<void()> onTap,
                QWidget* parent = nullptr);

  void setAction(std::function<void()> onTap);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont labelFont() const;

  Container& container_;
  std::function<void()> onTap_;
};

}  // namespace nolvex

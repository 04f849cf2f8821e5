#pragma once
// A round icon button in a colour of its own, its fill stronger when active, with its tooltip
// after a short wait.

#include <QAbstractButton>
#include <QRgb>
#include <functional>

namespace nolvex {

struct RoundIconLook {
  QString icon;
  QString tooltip;
  bool active = false;
  QRgb colour = 0xFF000000;
};

class RoundIconButton final : public QAbstractButton {
  Q_OBJECT

 public:
  RoundIconButton(RoundIconLook look, std::function<void()> onTap, QWidget* parent = nullptr);

  const RoundIconLook& look() const { return look_; }
  void setLook(RoundIconLook look);
  void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  RoundIconLook look_;
  std::function<void()> onTap_;
  bool hovered_ = false;
};

}  // namespace nolvex

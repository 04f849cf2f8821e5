#pragma once
// The small round icon button of the page navigator: danger, normal or faint disabled ink, a
// round touch area, and its tooltip after 400 ms.

#include <QAbstractButton>
#include <QColor>
#include <functional>

namespace nolvex {

class Container;
struct TarpinColors;

struct NavBtnOptions {
  // The glyph's name in the bundled icon font.
  QString icon;
  bool enabled = true;
  std::function<void()> onTap;
  QString tooltip;
  bool danger = false;
};

class NavBtn final : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kIconSize = 17;
  static constexpr int kPadding = 4;
  static constexpr int kTouchRadius = 16;
  static constexpr int kTooltipWaitMs = 400;
  static constexpr double kDisabledOpacity = 0.3;

  NavBtn(Container& container, NavBtnOptions options, QWidget* parent = nullptr);

  void setOptions(NavBtnOptions options);
  const NavBtnOptions& options() const { return options_; }
  QColor inkColor(const TarpinColors& colors) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  Container& container_;
  NavBtnOptions options_;
};

}  // namespace nolvex

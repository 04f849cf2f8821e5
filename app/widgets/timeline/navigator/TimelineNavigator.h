#pragma once
// The navigator strip: the range bar, then the zoom slider between its "Show more time" and
// "Show less time, closer" buttons.

#include <QWidget>

namespace nolvex {

class Container;
class InkIconButton;
class RangeBar;
class ZoomSlider;
struct NavigatorStyle;

class TimelineNavigator final : public QWidget {
  Q_OBJECT

 public:
  explicit TimelineNavigator(Container& container, QWidget* parent = nullptr);

  // Sizes follow the size preset; the strip's height is the preset's navigator height.
  void setStyle(const NavigatorStyle& style);
  const NavigatorStyle& style() const { return *style_; }

  RangeBar* rangeBar() const { return rangeBar_; }
  ZoomSlider* slider() const { return slider_; }
  InkIconButton* zoomOutButton() const { return zoomOut_; }
  InkIconButton* zoomInButton() const { return zoomIn_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refreshColors();

  Container& container_;
  const NavigatorStyle* style_;
  RangeBar* rangeBar_;
  ZoomSlider* slider_;
  InkIconButton* zoomOut_;
  InkIconButton* zoomIn_;
};

}  // namespace nolvex

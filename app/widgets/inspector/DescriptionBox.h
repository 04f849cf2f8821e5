#pragma once
// The rounded box around the description's text and tool strip; its border takes the accent
// colour while the text has focus.

#include <QRgb>
#include <QWidget>

namespace nolvex {

struct DescriptionBoxColors {
  QRgb fill = 0x00000000;
  QRgb border = 0xFF808080;
  QRgb focus = 0xFF3060E0;
};

class DescriptionBox final : public QWidget {
 public:
  explicit DescriptionBox(QWidget* parent = nullptr);

  void setColors(const DescriptionBoxColors& colors);
  void setFocused(bool focused);
  bool focused() const { return focused_; }
  // The border colour drawn now.
  QRgb borderColor() const { return focused_ ? colors_.focus : colors_.border; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  DescriptionBoxColors colors_;
  bool focused_ = false;
};

}  // namespace nolvex

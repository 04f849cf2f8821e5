#pragma once
// A small icon button of the month header ("Previous month", "Next month", …): a glyph that
// gains a soft round backing under the pointer.

#include <QAbstractButton>

#include "theme/TarpinColors.h"

namespace nolvex {

class MonthNavButton final : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kSide = 30;

  MonthNavButton(const QString& iconGlyph, const QString& tooltip, QWidget* parent = nullptr);

  void setColors(const TarpinColors& colors);
  QSize sizeHint() const override { return {kSide, kSide}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QString iconGlyph_;
  TarpinColors colors_;
  bool hovered_ = false;
};

}  // namespace nolvex

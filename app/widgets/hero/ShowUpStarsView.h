#pragma once
// The show-up ladder: a star (filled once one is earned) with its count, over five dots for the
// weeks toward the next star. The view is named apart from the ladder's texts (ShowUpStars).

#include <QPointF>
#include <QRgb>
#include <QWidget>
#include <array>

#include "models/schedule/ShowUpProgress.h"

class QPainter;

namespace nolvex {

// Where the ladder's parts stand in a box of that size.
struct ShowUpStarsGeometry {
  QPointF starCentre;
  double outerRadius = 0;
  double innerRadius = 0;
  // Straight up first, 36° apart, outer and inner by turns.
  std::array<QPointF, 10> starPoints{};
  // The "×n" text: its left edge, its vertical middle and its size.
  double timesLeft = 0;
  double timesMiddle = 0;
  double timesSize = 0;
  std::array<QPointF, 5> dots{};
  double dotRadius = 0;

  static ShowUpStarsGeometry of(QSizeF box);
};

class ShowUpStarsView final : public QWidget {
  Q_OBJECT

 public:
  ShowUpStarsView(ShowUpProgress progress, QRgb color, int side = 44, QWidget* parent = nullptr);

  // Repaints only when the stars, the weeks toward the next or the colour change.
  void setProgress(const ShowUpProgress& progress, QRgb color);
  int repaintsAsked() const { return repaintsAsked_; }

  static void paint(QPainter& painter, QSizeF box, const ShowUpProgress& progress, QRgb color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ShowUpProgress progress_;
  QRgb color_;
  int repaintsAsked_ = 0;
};

}  // namespace nolvex

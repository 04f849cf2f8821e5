#pragma once
// The small painted parts of a tour card: the wrapping row of gesture chips and the row of
// progress dots.

#include <QRgb>
#include <QStringList>
#include <QWidget>

namespace nolvex {

// One chip per gesture hint, wrapping onto new rows, 6 apart.
class KeyChips final : public QWidget {
  Q_OBJECT

 public:
  KeyChips(QStringList labels, QRgb text, QRgb accent, QWidget* parent = nullptr);

  const QStringList& labels() const { return labels_; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<QRectF> chipRects(int width) const;

  QStringList labels_;
  QRgb text_;
  QRgb accent_;
};

// A centred row of pills, the active one long and solid, the others short and faint.
class TourDots final : public QWidget {
  Q_OBJECT

 public:
  TourDots(int active, int count, QRgb colour, QWidget* parent = nullptr);

  int active() const { return active_; }
  int count() const { return count_; }
  // Shows the row on its way from the look with `from` active (progress 0) to its own (1).
  void setShift(int from, double progress);
  // Where each pill is drawn, left to right.
  std::vector<QRectF> pillRects() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int active_;
  int count_;
  QRgb colour_;
  int from_;
  double progress_ = 1;
};

}  // namespace nolvex

#pragma once
// The two small graphs of the dashboard's chart tiles: a sparkline of a series and a grid of day
// squares shaded by a count. Each draws again only when given another list or colour.

#include <QRgb>
#include <QWidget>
#include <vector>

namespace nolvex {

class Sparkline final : public QWidget {
  Q_OBJECT

 public:
  explicit Sparkline(QWidget* parent = nullptr);

  // Oldest value first. Returns whether anything changed (and a repaint was asked for).
  bool setValues(std::vector<double> values, QRgb color);
  const std::vector<double>& values() const { return values_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<double> values_;
  QRgb color_ = 0xFFFFFFFF;
};

class ActivityGrid final : public QWidget {
  Q_OBJECT

 public:
  explicit ActivityGrid(QWidget* parent = nullptr);

  // Oldest count first. Returns whether anything changed (and a repaint was asked for).
  bool setCounts(std::vector<int> counts, QRgb color);
  const std::vector<int>& counts() const { return counts_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<int> counts_;
  QRgb color_ = 0xFFFFFFFF;
};

}  // namespace nolvex

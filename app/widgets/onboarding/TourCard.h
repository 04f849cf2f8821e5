#pragma once
// The card of one tour stop: its demo (with the bunny on the first stop), title, line of
// explanation, gesture chips, buttons and progress dots.

#include <QFrame>
#include <QRgb>
#include <functional>

namespace nolvex {

class Container;
class TourDots;

struct TourCardActions {
  std::function<void()> next;
  std::function<void()> back;  // absent on the first stop
  std::function<void()> skip;
};

class TourCard final : public QFrame {
  Q_OBJECT

 public:
  TourCard(Container& container, int index, int total, TourCardActions actions,
           QWidget* parent = nullptr);

  int index() const { return index_; }
  // The progress dots; none on the first and the last stop.
  TourDots* dots() const { return dots_; }
  // 0 (transparent) … 1 (opaque, drawn without any effect).
  void setOpacity(double opacity);
  double opacity() const { return opacity_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int index_;
  QWidget* demo_ = nullptr;
  QWidget* bunny_ = nullptr;
  TourDots* dots_ = nullptr;
  double opacity_ = 1;
  QRgb raised_;
  QRgb accent_;
};

}  // namespace nolvex

#pragma once
// One set of day brief cards, shown one at a time and rotated every 7 seconds, with dots for the
// set; and the dashboard's now-and-next tile that puts the two sets side by side.

#include <QRgb>
#include <QWidget>
#include <memory>

#include "core/motion/FrameTicker.h"
#include "core/motion/Tween.h"
#include "models/dashboard/DayBrief.h"
#include "theme/TarpinColors.h"

namespace nolvex {

class Container;
class PendingTimer;

// The accent colour of a card's heading.
QRgb briefAccent(const QString& heading);

class DayBriefPanel final : public QWidget {
  Q_OBJECT

 public:
  DayBriefPanel(Container& container, BriefSlot slot, QWidget* parent = nullptr);
  ~DayBriefPanel() override;

  // The card shown now (counter modulo the number of cards), or none with no cards.
  std::optional<DayBrief> shownCard() const;
  int shownIndex() const;
  int cardCount() const { return static_cast<int>(cards_.size()); }
  // Whether a cross-fade runs now.
  bool fading() const;

  QSize sizeHint() const override;

 signals:
  // The natural height changed (a card appeared, went, or gained or lost its detail).
  void reshaped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void armRotation();
  void rotate();
  void takeCards();
  void showCurrent();
  void paintCard(QPainter& painter, const DayBrief& card, double opacity, double drop) const;

  Container& container_;
  BriefSlot slot_;
  QList<DayBrief> cards_;
  int counter_ = 0;
  std::unique_ptr<PendingTimer> rotation_;
  std::optional<DayBrief> shown_;
  std::optional<DayBrief> leaving_;
  std::shared_ptr<FrameTicker> ticker_;
  FrameSubscription fadeFrames_;
  Tween fade_{1.0};
  TarpinColors colors_;
};

// The now set and the ahead set side by side in a 560-px box, as tall as the taller.
class NowNextTile final : public QWidget {
  Q_OBJECT

 public:
  explicit NowNextTile(Container& container, QWidget* parent = nullptr);

  DayBriefPanel& nowPanel() const { return *now_; }
  DayBriefPanel& aheadPanel() const { return *ahead_; }

 private:
  void fit();

  DayBriefPanel* now_;
  DayBriefPanel* ahead_;
};

}  // namespace nolvex

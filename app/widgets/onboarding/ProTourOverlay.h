#pragma once
// The feature tour over the whole window: a dark layer with a spotlight hole around the region a
// stop talks about, and the stop's card beside it. Idle, it is hidden and takes no input.

#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>

#include "core/motion/FrameTicker.h"
#include "core/motion/Tween.h"
#include "widgets/onboarding/SpotlightPainter.h"
#include "widgets/onboarding/TourCard.h"
#include "widgets/onboarding/TourLayout.h"

namespace nolvex {

class Container;

class ProTourOverlay final : public QWidget {
  Q_OBJECT

 public:
  explicit ProTourOverlay(Container& container, QWidget* parent = nullptr);
  ~ProTourOverlay() override;

  bool running() const { return running_; }
  int index() const { return index_; }
  TourCard* card() const { return card_; }
  // The hole as painted now (none: no hole), in the overlay's coordinates.
  std::optional<QRectF> paintedHole() const;

  // Brings the tour up at its first stop (also while it runs).
  void start();
  void next();
  void back();
  // Ends the tour and stores that it was seen.
  void close();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void decideAutoStart();
  void showStop();
  // Moves the hole towards the current stop's target and places the card.
  void layoutStop(bool animate);
  std::optional<QRectF> currentHole() const;
  // Sets the card's place and opacity for the frame at `now`.
  void placeCardAt(FrameTime now);
  bool movingAt(FrameTime now) const;

  Container& container_;
  bool running_ = false;
  bool autoStartDecided_ = false;
  int index_ = 0;
  QPointer<TourCard> card_;
  SpotlightPainter spotlight_;
  // Left, top, right and bottom of the painted hole.
  std::array<Tween, 4> hole_;
  bool holeShown_ = false;
  // The card's left and top, and its entrance from transparent and a little low (0 → 1).
  Tween cardLeft_;
  Tween cardTop_;
  Tween cardEntrance_{1};
  std::optional<CardPlacement> cardPlacement_;
  // The dots pass from the previous stop's active pill to this stop's.
  int dotsFrom_ = 0;
  Tween dotsShift_{1};
  FrameSubscription motion_;
};

}  // namespace nolvex

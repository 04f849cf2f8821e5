/*
 * Runs the Bubble Pop simulation and its input. GameLoop calls step(), which advances the clock,
 * takes over the current size, spawns, moves and removes bubbles and bursts, and then emits
 * frameChanged so that PopSurface repaints. Mouse and key presses both end in _popBubble(), which
 * scores through the shared game state, leaves a burst and picks a sound. Times are in seconds on
 * the view's own clock_, which advances only with frames.
 */
#include "widgets/common/FocusRing.h"
#include "widgets/game/PopGameView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <numbers>

#include "core/cells/Container.h"
#include "models/game/GameRandom.h"
#include "state/game/GameCells.h"
#include "state/sound/AsmrSfx.h"
#include "widgets/game/GameLoop.h"
#include "widgets/game/PopPainter.h"

namespace nolvex {

namespace {

constexpr double kGoldenChance = 0.06;
// The radii here are shares of the board's shorter side.
constexpr double kGoldenRadius = 0.07;
constexpr double kSmallestRadius = 0.045;
constexpr double kRadiusSpread = 0.085;
// Equals the smallest radius plus the full spread, which keeps the size term of the speed in
// _spawn() from going negative.
constexpr double kLargestRadius = 0.13;
constexpr double kPopSoundRadius = 0.06;
constexpr int kGoldenPoints = 5;
constexpr int kChimeEvery = 10;

}  // namespace

// The painted board: repaints on each frame of the view, and on nothing else.
class PopSurface final : public QWidget {
 public:
  explicit PopSurface(PopGameView* view) : QWidget(view), view_(view) {
    setObjectName(QStringLiteral("popSurface"));
    // Qt will not clear the background first, so the painter has to cover the whole surface.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Lets presses and drags reach the view, which does the hit testing.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(view, &PopGameView::frameChanged, this, qOverload<>(&QWidget::update));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter_.paint(painter, QSizeF(size()), view_->bubbles(), view_->bursts(), view_->clock());
  }

 private:
  PopGameView* view_;
  PopPainter painter_;
};

PopGameView::PopGameView(Container& container, std::unique_ptr<GameRandom> random, QWidget* parent)
    : QWidget(parent),
      container_(container),
      state_(container.read(popGameProvider)),
      random_(random ? std::move(random) : std::make_unique<SeededGameRandom>()),
      surface_(new PopSurface(this)) {
  setObjectName(QStringLiteral("popGameView"));
  setAccessibleName(QStringLiteral("Bubble Pop"));
  // The game takes the keys for the whole pane; it is no control to ring.
  FocusRing::exclude(*this);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  loop_ = new GameLoop(
      container, this, [this](double dt) { step(dt); }, GameLoop::Steps::Raw);
}

PopGameView::~PopGameView() = default;

QWidget* PopGameView::surface() const {
  return surface_;
}

void PopGameView::_tick(FrameTime elapsed) {
  if (const auto dt = loop_->_onTick(elapsed)) step(*dt);
}

void PopGameView::step(double dt) {
  clock_ += dt;
  followLayout();
  // Nothing can be placed on an empty board. The clock has still advanced, but no frame is
  // announced and focus is not yet requested.
  if (size_.width() <= 0 || size_.height() <= 0) return;
  state_.settle(clock_);

  // Keeps falling below zero while the board is full, so a new bubble comes on the first frame
  // with room. Otherwise the wait is 0.35 to 0.9 seconds.
  countdown_ -= dt;
  if (countdown_ <= 0 && static_cast<int>(bubbles_.size()) < kMostBubbles) {
    _spawn();
    countdown_ = 0.35 + random_->nextDouble() * 0.55;
  }
  for (PopBubble& bubble : bubbles_) {
    bubble.age += dt;
    bubble.y -= bubble.speed * dt;
  }
  // Waits until the centre is two radii above the top, when the bubble is fully out of view.
  std::erase_if(bubbles_, [](const PopBubble& bubble) { return bubble.y < -2 * bubble.radius; });
  for (PopBurst& burst : bursts_) burst.age += dt;
  std::erase_if(bursts_, [](const PopBurst& burst) { return burst.age > kBurstSeconds; });

  ++frameCounter_;
  // Emitted after all changes, so listeners see a finished frame.
  emit frameChanged(frameCounter_);
  // Asks once, on the first frame with a real size, so later frames do not pull focus back from
  // another widget.
  if (!focusAsked_) {
    focusAsked_ = true;
    setFocus(Qt::OtherFocusReason);
  }
}

void PopGameView::_spawn(std::optional<double> atY) {
  const double w = size_.width();
  const double h = size_.height();
  const double s = std::min(w, h);
  PopBubble bubble;
  // The order of the random draws matters for a seeded source: a golden bubble skips the radius
  // draw, and reordering lines changes the whole game that follows.
  bubble.golden = random_->nextDouble() < kGoldenChance;
  bubble.radius = bubble.golden ? kGoldenRadius * s
                                : (kSmallestRadius + random_->nextDouble() * kRadiusSpread) * s;
  // Keeps the unswayed centre at least a radius from either side.
  bubble.x = random_->nextDouble() * (w - 2 * bubble.radius) + bubble.radius;
  bubble.y = atY ? *atY : h + bubble.radius;
  // Smaller bubbles rise faster. The largest radius gives 26 to 38 pixels a second, the smallest
  // about 52 to 64.
  bubble.speed = (1 - bubble.radius / (kLargestRadius * s)) * 40 + 26 + random_->nextDouble() * 12;
  bubble.phase = random_->nextDouble() * 2 * std::numbers::pi;
  bubble.hue = random_->nextDouble() * 360;
  bubbles_.push_back(bubble);
}

void PopGameView::_pressAt(const QPointF& point) {
  // Searches newest first, so where bubbles overlap the later one pops. It stops after one hit,
  // because popping shifts the indexes.
  for (std::size_t i = bubbles_.size(); i-- > 0;) {
    const PopBubble& bubble = bubbles_[i];
    const QPointF offset = bubble.at() - point;
    const double reach = bubble.radius + kReach;
    if (QPointF::dotProduct(offset, offset) <= reach * reach) {
      _popBubble(i);
      return;
    }
  }
}

void PopGameView::_popBubble(std::size_t index) {
  // A copy, since erasing the element would leave a reference dangling.
  const PopBubble bubble = bubbles_[index];
  bubbles_.erase(bubbles_.begin() + static_cast<std::ptrdiff_t>(index));
  const int combo = state_.pop(bubble.golden ? kGoldenPoints : 1, clock_);
  bursts_.push_back(PopBurst{bubble.at(), bubble.radius, bubble.hue, bubble.golden, combo,
                             random_->nextInt(1000), 0});
  // Limits only the sound; a quick pop has already scored and left its burst.
  if (clock_ - lastSound_ <= kSoundGap) return;
  lastSound_ = clock_;
  const auto sfx = container_.read(asmrSfxProvider);
  if (!sfx) return;
  const double s = std::min(size_.width(), size_.height());
  // Golden bubbles and each tenth pop of a streak chime whatever their size. For the rest, a
  // shorter side of 500 puts the line between pop and drip at radius 30.
  if (bubble.golden || combo % kChimeEvery == 0) {
    sfx->chime();
  } else if (bubble.radius >= kPopSoundRadius * s) {
    sfx->pop();
  } else {
    sfx->drip();
  }
}

void PopGameView::resizeEvent(QResizeEvent*) {
  surface_->setGeometry(rect());
}

void PopGameView::followLayout() {
  const QSizeF laidOut(size());
  if (laidOut == size_) return;
  const bool wasEmpty = size_.width() <= 0 || size_.height() <= 0;
  size_ = laidOut;
  // Only the change from empty to a real size fills the board. Later resizes keep the bubbles
  // where they are.
  if (!wasEmpty || size_.width() <= 0 || size_.height() <= 0) return;
  for (int i = 0; i < kFirstBubbles; ++i) {
    // Spreads the first bubbles between 15 % and 95 % of the height, so the game does not open on
    // an empty board.
    const double atY = size_.height() * (0.15 + random_->nextDouble() * 0.8);
    _spawn(atY);
  }
}

void PopGameView::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Space && event->key() != Qt::Key_Return &&
      event->key() != Qt::Key_Enter) {
    QWidget::keyPressEvent(event);
    return;
  }
  // The highest bubble; of two at one height, the later one.
  std::optional<std::size_t> highest;
  for (std::size_t i = 0; i < bubbles_.size(); ++i) {
    if (!highest || bubbles_[i].y <= bubbles_[*highest].y) highest = i;
  }
  if (highest) _popBubble(*highest);
  event->accept();
}

void PopGameView::mousePressEvent(QMouseEvent* event) {
  _pressAt(event->position());
  event->accept();
}

void PopGameView::mouseMoveEvent(QMouseEvent* event) {
  // Dragging with a button held pops bubbles along the way, at most one per move event.
  if (event->buttons() != Qt::NoButton) _pressAt(event->position());
  event->accept();
}

}  // namespace nolvex

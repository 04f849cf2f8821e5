/*
 * Keeps a GameBunny child in step with the dodge session. Each session change is reduced to a
 * small snapshot, and an equal one ends the work there; otherwise rebuild() passes a new look to
 * the child and moves this widget. A new coat and a call to place() also lead to rebuild(), but
 * without a glide. The position is derived from the snapshot's lane and the measures last given to
 * place().
 */
#include "widgets/game/RunningBunny.h"

#include <QVariantAnimation>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "models/game/GameCoat.h"
#include "state/ambience/BunnyCoatCells.h"
#include "state/game/GameSession.h"
#include "theme/BunnyCoat.h"
#include "widgets/game/GameBunny.h"
#include "widgets/game/GameStyle.h"

namespace nolvex {

_RunningBunny::_RunningBunny(Container& container, DodgeSession& session, QWidget* parent)
    : QWidget(parent),
      container_(container),
      session_(session),
      bunny_(new GameBunny(container, GameBunnyLook{}, this)),
      glide_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("runningBunny"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  glide_->setEasingCurve(QEasingCurve::OutCubic);
  connect(glide_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { move(value.toPoint()); });
  // Taken before the first rebuild(), which reads the lane and the live flag from it.
  snapshot_ = _snapshot();
  connect(&session_, &Notifier::changed, this, [this] { _onTick(); });
  container_.listen(companionCoatProvider, this, [this](QRgb) { rebuild(false); });
  rebuild(false);
}

_RunningBunny::Snapshot _RunningBunny::_snapshot() const {
  const LaneFallerEngine& engine = session_.engine();
  // The reaction count shows up a reaction that repeats the previous one, which comparing the
  // reactions themselves would miss.
  return Snapshot{engine.playerLane, engine.reactionCount(), !engine.paused && !engine.over};
}

void _RunningBunny::_onTick() {
  const Snapshot next = _snapshot();
  if (next == snapshot_) return;
  const bool laneChanged = next.playerLane != snapshot_.playerLane;
  snapshot_ = next;
  rebuild(laneChanged);
}

QPoint _RunningBunny::restingPos() const {
  // Centres the bunny in its lane: lane 2 with height 80 and size 60 gives 160 + 40 - 30 = 170.
  const double top = snapshot_.playerLane * laneHeight_ + laneHeight_ / 2 - size_ / 2;
  return QPoint(static_cast<int>(left_), static_cast<int>(top));
}

void _RunningBunny::place(double laneHeight, double size, double left) {
  laneHeight_ = laneHeight;
  size_ = size;
  left_ = left;
  // A glide still running would head for a place worked out from the old measures, and rebuild()
  // does not move the widget while one runs.
  glide_->stop();
  rebuild(false);
}

void _RunningBunny::rebuild(bool animateLane) {
  ++rebuilds_;
  const LaneFallerEngine& engine = session_.engine();
  GameBunnyLook look;
  look.size = size_;
  look.reaction = engine.lastReaction();
  look.reactionCount = snapshot_.reactionCount;
  look.running = snapshot_.live;
  look.coat = companionCoatFor(container_.read(companionCoatProvider),
                               GameCoat::tintFor(engine.score));
  bunny_->setLook(look);
  const int side = static_cast<int>(size_);
  resize(side, side);
  bunny_->setGeometry(0, 0, side, side);

  const QPoint target = restingPos();
  const bool motion = container_.read(motionEnabledProvider);
  if (animateLane && motion && isVisible()) {
    glide_->stop();
    glide_->setDuration(game_style::kLaneMoveMs);
    // Starting from the current position lets a second lane change during a glide carry on without
    // a jump.
    glide_->setStartValue(pos());
    glide_->setEndValue(target);
    glide_->start();
  } else if (glide_->state() != QAbstractAnimation::Running) {
    // Skipped during a glide, so a reaction or new coat arriving midway does not cut the movement
    // short.
    move(target);
  }
}

}  // namespace nolvex

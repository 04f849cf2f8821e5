/*
 * Connects a game session to the screen: the loop advances the session, keys and the board steer
 * it, and its change signal brings the view up to date. The session is shared through the
 * container and holds the game state; the view keeps just a small snapshot that tells it when the
 * covers over the board must be replaced. No layout is used, so the view sizes the board and the
 * covers itself.
 */
#include "widgets/common/FocusRing.h"
#include "widgets/game/DodgeGameView.h"

#include <QKeyEvent>
#include <QTimer>

#include "core/cells/Container.h"
#include "state/game/GameCells.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/game/GameCovers.h"
#include "widgets/game/GameLoop.h"
#include "widgets/game/LaneBoard.h"

namespace nolvex {

DodgeGameView::DodgeGameView(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), session_(gameSessionOf(container)) {
  setObjectName(QStringLiteral("dodgeGameView"));
  setAccessibleName(QStringLiteral("Dodge Work"));
  // The game takes the keys for the whole pane; it is no control to ring.
  FocusRing::exclude(*this);
  setFocusPolicy(Qt::StrongFocus);
  // The board reports up or down while the session moves left or right: up is left and down is
  // right, as with the arrow keys below.
  board_ = new LaneBoard(container, session_,
                         [this](bool up) { up ? session_.moveLeft() : session_.moveRight(); },
                         this);
  loop_ = new GameLoop(container, this, [this](double dt) { session_.tick(dt); });
  // A change that leaves the snapshot equal, such as plain movement, keeps the present covers.
  connect(&session_, &Notifier::changed, this, [this] {
    if (shownNow() != shown_) rebuildCovers();
  });
  rebuildCovers();
}

DodgeGameView::Shown DodgeGameView::shownNow() const {
  const LaneFallerEngine& engine = session_.engine();
  return Shown{engine.paused, engine.over, session_.newBest()};
}

void DodgeGameView::rebuildCovers() {
  ++rebuilds_;
  shown_ = shownNow();
  // The restart button sits on the banner being replaced and its handler may still be running, so
  // the old cover is retired rather than deleted on the spot.
  if (paused_) retireWidget(paused_);
  if (over_) retireWidget(over_);
  paused_ = nullptr;
  over_ = nullptr;
  // A finished game hides the pause banner, so at most one cover exists.
  if (shown_.paused && !shown_.over) paused_ = new PausedBanner(this);
  if (shown_.over) {
    over_ = new GameOverBanner(container_, session_.engine().score, shown_.newBest,
                               [this] { session_.restart(); }, this);
  }
  // A cover made after the view is on screen gets no resize event from it and starts hidden, so it
  // is sized, shown and raised above the board here.
  for (QWidget* cover : {static_cast<QWidget*>(paused_), static_cast<QWidget*>(over_)}) {
    if (!cover) continue;
    cover->setGeometry(rect());
    cover->show();
    cover->raise();
  }
}

void DodgeGameView::resizeEvent(QResizeEvent*) {
  board_->setGeometry(rect());
  if (paused_) paused_->setGeometry(rect());
  if (over_) over_->setGeometry(rect());
}

void DodgeGameView::showEvent(QShowEvent*) {
  // Focus is taken once the show event has been handled. The timer is bound to the view and does
  // nothing if the view is destroyed first.
  QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

void DodgeGameView::keyPressEvent(QKeyEvent* event) {
  // Only a key going down acts: a held key's repeats are taken and do nothing.
  const bool repeat = event->isAutoRepeat();
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_W:
      if (!repeat) session_.moveLeft();
      return;
    case Qt::Key_Down:
    case Qt::Key_S:
      if (!repeat) session_.moveRight();
      return;
    case Qt::Key_Space:
      if (!repeat) session_.togglePause();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // While a game is running, Enter is passed on to the base class; it restarts only a finished
      // game.
      if (!session_.engine().over) break;
      if (!repeat) session_.restart();
      return;
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace nolvex

/*
 * Paints a rounded gradient card and keeps exactly one content widget on it, picked from the
 * active game: the chooser when there is none, otherwise that game's scoreboard. A change of the
 * active game runs showContent, which retires the old content and builds the new one. The
 * constructor calls it once as well, so content is there from the start.
 */
#include "widgets/game/GameHubOverlay.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "core/cells/Container.h"
#include "state/game/GameCells.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/game/GameHubParts.h"
#include "widgets/game/GameStyle.h"

namespace nolvex {

GameHubOverlay::GameHubOverlay(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("gameHubOverlay"));
  container_.listen(activeGameProvider, this, [this](const auto&) { showContent(); });
  showContent();
}

void GameHubOverlay::showContent() {
  const std::optional<GameKind> active = container_.read(activeGameProvider);
  // The change can come from a click inside the old content, so that widget goes to retireWidget
  // and is not deleted on the spot.
  if (content_) retireWidget(content_);
  if (!active) {
    content_ = new TitleCard(container_, this);
  } else if (*active == GameKind::pop) {
    content_ = new PopHud(container_, this);
  } else {
    content_ = new CompactHud(container_, *active, this);
  }
  content_->setGeometry(rect());
  // A child added to a parent that is already visible stays hidden until it is shown.
  content_->show();
}

void GameHubOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()), game_style::kHubRadius, game_style::kHubRadius);
  QLinearGradient fill(0, 0, 0, height());
  fill.setColorAt(0, QColor::fromRgba(game_style::kHubTop));
  fill.setColorAt(1, QColor::fromRgba(game_style::kHubBottom));
  painter.fillPath(card, fill);
}

void GameHubOverlay::resizeEvent(QResizeEvent*) {
  // The contents draw nothing of their own behind them, so the rounded card shows at the corners.
  if (content_) content_->setGeometry(rect());
}

}  // namespace nolvex

/*
 * Paints the shade behind a running game and creates the one board that fills it, chosen by kind
 * at construction and kept for the widget's lifetime.
 */
#include "widgets/game/GameCanvas.h"

#include <QPainter>

#include "widgets/game/DodgeGameView.h"
#include "widgets/game/GameStyle.h"
#include "widgets/game/PopGameView.h"

namespace nolvex {

GameCanvas::GameCanvas(Container& container, GameKind kind, QWidget* parent)
    : QWidget(parent), kind_(kind) {
  setObjectName(QStringLiteral("gameCanvas"));
  board_ = kind == GameKind::pop ? static_cast<QWidget*>(new PopGameView(container, nullptr, this))
                                 : new DodgeGameView(container, this);
  // Focus given to the canvas goes on to the board, which handles the keys.
  setFocusProxy(board_);
}

void GameCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, game_style::kCanvasShade));
}

void GameCanvas::resizeEvent(QResizeEvent*) {
  board_->setGeometry(rect());
}

}  // namespace nolvex

/*
 * Builds the two covers laid over a game board, each a dark fill painted first with a centred
 * column of labels on top. The paused cover is fixed once built. The game-over cover fixes its
 * score and new-best flag at construction, but follows the stored high scores through a listener,
 * so its best line can change while it is open. Its button only calls the restart function it was
 * given; taking the cover away is left to the owner.
 */
#include "widgets/game/GameCovers.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "state/game/GameCells.h"
#include "theme/ColorMath.h"
#include "widgets/game/GameStyle.h"

namespace nolvex {

namespace {

QLabel* coverLabel(const QString& text, const QString& name, const QString& style) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(style);
  return label;
}

}  // namespace

PausedBanner::PausedBanner(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pausedBanner"));
  // The attribute holds for the child labels too, so a click on the text also reaches what lies
  // below.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* column = new QVBoxLayout(this);
  column->addStretch();
  column->addWidget(coverLabel(QStringLiteral("Paused"), QStringLiteral("pausedTitle"),
                               QStringLiteral("color: white; font-size: 26px; font-weight: 700;")));
  column->addWidget(coverLabel(QStringLiteral("Space to resume"), QStringLiteral("pausedHint"),
                               QStringLiteral("color: rgba(255,255,255,0.7); font-size: 13px;")));
  column->addStretch();
}

void PausedBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, game_style::kPausedShade));
}

GameOverBanner::GameOverBanner(Container& container, int score, bool newBest,
                               std::function<void()> restart, QWidget* parent)
    : QWidget(parent), container_(container), newBest_(newBest) {
  setObjectName(QStringLiteral("gameOverBanner"));
  auto* column = new QVBoxLayout(this);
  column->setSpacing(6);
  column->addStretch();
  column->addWidget(coverLabel(QStringLiteral("Out of hearts"), QStringLiteral("overTitle"),
                               QStringLiteral("color: white; font-size: 22px; font-weight: 700;")));
  column->addWidget(coverLabel(QString::number(score), QStringLiteral("overScore"),
                               QStringLiteral("color: white; font-size: 44px; font-weight: 800;")));
  column->addWidget(
      coverLabel(QStringLiteral("SCORE"), QStringLiteral("overScoreLabel"),
                 QStringLiteral("color: rgba(255,255,255,0.6); font-size: 11px; "
                                "letter-spacing: 3px;")));
  // Created empty, since showBest sets its text, style and visibility together; it has to exist
  // before the listener and the first showBest call below.
  best_ = coverLabel(QString(), QStringLiteral("overBest"), QString());
  column->addWidget(best_, 0, Qt::AlignHCenter);
  playAgain_ = new QPushButton(QStringLiteral("Play again"));
  playAgain_->setObjectName(QStringLiteral("playAgain"));
  playAgain_->setCursor(Qt::PointingHandCursor);
  // The button can be reached with Tab, but a click on it does not move the keyboard focus there.
  playAgain_->setFocusPolicy(Qt::TabFocus);
  playAgain_->setStyleSheet(
      QStringLiteral("QPushButton { background: white; color: #14121C; border: none; "
                     "border-radius: 10px; padding: 8px 22px; font-weight: 700; }"));
  connect(playAgain_, &QPushButton::clicked, this, [restart = std::move(restart)] { restart(); });
  column->addSpacing(6);
  column->addWidget(playAgain_, 0, Qt::AlignHCenter);
  column->addStretch();
  container_.listen(gameHighScoresProvider, this, [this](const auto&) { showBest(); });
  showBest();
}

// A new best wins over the stored score, so the line does not depend on whether the store already
// holds this run. Otherwise a stored 120 gives "Best 120", and a game with no entry gives an empty
// string, which showBest takes as the sign to hide the label.
QString GameOverBanner::bestText() const {
  if (newBest_) return QStringLiteral("NEW BEST");
  const GameHighScores& scores = container_.read(gameHighScoresProvider);
  const auto found = scores.find(gameKeyOf(GameKind::dodge));
  if (found == scores.end()) return QString();
  return QStringLiteral("Best ") + QString::number(found->second);
}

void GameOverBanner::showBest() {
  const QString text = bestText();
  best_->setText(text);
  best_->setVisible(!text.isEmpty());
  // The gold badge and the plain line share one label, so the style is set again with each text.
  best_->setStyleSheet(
      newBest_ ? QStringLiteral("color: #14121C; background: %1; border-radius: 8px; "
                                "padding: 3px 10px; font-size: 12px; font-weight: 800;")
                     .arg(styleSheetColor(game_style::kGold))
               : QStringLiteral("color: rgba(255,255,255,0.7); font-size: 13px;"));
}

void GameOverBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, game_style::kOverShade));
}

// QWidget ignores mouse presses by default and Qt then offers them to the parent. Accepting them
// here keeps a click on the cover from also counting as a tap on the board under it.
void GameOverBanner::mousePressEvent(QMouseEvent* event) {
  event->accept();
}

void GameOverBanner::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
}

}  // namespace nolvex

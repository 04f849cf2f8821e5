/*
 * Builds what the game hub shows: a chooser with one card per game, and a scoreboard for each of
 * the two games. Cards and close buttons only call the hub actions, and the hub swaps its content
 * when the active game changes. The scoreboards read their game's state from the container, listen
 * for changes and compare them with the values last shown, so that labels are touched only when
 * something visible differs. High scores are not part of that comparison, so a change to them
 * forces a refresh, or a rebuild of the cards in the chooser.
 */
#include "widgets/game/GameHubParts.h"

#include <QEnterEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "state/ambience/BunnyCoatCells.h"
#include "state/game/GameCells.h"
#include "state/game/GameHubActions.h"
#include "theme/BundledFonts.h"
#include "theme/ColorMath.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/common/TabularFigures.h"
#include "widgets/companion/CompanionView.h"
#include "widgets/game/GameStyle.h"
#include "widgets/game/HeartsDisplay.h"

namespace nolvex {

namespace {

namespace gs = game_style;

// The fixed look of one game's card. The accent colours the icon, the badge, the border and the
// glow, while from and to are the ends of the background gradient. The hint is shown only as long
// as the game has no best score.
struct GameCardLook {
  QRgb accent;
  QRgb from;
  QRgb to;
  const char* icon;
  const char* description;
  const char* hint;
  bool asmr;
};

// The looks are static, so the returned reference stays valid for the whole run of the program. A
// kind other than pop gets the dodge look.
const GameCardLook& gameCardLookOf(GameKind kind) {
  static const GameCardLook kPop{gs::kPopAccent,
                                 0xFF2A2F55,
                                 0xFF3A2650,
                                 "bubble_chart",
                                 "Pop soap bubbles. Nothing to lose, just the sound.",
                                 "click, drag or space to pop",
                                 true};
  static const GameCardLook kDodge{gs::kDodgeAccent,
                                   0xFF3A2420,
                                   0xFF2A1A22,
                                   "bolt",
                                   "Blocks come at you. Three hearts. Keep moving.",
                                   "↑ ↓ to move · space to pause",
                                   false};
  return kind == GameKind::pop ? kPop : kDodge;
}

QLabel* hubLabel(const QString& text, const QString& style, QWidget* parent = nullptr) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setStyleSheet(style);
  return label;
}

// The icon is given as a word such as "bolt" and set in the icon font, the same way as the texts
// of the close and pause buttons.
QLabel* hubIcon(const char* glyph, QRgb colour, int size) {
  return hubLabel(QString::fromLatin1(glyph),
                  QStringLiteral("font-family: '%1'; font-size: %2px; color: %3;")
                      .arg(kIconFontFamily)
                      .arg(size)
                      .arg(styleSheetColor(colour)));
}

// An empty result means that no score is stored, which differs from a stored 0: the card then
// shows its hint and not "Best 0".
std::optional<std::int64_t> hubBestOf(Container& container, GameKind kind) {
  const GameHighScores& scores = container.read(gameHighScoresProvider);
  const auto found = scores.find(gameKeyOf(kind));
  if (found == scores.end()) return std::nullopt;
  return found->second;
}

// The strip at the top of a scoreboard: an optional icon, the title and the close button, with a
// faint line under it.
QWidget* hubHeader(Container& container, const QString& title, const char* icon) {
  // Made without a parent; it gets one when the caller adds it to a layout.
  auto* header = new QWidget;
  header->setObjectName(QStringLiteral("hubHeader"));
  header->setFixedHeight(static_cast<int>(gs::kHudHeaderHeight));
  // The id selector keeps the line on the strip itself. A bare border rule would pass down to the
  // title and the button as well.
  header->setStyleSheet(
      QStringLiteral("#hubHeader { border-bottom: 1px solid rgba(255,255,255,0.08); }"));
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(12, 0, 6, 0);
  row->setSpacing(8);
  if (icon) row->addWidget(hubIcon(icon, gs::kPopAccent, 18));
  auto* name = hubLabel(title, QStringLiteral("color: white; font-size: 14px; font-weight: 700;"));
  name->setObjectName(QStringLiteral("hubTitle"));
  // The stretch gives the title all the spare width, which pushes the close button to the right
  // edge.
  row->addWidget(name, 1);
  row->addWidget(new _CloseButton(container));
  return header;
}

TabularLabel* hubScore() {
  auto* score = new TabularLabel;
  score->setObjectName(QStringLiteral("hubScore"));
  QFont font = score->font();
  font.setPixelSize(gs::kHudScoreSize);
  font.setWeight(QFont::Bold);
  score->setLabelFont(font);
  score->setColor(Qt::white);
  return score;
}

}  // namespace

_CloseButton::_CloseButton(Container& container, QWidget* parent) : QToolButton(parent) {
  setObjectName(QStringLiteral("hubClose"));
  setText(QStringLiteral("close"));
  setToolTip(QStringLiteral("Close"));
  setCursor(Qt::PointingHandCursor);
  setAutoRaise(true);
  // Without focus of its own, a click on the button does not take the keyboard away from the
  // widget that has it.
  setFocusPolicy(Qt::NoFocus);
  setStyleSheet(QStringLiteral("QToolButton { font-family: '%1'; font-size: 18px; "
                               "color: rgba(255,255,255,0.7); border: none; padding: 4px; }")
                    .arg(kIconFontFamily));
  // The container is captured by reference, so it has to outlive the button.
  connect(this, &QToolButton::clicked, this, [&container] { _closeGames(container); });
}

// A card fixes its footer and its motion setting at construction, which is why the chooser
// replaces cards when scores change. After that only the highlight changes, a number from 0 to 1
// that drives the glow and the border.
_GameCard::_GameCard(GameKind game, bool takesFocus, std::optional<std::int64_t> best,
                     std::function<void()> play, bool motion, QWidget* parent)
    : QWidget(parent), game_(game), play_(std::move(play)), motion_(motion) {
  const GameCardLook& look = gameCardLookOf(game);
  setObjectName(game == GameKind::pop ? QStringLiteral("popCard") : QStringLiteral("dodgeCard"));
  setFixedWidth(static_cast<int>(gs::kGameCardWidth));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 14, 14, 12);
  column->setSpacing(6);
  column->addWidget(hubIcon(look.icon, look.accent, 26));
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(6);
  titleRow->addWidget(hubLabel(gameTitleOf(game),
                               QStringLiteral("color: white; font-size: 15px; font-weight: 700;")));
  if (look.asmr) {
    QColor faint = QColor::fromRgba(look.accent);
    faint.setAlphaF(0.16f);
    auto* badge = hubLabel(
        QStringLiteral("ASMR"),
        QStringLiteral("color: %1; background: rgba(%2,%3,%4,0.16); border-radius: 6px; "
                       "padding: 1px 6px; font-size: 10px; font-weight: 800;")
            .arg(styleSheetColor(look.accent))
            .arg(faint.red())
            .arg(faint.green())
            .arg(faint.blue()));
    badge->setObjectName(QStringLiteral("asmrBadge"));
    titleRow->addWidget(badge);
  }
  titleRow->addStretch();
  column->addLayout(titleRow);
  auto* description = hubLabel(QString::fromUtf8(look.description),
                               QStringLiteral("color: rgba(255,255,255,0.72); font-size: 12px;"));
  description->setWordWrap(true);
  column->addWidget(description);
  column->addStretch();
  // Text and colour are chosen by the same test: a best of 42 gives a gold "Best 42", no best
  // gives the faint hint on how to play.
  footer_ = hubLabel(best ? QStringLiteral("Best ") + QString::number(*best)
                          : QString::fromUtf8(look.hint),
                     best ? QStringLiteral("color: %1; font-size: 11px; font-weight: 700;")
                                .arg(styleSheetColor(gs::kGold))
                          : QStringLiteral("color: rgba(255,255,255,0.4); font-size: 11px;"));
  footer_->setObjectName(QStringLiteral("cardFooter"));
  footer_->setWordWrap(true);
  column->addWidget(footer_);

  // With no offset the shadow spreads evenly around the card and reads as a glow. It starts
  // transparent, matching a highlight of 0.
  glow_ = new QGraphicsDropShadowEffect(this);
  glow_->setOffset(0, 0);
  glow_->setBlurRadius(gs::kGameCardGlowBlur);
  glow_->setColor(Qt::transparent);
  setGraphicsEffect(glow_);
  fade_ = new QVariantAnimation(this);
  fade_->setDuration(gs::kCardHighlightMs);
  // Each step of the fade sets the glow and repaints the border from the same number. At a
  // highlight of 0.5 the glow has an alpha of 0.125 and the border 0.25 + 0.225 = 0.475.
  connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    highlight_ = value.toDouble();
    QColor shade = QColor::fromRgba(gameCardLookOf(game_).accent);
    shade.setAlphaF(static_cast<float>(0.25 * highlight_));
    glow_->setColor(shade);
    update();
  });
  if (takesFocus) {
    // Focus is asked for once control is back in the event loop, because the card is not shown yet
    // while its constructor runs. With the card as context, the call is dropped if the card is
    // destroyed first.
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
  }
}

QString _GameCard::footerText() const {
  return footer_->text();
}

// The card is lit while the pointer is over it or it has the focus, so losing one of the two does
// not dim it while the other holds.
void _GameCard::follow() {
  const double target = hovered_ || hasFocus() ? 1.0 : 0.0;
  fade_->stop();
  // With motion off no animation is started, so the highlight, the glow and the repaint that its
  // steps would bring are done here directly.
  if (!motion_) {
    fade_->setStartValue(target);
    fade_->setEndValue(target);
    highlight_ = target;
    QColor shade = QColor::fromRgba(gameCardLookOf(game_).accent);
    shade.setAlphaF(static_cast<float>(0.25 * target));
    glow_->setColor(shade);
    update();
    return;
  }
  // Starting from the present highlight keeps a reversal smooth: if the pointer leaves at 0.4, the
  // card fades from 0.4 to 0 without first jumping to 1.
  fade_->setStartValue(highlight_);
  fade_->setEndValue(target);
  fade_->start();
}

void _GameCard::paintEvent(QPaintEvent*) {
  const GameCardLook& look = gameCardLookOf(game_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  // A pen one pixel wide is centred on its path. The half-pixel inset puts the border on whole
  // pixels and keeps it inside the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(box, gs::kGameCardRadius, gs::kGameCardRadius);
  QLinearGradient fill(box.topLeft(), box.bottomRight());
  fill.setColorAt(0, QColor::fromRgba(look.from));
  fill.setColorAt(1, QColor::fromRgba(look.to));
  painter.fillPath(shape, fill);
  QColor border = QColor::fromRgba(look.accent);
  border.setAlphaF(static_cast<float>(0.25 + 0.45 * highlight_));
  painter.setPen(QPen(border, 1));
  painter.drawPath(shape);
}

void _GameCard::enterEvent(QEnterEvent*) {
  hovered_ = true;
  follow();
}

void _GameCard::leaveEvent(QEvent*) {
  hovered_ = false;
  follow();
}

void _GameCard::focusInEvent(QFocusEvent*) {
  follow();
}

void _GameCard::focusOutEvent(QFocusEvent*) {
  follow();
}

void _GameCard::mouseReleaseEvent(QMouseEvent*) {
  play_();
}

void _GameCard::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // Playing comes last, since starting the game can replace the chooser this card belongs to.
      play_();
      return;
    default:
      // The base class ignores keys it does not use, so Qt passes them on to the parent.
      QWidget::keyPressEvent(event);
  }
}

// The bunny, the title and the cards sit in a scroll area, so a low pane can still reach them all.
// The cards are placed by hand in layoutCards, because the row has to wrap.
_TitleCard::_TitleCard(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("titleCard"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                       "{ background: transparent; }"));
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(10);
  column->addStretch();
  CompanionViewConfig bunny;
  bunny.animation = QStringLiteral("happy");
  bunny.returnTo = QStringLiteral("idle");
  bunny.size = 52;
  bunny.coat = container.read(bunnyCoatProvider);
  bunny_ = new CompanionView(container, bunny);
  bunny_->setFixedSize(52, 52);
  column->addWidget(bunny_, 0, Qt::AlignHCenter);
  auto* title = hubLabel(QStringLiteral("Pick a game"),
                         QStringLiteral("color: white; font-size: 17px; font-weight: 700;"));
  title->setObjectName(QStringLiteral("pickAGame"));
  column->addWidget(title, 0, Qt::AlignHCenter);
  row_ = new QWidget;
  // The row gets its final width from the scroll area's own layout, which can come after this
  // widget's resizeEvent, so its resizes are watched directly.
  row_->installEventFilter(this);
  column->addWidget(row_);
  column->addStretch();
  scroll->setWidget(body);
  outer->addWidget(scroll);

  // The close button belongs to no layout: it floats above the scroll area and does not scroll
  // with the body. resizeEvent moves it to the top right corner.
  auto* close = new _CloseButton(container, this);
  close->move(0, 0);
  close->raise();

  container_.listen(gameHighScoresProvider, this, [this](const auto&) { rebuildCards(); });
  // Only the coat is replaced in a copy of the present config, so the clip and the size stay as
  // they are.
  container_.listen(bunnyCoatProvider, this, [this](QRgb coat) {
    CompanionViewConfig config = bunny_->config();
    config.coat = coat;
    bunny_->setConfig(config);
  });
  // Needs row_, the parent of the cards, to exist already.
  rebuildCards();
}

_GameCard* _TitleCard::cardOf(GameKind kind) const {
  // The indexes must match the order in which rebuildCards fills the array: pop first, dodge
  // second.
  return cards_[kind == GameKind::pop ? 0 : 1];
}

// Replaces both cards, since a card cannot change its footer once built. It ends with layoutCards,
// because new cards have no position or size yet.
void _TitleCard::rebuildCards() {
  const bool motion = container_.read(motionEnabledProvider);
  for (_GameCard*& card : cards_) {
    if (card) retireWidget(card);
    card = nullptr;
  }
  int index = 0;
  for (const GameKind kind : {GameKind::pop, GameKind::dodge}) {
    // The lambda takes the container through this local reference and not through the widget, so a
    // card's play function does not depend on the chooser.
    Container& container = container_;
    cards_[index] = new _GameCard(
        kind, kind == GameKind::pop, hubBestOf(container_, kind),
        [&container, kind] { playGame(container, kind); }, motion, row_);
    // On a rebuild the row may already be visible, and a card added then would stay hidden without
    // this.
    cards_[index]->show();
    ++index;
  }
  layoutCards();
}

void _TitleCard::resizeEvent(QResizeEvent*) {
  if (auto* close = findChild<_CloseButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    // Uses the size hint, as no layout sizes the button; it ends up 6 pixels from the top and
    // right edges.
    close->move(width() - close->sizeHint().width() - 6, 6);
    close->raise();
  }
  layoutCards();
}

bool _TitleCard::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed and still reaches the row. layoutCards reads the row's width and
  // sets its minimum height, so at an unchanged width another pass gives the same result.
  if (watched == row_ && event->type() == QEvent::Resize) layoutCards();
  return QWidget::eventFilter(watched, event);
}

// A centred row that wraps when the two cards do not fit side by side.
void _TitleCard::layoutCards() {
  const int cardWidth = static_cast<int>(gs::kGameCardWidth);
  const int gap = static_cast<int>(gs::kGameCardGap);
  int cardHeight = 0;
  for (_GameCard* card : cards_) {
    // Wrapped text makes a card's height depend on its width. A layout without such a dependency
    // returns -1, and then the size hint is used. Both cards take the height of the taller one.
    const int wrapped = card->layout()->heightForWidth(cardWidth);
    cardHeight = std::max(cardHeight, wrapped > 0 ? wrapped : card->sizeHint().height());
  }
  // A row narrower than one card counts as one card wide, which keeps the left offset from going
  // negative.
  const int available = std::max(row_->width(), cardWidth);
  const bool sideBySide = available >= 2 * cardWidth + gap;
  const int rowHeight = sideBySide ? cardHeight : 2 * cardHeight + gap;
  row_->setMinimumHeight(rowHeight);
  // For example, with cards 150 wide and a gap of 10, two fit from 310 on. A row of 350 leaves
  // (350 - 300 - 10) / 2 = 20 on the left, so the cards start at 20 and 180. A row of 300 stacks
  // them, both at x = 75.
  const int left = sideBySide ? (available - 2 * cardWidth - gap) / 2 : (available - cardWidth) / 2;
  for (int i = 0; i < 2; ++i) {
    const int x = sideBySide ? left + i * (cardWidth + gap) : left;
    const int y = sideBySide ? 0 : i * (cardHeight + gap);
    cards_[i]->setGeometry(x, y, cardWidth, cardHeight);
  }
}

// The scoreboard of the pop game: the count, a combo line that fades in and out, and a line with
// the records. All of its updates go through follow.
_PopHud::_PopHud(Container& container, QWidget* parent) : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("popHud"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 10);
  column->setSpacing(2);
  column->addWidget(hubHeader(container, gameTitleOf(GameKind::pop), "bubble_chart"));
  column->addStretch();
  score_ = hubScore();
  column->addWidget(score_, 0, Qt::AlignHCenter);
  column->addWidget(hubLabel(QStringLiteral("popped"),
                             QStringLiteral("color: rgba(255,255,255,0.6); font-size: 12px;")),
                    0, Qt::AlignHCenter);
  combo_ = hubLabel(QString(), QStringLiteral("color: %1; font-size: 13px; font-weight: 700;")
                                   .arg(styleSheetColor(gs::kPopAccent)));
  combo_->setObjectName(QStringLiteral("comboLine"));
  // The combo line is faded by opacity and not hidden, so it keeps its place in the column and the
  // lines around it do not jump.
  comboOpacity_ = new QGraphicsOpacityEffect(combo_);
  comboOpacity_->setOpacity(0);
  combo_->setGraphicsEffect(comboOpacity_);
  column->addWidget(combo_, 0, Qt::AlignHCenter);
  column->addStretch();
  best_ = hubLabel(QString(), QStringLiteral("color: rgba(255,255,255,0.55); font-size: 11px;"));
  best_->setObjectName(QStringLiteral("bestLine"));
  column->addWidget(best_, 0, Qt::AlignHCenter);
  comboFade_ = new QVariantAnimation(this);
  comboFade_->setDuration(gs::kComboFadeMs);
  connect(comboFade_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { comboOpacity_->setOpacity(value.toDouble()); });

  container_.listen(popGameProvider, this, [this](const auto&) { follow(); });
  container_.listen(gameHighScoresProvider, this, [this](const auto&) {
    // The best score is not among the values follow compares. Resetting the shown score to -1 gets
    // past its early return, so the records line is written again.
    shownScore_ = -1;
    follow();
  });
  follow();
}

QString _PopHud::scoreText() const {
  return score_->text();
}

QString _PopHud::bestLine() const {
  return best_->text();
}

// Leaves at once when score, combo and best combo are as last shown. Past that point, labels are
// rewritten and the combo fade starts only if its target changes.
void _PopHud::follow() {
  const PopGameState& state = container_.read(popGameProvider);
  if (state.score() == shownScore_ && state.combo() == shownCombo_ &&
      state.bestCombo() == shownBestCombo_) {
    return;
  }
  ++rebuilds_;
  shownScore_ = state.score();
  shownCombo_ = state.combo();
  shownBestCombo_ = state.bestCombo();
  score_->setText(QString::number(state.score()));
  // The text is left alone when the combo drops below 2. A run that ends at 5 therefore still
  // reads "×5 combo" while it fades out.
  if (state.combo() >= 2) {
    combo_->setText(QStringLiteral("×") + QString::number(state.combo()) +
                    QStringLiteral(" combo"));
  }
  const double target = state.combo() >= 2 ? 1.0 : 0.0;
  // Only crossing the limit of 2 starts a fade. Going from 2 to 3 changes the text and leaves a
  // running fade undisturbed.
  if (target != comboTarget_) {
    comboTarget_ = target;
    comboFade_->stop();
    if (container_.read(motionEnabledProvider)) {
      // Starts from the opacity reached so far, so a fade cut short turns round without a jump.
      comboFade_->setStartValue(comboOpacity_->opacity());
      comboFade_->setEndValue(target);
      comboFade_->start();
    } else {
      comboOpacity_->setOpacity(target);
    }
  }
  // Parts without a value are left out, so the separator appears only between two of them: a best
  // of 40 and a longest run of 6 give both, and with neither the line is empty.
  QStringList parts;
  if (const auto best = hubBestOf(container_, GameKind::pop)) {
    parts << QStringLiteral("best ") + QString::number(*best);
  }
  if (state.bestCombo() > 1) {
    parts << QStringLiteral("longest run ×") + QString::number(state.bestCombo());
  }
  best_->setText(parts.join(QStringLiteral("  ·  ")));
}

// The scoreboard of a game played with hearts: hearts, score, best and a pause button. The button
// only toggles the session; its icon changes when the session's listener calls follow.
_CompactHud::_CompactHud(Container& container, GameKind kind, QWidget* parent)
    : QWidget(parent), container_(container), kind_(kind) {
  setObjectName(QStringLiteral("compactHud"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 10);
  column->setSpacing(4);
  column->addWidget(hubHeader(container, gameTitleOf(kind), nullptr));
  column->addStretch();
  hearts_ = new HeartsDisplay(gameSessionOf(container).engine().hearts, gs::kHudHeartSize);
  column->addWidget(hearts_, 0, Qt::AlignHCenter);
  score_ = hubScore();
  column->addWidget(score_, 0, Qt::AlignHCenter);
  best_ = hubLabel(QString(), QStringLiteral("color: rgba(255,255,255,0.55); font-size: 11px;"));
  best_->setObjectName(QStringLiteral("bestLine"));
  column->addWidget(best_, 0, Qt::AlignHCenter);
  pause_ = new QToolButton;
  pause_->setObjectName(QStringLiteral("pauseButton"));
  pause_->setCursor(Qt::PointingHandCursor);
  // Clicking pause must not take the focus from the board, where the keys are handled.
  pause_->setFocusPolicy(Qt::NoFocus);
  pause_->setStyleSheet(
      QStringLiteral("QToolButton { font-family: '%1'; font-size: 20px; color: white; "
                     "background: rgba(255,255,255,0.12); border: none; border-radius: 18px; "
                     "min-width: 36px; min-height: 36px; }"
                     "QToolButton:disabled { color: rgba(255,255,255,0.3); "
                     "background: rgba(255,255,255,0.05); }")
          .arg(kIconFontFamily));
  connect(pause_, &QToolButton::clicked, this,
          [this] { gameSessionOf(container_).togglePause(); });
  column->addSpacing(4);
  column->addWidget(pause_, 0, Qt::AlignHCenter);
  column->addStretch();

  // Session changes go through the comparison in follow, so those that leave the shown values
  // alone cost no label updates. High scores lie outside it and force the refresh.
  container_.listen(dodgeSessionProvider, this, [this](const auto&) { follow(false); });
  container_.listen(gameHighScoresProvider, this, [this](const auto&) { follow(true); });
  // Forced because the first values could equal those of a fresh Shown, which would leave the
  // labels empty.
  follow(true);
}

// Takes just the engine values this scoreboard displays. Hearts are compared by their halves, so
// losing half a heart counts as a change.
_CompactHud::Shown _CompactHud::shownNow() const {
  const LaneFallerEngine& engine = gameSessionOf(container_).engine();
  return Shown{engine.score, engine.hearts.halves, engine.paused, engine.over};
}

QString _CompactHud::scoreText() const {
  return score_->text();
}

QString _CompactHud::bestLine() const {
  return best_->text();
}

void _CompactHud::follow(bool force) {
  const Shown next = shownNow();
  if (!force && next == shown_) return;
  ++rebuilds_;
  shown_ = next;
  hearts_->setHearts(gameSessionOf(container_).engine().hearts);
  score_->setText(QString::number(next.score));
  const auto best = hubBestOf(container_, kind_);
  best_->setText(best ? QStringLiteral("best ") + QString::number(*best) : QString());
  // Hidden when no score is stored, so that the empty line takes no room in the column.
  best_->setVisible(best.has_value());
  // The icon and the tooltip name what a click will do, not the present state: a paused game shows
  // the play arrow and "Resume".
  pause_->setText(next.paused ? QStringLiteral("play_arrow") : QStringLiteral("pause"));
  pause_->setToolTip(next.paused ? QStringLiteral("Resume") : QStringLiteral("Pause"));
  // Once the run is over there is nothing left to pause, so the button is disabled until a new run
  // clears the flag.
  pause_->setEnabled(!next.over);
}

}  // namespace nolvex

/*
 * Feeds outside events into a state object and shows the result through a sprite, a painted shadow
 * and a speech bubble. Frame ticks, tap and hold notices, finished tasks, resizes and coat changes
 * each end in sync(), which reads the state and passes it to the two child widgets. Except for
 * resizes and coat changes, those events do nothing while the widget is hidden. The state needs an
 * area, set by resizeEvent(), before taps and holds count or anything is drawn.
 */
#include "widgets/hero/HeroBunny.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QResizeEvent>

#include "core/Clock.h"
#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "state/ambience/AsmrTouchSignals.h"
#include "state/ambience/BunnyCoatCells.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/sound/AsmrSfxPool.h"
#include "theme/ThemeCells.h"
#include "widgets/common/AccessibleDecoration.h"
#include "widgets/common/DeferredView.h"
#include "widgets/common/TickersEnabled.h"
#include "widgets/companion/CompanionView.h"
#include "widgets/hero/BunnyCoatDialog.h"
#include "widgets/hero/HeroBunnyBubble.h"
#include "widgets/hero/HeroBunnyStyle.h"

namespace nolvex {

namespace {

HeroBunnyState::Random platformDraws() {
  return [] { return QRandomGenerator::global()->generateDouble(); };
}

}  // namespace

HeroBunny::HeroBunny(Container& container, bool animate, QWidget* parent,
                     HeroBunnyState::Random random)
    : QWidget(parent),
      container_(container),
      animate_(animate),
      state_(random ? std::move(random) : platformDraws()) {
  setObjectName(QStringLiteral("HeroBunny"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  markAsDecoration(*this);
  CompanionViewConfig config;
  config.coat = container_.read(bunnyCoatProvider);
  sprite_ = new CompanionView(container_, config, this);
  sprite_->setAttribute(Qt::WA_TransparentForMouseEvents);
  bubble_ = new HeroBunnyBubble(container_, this);
  // The new value is ignored here because sync() reads the coat from the container itself.
  container_.listen(bunnyCoatProvider, this, [this](const auto&) { sync(); });

  ticks_ = container_.read(frameTickerProvider)
               ->subscribe([this](const FrameTick&) { tick(); },
                           {.capFps = HeroBunnyStyle::kTickFps}, this);
  tickers_ = new TickersEnabled(container_, this, [this](bool) { followTicker(); });
  connect(&asmrTaps(), &AsmrPointNotifier::published, this, &HeroBunny::onTap);
  connect(&asmrHolds(), &AsmrPointNotifier::published, this, &HeroBunny::onHold);
  if (const auto& effects = container_.read(asmrSfxPoolProvider)) {
    connect(effects.get(), &AsmrSfxPool::taskDoneChanged, this, [this] { onTaskDone(); });
  }
  // Runs only once both the subscription and tickers_ exist, since followTicker() uses both.
  followTicker();
  sync();
}

HeroBunny::~HeroBunny() = default;

void HeroBunny::setAnimate(bool animate) {
  animate_ = animate;
  followTicker();
}

void HeroBunny::followTicker() {
  if (animate_ && tickers_->enabled()) {
    ticks_.start();
  } else {
    ticks_.stop();
  }
}

HeroBunnyFacts HeroBunny::facts() const {
  const QDateTime now = container_.read(clockProvider)->now();
  const CompanionSettings& settings = container_.read(companionSettingsProvider);
  return {.weekday = now.date().dayOfWeek(),
          .hour = now.time().hour(),
          .themeId = container_.read(activeThemePackProvider).id,
          .edge = settings.edge,
          .chattiness = settings.bunnyChat};
}

void HeroBunny::tick() {
  if (!isVisible()) return;
  state_.tick(facts());
  sync();
}

// Global points are mapped into this widget, so they mean something to the state only once it has
// an area.
bool HeroBunny::canReact() const {
  return isVisible() && state_.hasArea();
}

void HeroBunny::onTap(QPoint global) {
  if (!canReact()) return;
  state_.tap(mapFromGlobal(QPointF(global)), facts());
  sync();
}

void HeroBunny::onHold(QPoint global) {
  if (!canReact()) return;
  const bool held = state_.hold(mapFromGlobal(QPointF(global)), facts());
  // Runs whether or not the hold was accepted, so the view follows whatever the state did with the
  // press.
  sync();
  if (!held) return;
  openDeferred(container_, this, kBunnyCoatDialogPart, [this] {
    // Checked again because the opening is deferred and the bunny may have been hidden since the
    // press.
    if (isVisible()) showBunnyCoatDialog(container_, this);
  });
}

void HeroBunny::onTaskDone() {
  if (!isVisible()) return;
  state_.taskDone(facts());
  sync();
}

void HeroBunny::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  state_.setArea(QSizeF(event->size()));
  sync();
}

void HeroBunny::sync() {
  const bool drawn = state_.hasArea();
  sprite_->setVisible(drawn);
  const QRectF shadow = state_.shadowRect();
  // Both the old and the new place are repainted, each a pixel wider for antialiased edges. This
  // comes before the early return below, so a shadow that goes away is still cleared.
  if (shadow != paintedShadow_) {
    update(paintedShadow_.toAlignedRect().adjusted(-1, -1, 1, 1));
    update(shadow.toAlignedRect().adjusted(-1, -1, 1, 1));
    paintedShadow_ = shadow;
  }
  if (!drawn) return;
  CompanionViewConfig config;
  config.animation = state_.animation();
  config.returnTo = state_.followUp();
  config.size = state_.size();
  config.coat = container_.read(bunnyCoatProvider);
  config.replay = state_.replay();
  config.mirror = state_.direction() < 0;
  sprite_->setConfig(config);
  const QRectF sprite = state_.spriteRect();
  // The sprite stands on whole pixels, so x = 10.6 becomes 11, while the shadow keeps its
  // fractions.
  sprite_->move(qRound(sprite.x()), qRound(sprite.y()));

  const auto& speech = state_.speech();
  const std::optional<double> until = speech ? std::optional<double>(speech->until) : std::nullopt;
  // The end time tells one speech from the next, so the same words spoken again with a later end
  // are said again; the text check catches new words with an unchanged end.
  if (until != shownSpeechUntil_ || (speech && speech->text != bubble_->text())) {
    shownSpeechUntil_ = until;
    bubble_->say(speech ? std::optional<QString>(speech->text) : std::nullopt,
                 speech ? speech->emoji : std::nullopt);
  }
  // Placed on every sync, with or without speech, so that a bubble still fading out moves along
  // with the bunny.
  bubble_->placeBox(state_.bubbleLeft(), state_.bubbleBottom());
}

void HeroBunny::paintEvent(QPaintEvent*) {
  if (!state_.hasArea()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(HeroBunnyStyle::kShadowColour));
  const QRectF shadow = state_.shadowRect();
  // A corner radius of half the height gives the shadow fully round ends.
  painter.drawRoundedRect(shadow, shadow.height() / 2, shadow.height() / 2);
}

}  // namespace nolvex

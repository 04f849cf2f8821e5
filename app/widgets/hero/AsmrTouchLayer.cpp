/*
 * Runs a small simulation on its own clock: taps and timed events add effects and bubbles, and
 * each tick moves, ages and removes them before asking for a repaint. Taps reach tapAt through the
 * shared asmrTaps notifier, while autoEvent and driftBubbles make things unprompted. The clock
 * advances only in tick, so it stands still while the ticker is stopped, and all birth and due
 * times are measured on it. wake starts the ticker; tick stops it once the layer is disabled and
 * the last effect has ended.
 */
#include "widgets/hero/AsmrTouchLayer.h"

#include <QLineF>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "state/ambience/AsmrTouchSignals.h"
#include "state/sound/AsmrSfx.h"
#include "widgets/common/TickersEnabled.h"
#include "widgets/common/draw/PainterCanvas.h"
#include "widgets/hero/TouchPainter.h"

namespace nolvex {

namespace {

constexpr int kTouchFps = 30;
constexpr int kTouchSeedRange = 1048576;
constexpr double kBubbleReach = 10;
constexpr double kRingsBelow = 0.75;
constexpr double kRainTapWindow = 2.5;
constexpr int kRainTapsForThunder = 3;
constexpr double kThunderRest = 6;
constexpr size_t kDriftBubbleLimit = 6;

struct AutoTiming {
  double base;
  double spread;
};

// The wait until the next automatic event is base plus up to spread, so rain waits from 0.35 to
// just under 1.05. Bubbles are timed in driftBubbles instead.
AutoTiming autoTimingOf(AsmrTouch kind) {
  switch (kind) {
    case AsmrTouch::rain:
      return {0.35, 0.7};
    case AsmrTouch::fire:
      return {0.8, 1.4};
    case AsmrTouch::snow:
      return {1.0, 1.6};
    case AsmrTouch::bubble:
    case AsmrTouch::sparkle:
      break;
  }
  return {1.2, 1.8};
}

QColor tintOf(const ThemePack& pack) {
  return pack.colors ? QColor::fromRgba(pack.colors->accent) : QColor(Qt::white);
}

}  // namespace

AsmrTouchLayer::AsmrTouchLayer(Container& container, const ThemePack& pack, bool enabled,
                               QWidget* parent)
    : QWidget(parent),
      container_(container),
      pack_(pack),
      enabled_(enabled),
      kind_(asmrTouchFor(pack)),
      tint_(tintOf(pack)),
      random_([] { return QRandomGenerator::global()->generateDouble(); }) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  ticker_ = container_.read(frameTickerProvider)
                ->subscribe([this](const FrameTick& t) { tick(t); }, {.capFps = kTouchFps}, this);
  tickers_ = new TickersEnabled(container_, this, [this](bool on) {
    if (on) {
      wake();
    } else {
      ticker_.stop();
    }
  });
  connect(&asmrTaps(), &AsmrPointNotifier::published, this, &AsmrTouchLayer::onForwardedTap);
  // Comes after tickers_ is set, because wake asks it whether animation is allowed.
  if (enabled_) wake();
}

AsmrTouchLayer::~AsmrTouchLayer() = default;

void AsmrTouchLayer::setInputs(const ThemePack& pack, bool enabled) {
  // Both changes must be worked out before the members are overwritten. Turning the layer off
  // clears nothing: effects already there play out and tick then stops the ticker.
  const bool newPack = pack.id != pack_.id;
  const bool turnedOn = enabled && !enabled_;
  pack_ = pack;
  enabled_ = enabled;
  kind_ = asmrTouchFor(pack);
  tint_ = tintOf(pack);
  if (newPack) {
    bubbles_.clear();
    effects_.clear();
  }
  if ((newPack && enabled_) || turnedOn) wake();
  update();
}

std::vector<TouchEffect> AsmrTouchLayer::effectsShown() const {
  std::vector<TouchEffect> shown;
  // autoEvent may store an effect with a birth time still ahead of the clock; it stays out of the
  // picture until then.
  std::copy_if(effects_.begin(), effects_.end(), std::back_inserter(shown),
               [this](const TouchEffect& e) { return e.born <= clock_; });
  return shown;
}

// The notifier reports presses in global coordinates, so each one is mapped here and ignored if it
// falls outside the layer.
void AsmrTouchLayer::onForwardedTap(QPoint global) {
  if (width() <= 0 || height() <= 0) return;
  const QPoint local = mapFromGlobal(global);
  if (rect().contains(local)) tapAt(local);
}

int AsmrTouchLayer::nextSeed() {
  // The cap matters only if a source set through setRandom returns 1: that would give 1048576, one
  // past the last seed, and becomes 1048575.
  return std::min(kTouchSeedRange - 1, static_cast<int>(random_() * kTouchSeedRange));
}

TouchEffect AsmrTouchLayer::effectAt(QPointF point, double born, bool rings) const {
  return {.position = point, .born = born, .rings = rings};
}

void AsmrTouchLayer::tapAt(QPointF point) {
  if (!enabled_) return;
  const double t = clock_;
  const int seed = nextSeed();
  switch (kind_) {
    case AsmrTouch::bubble: {
      // Searches from the newest bubble back, so the latest one wins where several overlap. A
      // bubble of radius 12 is hit up to 22 from its centre.
      auto hit = std::find_if(bubbles_.rbegin(), bubbles_.rend(), [&](const TouchBubble& b) {
        return QLineF(QPointF(b.x, b.y), point).length() <= b.radius + kBubbleReach;
      });
      if (hit == bubbles_.rend()) {
        const double radius = 12 + 10 * random_();
        const double rise = 26 + 20 * random_();
        const double phase = 6.28 * random_();
        // A pop height of -40 lets a tapped bubble rise out past the top edge before it pops by
        // itself.
        bubbles_.push_back({.x = point.x(),
                            .y = point.y(),
                            .radius = radius,
                            .rise = rise,
                            .phase = phase,
                            .popY = -40});
      } else {
        // The pop copies the bubble's centre before the erase below makes hit invalid.
        TouchEffect pop = effectAt({hit->x, hit->y}, t, true);
        pop.seed = seed;
        // The base of a reverse iterator points one element further on, so it is advanced once to
        // erase the bubble that was hit.
        bubbles_.erase(std::next(hit).base());
        effects_.push_back(pop);
      }
      play(TouchSound::pop);
      break;
    }
    case AsmrTouch::rain: {
      // Rings appear only in the lowest quarter: in a layer 400 high, for drops below y = 300.
      TouchEffect drop = effectAt(point, t, height() <= 0 || point.y() > kRingsBelow * height());
      drop.seed = seed;
      effects_.push_back(drop);
      play(TouchSound::drip);
      recentRainTaps_.push_back(t);
      // Taps at 0, 1 and 2 are all still counted at the third and bring thunder. With taps at 0, 1
      // and 2.6 the first has expired, and two are not enough.
      std::erase_if(recentRainTaps_, [t](double at) { return t - at > kRainTapWindow; });
      if (static_cast<int>(recentRainTaps_.size()) >= kRainTapsForThunder &&
          t - lastThunder_ > kThunderRest) {
        // Thunder needs more than 6 since the last one and, as the list is emptied, three fresh
        // taps. lastThunder_ starts at -10 so that the first thunder need not wait.
        lastThunder_ = t;
        recentRainTaps_.clear();
        TouchEffect flash = effectAt(point, t, true);
        flash.seed = seed;
        flash.flash = true;
        effects_.push_back(flash);
        play(TouchSound::thunder);
      }
      break;
    }
    case AsmrTouch::fire:
    case AsmrTouch::snow:
    case AsmrTouch::sparkle: {
      TouchEffect effect = effectAt(point, t, true);
      effect.seed = seed;
      effects_.push_back(effect);
      play(kind_ == AsmrTouch::fire   ? TouchSound::crackle
           : kind_ == AsmrTouch::snow ? TouchSound::crunch
                                      : TouchSound::chime);
      break;
    }
  }
  update();
  // Starts the ticker if it was stopped; without ticks the new effect would neither move nor end.
  wake();
}

void AsmrTouchLayer::play(TouchSound sound) {
  const auto sfx = container_.read(asmrSfxProvider);
  if (!sfx) return;
  const TouchSoundRow& row = touchSoundRow(sound);
  // A sound without variants uses number 0. The draw avoids random_, so playing a sound does not
  // shift the numbers that shape the effects.
  const int variant =
      row.variants > 0 ? static_cast<int>(QRandomGenerator::global()->bounded(row.variants)) : 0;
  sfx->play(touchSoundName(sound, variant), row.volume);
}

void AsmrTouchLayer::wake() {
  if (ticker_.isRunning() || !tickers_->enabled()) return;
  if (!enabled_ && effects_.empty()) return;
  // Begins the step measurement afresh, since the last frame may lie far back.
  step_.restart();
  ticker_.start();
}

void AsmrTouchLayer::tick(const FrameTick& frame) {
  const double dt = step_.next(frame.elapsed);
  const double t = clock_ + dt;
  const QSizeF size(this->size());
  // A disabled or empty layer makes nothing new, but its effects still age below.
  if (enabled_ && size.width() > 0 && size.height() > 0) {
    if (kind_ == AsmrTouch::bubble) {
      driftBubbles(size, t, dt);
    } else if (t >= nextAuto_) {
      autoEvent(size, t);
    }
    // Storm flashes have their own schedule beside the rain's automatic drops: the first is due at
    // 40, the next 45 to 105 after each flash. They play no sound.
    if (kind_ == AsmrTouch::rain && isStormyPack(pack_) && t >= nextStorm_) {
      nextStorm_ = t + 45 + 60 * random_();
      TouchEffect flash = effectAt({0, 0}, t, true);
      flash.flash = true;
      effects_.push_back(flash);
    }
  }
  // An effect not yet born has a negative age and so is kept.
  std::erase_if(effects_, [t](const TouchEffect& e) { return t - e.born > e.lifetime(); });
  clock_ = t;
  update();
  if (!enabled_ && effects_.empty()) ticker_.stop();
}

void AsmrTouchLayer::autoEvent(QSizeF size, double t) {
  const AutoTiming timing = autoTimingOf(kind_);
  // Set from the present time, not the missed due time, so a long pause brings one event rather
  // than a burst.
  nextAuto_ = t + timing.base + timing.spread * random_();
  const bool rain = kind_ == AsmrTouch::rain;
  // Keeps events off the side edges: in a layer 1000 wide, rain falls between 30 and 970, other
  // kinds between 50 and 950.
  const double x = size.width() * (rain ? 0.03 + 0.94 * random_() : 0.05 + 0.9 * random_());
  double y = 0;
  switch (kind_) {
    case AsmrTouch::rain:
      y = size.height() * (0.93 + 0.05 * random_());
      break;
    case AsmrTouch::fire:
      y = size.height() * (0.55 + 0.38 * random_());
      break;
    case AsmrTouch::bubble:
    case AsmrTouch::snow:
    case AsmrTouch::sparkle:
      y = size.height() * (0.12 + 0.6 * random_());
      break;
  }
  const int count = random_() < 0.3 ? 2 : 1;
  for (int i = 0; i < count; ++i) {
    // The first effect has i = 0 and sits exactly on the point. A second one, made about three
    // times in ten, lands up to 30 sideways and 15 up or down from it and is born 0.25 later.
    const double ox = (random_() - 0.5) * 60 * i;
    const double oy = (random_() - 0.5) * 30 * i;
    TouchEffect effect = effectAt({x + ox, y + oy}, t + 0.25 * i, false);
    effect.seed = nextSeed();
    effect.tint = touchParticleColor(pack_, random_);
    effect.scale = 0.45 + 0.4 * random_();
    effects_.push_back(effect);
  }
}

void AsmrTouchLayer::driftBubbles(QSizeF size, double t, double dt) {
  // Tapped bubbles count towards the limit of six, though taps themselves may exceed it. While the
  // layer is full the due time is left alone, so an overdue bubble comes as soon as there is room.
  if (bubbles_.size() < kDriftBubbleLimit && t >= nextAuto_) {
    nextAuto_ = t + 0.8 + 1.6 * random_();
    const double x = size.width() * (0.05 + 0.9 * random_());
    const double y = size.height() * (0.75 + 0.2 * random_());
    const double radius = 8 + 14 * random_();
    const double rise = 14 + 20 * random_();
    const double phase = 6.28 * random_();
    // Bubbles start 75 to 95 percent of the way down and pop at 12 to 57 percent, so each has some
    // distance to rise.
    const double popY = size.height() * (0.12 + 0.45 * random_());
    bubbles_.push_back(
        {.x = x, .y = y, .radius = radius, .rise = rise, .phase = phase, .popY = popY});
  }
  for (TouchBubble& bubble : bubbles_) {
    bubble.y -= bubble.rise * dt;
    // The phase differs between bubbles, so they do not sway in step.
    bubble.x += std::sin(bubble.phase + 1.3 * t) * 8 * dt;
  }
  for (auto it = bubbles_.begin(); it != bubbles_.end();) {
    // y shrinks as a bubble rises, so it lives while y is greater than popY.
    if (it->y > it->popY) {
      ++it;
      continue;
    }
    TouchEffect pop = effectAt({it->x, it->y}, t, true);
    pop.seed = nextSeed();
    pop.tint = touchParticleColor(pack_, random_);
    pop.scale = 0.8;
    effects_.push_back(pop);
    // erase returns the next bubble, so the iterator is not advanced again here.
    it = bubbles_.erase(it);
  }
}

void AsmrTouchLayer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  PainterCanvas canvas(painter);
  const std::vector<TouchEffect> shown = effectsShown();
  TouchPainter(kind_, tint_).paint(canvas, QSizeF(size()), clock_, shown, bubbles_);
}

}  // namespace nolvex

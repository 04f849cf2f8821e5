/*
 * Runs the dashboard bunny on a clock of its own that moves only in tick. Each tick handles the
 * greeting, the end of a line, idle lines and a walking step, and then draws a new behaviour once
 * the current one has run its time. Taps, holds and finished tasks cut in between ticks through
 * play and say, which replace the animation and the line and set when they end. All times kept in
 * the state are seconds of that clock, and positions are fractions of the area's width, so they
 * survive a change of layout.
 */
#include "models/dashboard/HeroBunnyState.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace nolvex {

namespace {

constexpr double kBunnyShadowWidth = 0.6;  // × size
constexpr double kBunnyShadowHeight = 0.12;
// How long a walk to a tap runs before the next behaviour draw: at the day speed, 20 × 46 = 920
// pixels.
constexpr double kWalkToTapSeconds = 20;
constexpr double kNightTapIgnored = 0.4;  // a draw at or above it ignores a missed tap at night
// The second draw for a missed tap, by day the only one. By day 70% of missed taps pass, at night
// 0.4 × 0.7 = 28%.
constexpr double kTapIgnored = 0.7;

// An entry exactly as old as the window is kept.
void dropOlderThan(std::vector<double>& times, double now, double window) {
  std::erase_if(times, [&](double t) { return now - t > window; });
}

}  // namespace

HeroBunnyState::HeroBunnyState(Random random, BunnyVoice voice)
    : random_(std::move(random)), voice_(std::move(voice)) {}

// The night hours must match isNight, which chooseNext, walkStep and tap use instead of this
// method.
BunnyDayPart HeroBunnyState::dayPartOf(int hour) {
  if (hour <= 5 || hour >= 22) return BunnyDayPart::night;
  if (hour <= 11) return BunnyDayPart::morning;
  if (hour <= 16) return BunnyDayPart::afternoon;
  return BunnyDayPart::evening;
}

// Counts code points, not UTF-16 units, so an emoji outside the basic plane adds one character and
// not two. 40 characters give 3.6 + 1.8 = 5.4 seconds.
double HeroBunnyState::lineSeconds(const QString& text) {
  return kLineBase + kLinePerChar * static_cast<double>(text.toUcs4().size());
}

// Grows with the area up to a height of 240, where 0.3 × 240 reaches the limit of 72.
double HeroBunnyState::size() const {
  return std::min(kSizeOfHeight * area_.height(), kLargest);
}

QPointF HeroBunnyState::centre() const {
  return {position_ * area_.width(), kFeet * area_.height() - size() / 2};
}

QRectF HeroBunnyState::shadowRect() const {
  if (!hasArea()) return {};
  const double s = size();
  return {position_ * area_.width() - kBunnyShadowWidth / 2 * s,
          kFeet * area_.height() - kBunnyShadowHeight / 2 * s, kBunnyShadowWidth * s,
          kBunnyShadowHeight * s};
}

QRectF HeroBunnyState::spriteRect() const {
  if (!hasArea()) return {};
  const double s = size();
  return {position_ * area_.width() - s / 2, kFeet * area_.height() - s, s, s};
}

double HeroBunnyState::bubbleLeft() const {
  // In an area too narrow for the bubble the right limit would fall below the left one, which
  // std::clamp does not allow. At a width of 150 it would be -58, so the margin of 8 is used
  // instead.
  const double highest = std::max(area_.width() - kBubbleWidth - kBubbleMargin, kBubbleMargin);
  return std::clamp(position_ * area_.width() - kBubbleWidth / 2, kBubbleMargin, highest);
}

double HeroBunnyState::bubbleBottom() const {
  return kFeet * area_.height() - size() - kBubbleGap;
}

bool HeroBunnyState::hits(QPointF at) const {
  return hasArea() && QLineF(at, centre()).length() <= kHitReach * size();
}

// Counts whole minutes: 479 seconds give 7, and 480 give the 8 that count as away.
int HeroBunnyState::minutesAway() const {
  return static_cast<int>(std::floor((clock_ - lastInteraction_) / 60));
}

// The counter goes up even when the same name is played again, which the name alone would not
// show. Moving the next decision keeps chooseNext from replacing the animation before its time is
// over.
void HeroBunnyState::play(const QString& name, double seconds, const QString& followUp) {
  animation_ = name;
  followUp_ = followUp;
  ++replay_;
  nextDecision_ = clock_ + seconds;
}

void HeroBunnyState::say(BunnyMoment moment, const HeroBunnyFacts& facts, bool celebrating,
                         std::optional<double> hold) {
  const BunnyContext context{.weekday = facts.weekday,
                             .minutesShown = static_cast<int>(std::floor(clock_ / 60)),
                             .hour = facts.hour,
                             .themeId = facts.themeId,
                             .doneCount = tasksCompleted_,
                             .quietMinutes = minutesAway()};
  HeroBunnySpeech speech;
  speech.text = voice_.say(moment, facts.edge, context);
  speech.emoji = voice_.emojiFor(facts.edge, celebrating);
  speech.until = clock_ + (hold ? *hold : lineSeconds(speech.text));
  speech_ = std::move(speech);
}

QString HeroBunnyState::pick(std::initializer_list<const char*> names) {
  const auto count = static_cast<int>(names.size());
  // The minimum keeps a draw of exactly 1 inside the list. The list must hold at least one name.
  const int index = std::min(count - 1, static_cast<int>(random_() * count));
  return QString::fromLatin1(names.begin()[index]);
}

void HeroBunnyState::stopWalking() {
  walking_ = false;
  target_.reset();
}

void HeroBunnyState::tick(const HeroBunnyFacts& facts) {
  clock_ += kStep;
  const BunnyDayPart part = dayPartOf(facts.hour);
  // Nothing has been greeted at first, so the first greeting comes after 1.5 seconds, and later
  // ones when the part of the day changes.
  if (part != lastGreeted_ && clock_ > kGreetAfter) {
    lastGreeted_ = part;
    say(BunnyMoment::greeting, facts, false, kGreetHold);
  }
  if (speech_ && clock_ >= speech_->until) speech_.reset();
  if (facts.chattiness > 0 && clock_ >= nextIdleLine_) {
    // The next time is drawn even when the line is then held back, so a suppressed line is skipped
    // and not made up for later. Chatty waits 20 to 50 seconds, normal 45 to 100.
    nextIdleLine_ =
        facts.chattiness == 2 ? clock_ + 20 + 30 * random_() : clock_ + 45 + 55 * random_();
    if (!speech_ && clock_ >= excitedUntil_) say(BunnyMoment::idle, facts);
  }
  // Walking comes before the decision: on arrival walkStep plays a new animation and so moves the
  // decision on, and chooseNext leaves it alone.
  walkStep(facts);
  if (clock_ >= nextDecision_) chooseNext(facts);
}

void HeroBunnyState::walkStep(const HeroBunnyFacts& facts) {
  if (!walking_ || !hasArea()) return;
  // Pixels per second become a fraction of the width per tick: at a width of 460 by day, 46 ×
  // 0.033 / 460 = 0.0033.
  const double step = (isNight(facts.hour) ? kNightSpeed : kDaySpeed) * kStep / area_.width();
  if (!target_) {
    position_ += direction_ * step;
    if (position_ < kLeftmost || position_ > kRightmost) {
      direction_ = -direction_;
      position_ = std::clamp(position_, kLeftmost, kRightmost);
    }
  } else if (std::abs(*target_ - position_) > step) {
    position_ += *target_ > position_ ? step : -step;
  } else {
    // Less than a step remains, so the bunny lands on the target exactly instead of stepping back
    // and forth over it.
    position_ = *target_;
    stopWalking();
    play(QStringLiteral("curious"), 2.4);
  }
}

// One draw is compared with rising limits, so each chance is the difference between neighbours: by
// day 45% walk, 13% jump and 42% something calm. Excitement goes before being away, and that
// before night.
void HeroBunnyState::chooseNext(const HeroBunnyFacts& facts) {
  const double a = random_();
  const QString walk = QStringLiteral("walk");
  if (clock_ < excitedUntil_) {
    if (a < 0.4) {
      walking_ = true;
      direction_ = random_() < 0.5 ? 1 : -1;
      play(walk, 1.6, walk);
    } else if (a < 0.7) {
      walking_ = false;
      play(QStringLiteral("jump"), 1.1);
    } else {
      walking_ = false;
      play(pick({"dance", "excited"}), 2.4);
    }
  } else if (minutesAway() >= kAwayMinutes) {
    walking_ = false;
    if (a < 0.6) {
      play(QStringLiteral("sleepy"), 12 + 10 * random_(), QStringLiteral("sleepy"));
    } else {
      play(QStringLiteral("bored"), 12 + 10 * random_());
    }
  } else if (isNight(facts.hour)) {
    if (a < 0.22) {
      walking_ = false;
      play(QStringLiteral("sleepy"), 8 + 8 * random_(), QStringLiteral("sleepy"));
    } else if (a < 0.52) {
      walking_ = true;
      if (random_() < 0.5) direction_ = -direction_;
      play(walk, 2 + 3 * random_(), walk);
    } else {
      walking_ = false;
      // Drawn before the call because C++ leaves the order of argument evaluation open, and two
      // draws inside one call could swap.
      const QString name = pick({"idle", "sway", "curious", "bored"});
      play(name, 3 + 4 * random_());
    }
  } else if (a < 0.45) {
    walking_ = true;
    if (random_() < 0.5) direction_ = -direction_;
    play(walk, 2.5 + 3.5 * random_(), walk);
  } else if (a < 0.58) {
    walking_ = false;
    play(QStringLiteral("jump"), 1.2);
  } else {
    walking_ = false;
    // "sway" is listed twice, which gives it two chances in six.
    const QString name = pick({"idle", "sway", "bored", "curious", "vibing", "sway"});
    play(name, 2.5 + 3.5 * random_());
  }
}

void HeroBunnyState::interact(const HeroBunnyFacts& facts) {
  // Must be read before the next line resets it, or a return after a long absence would never be
  // noticed.
  const int away = minutesAway();
  lastInteraction_ = clock_;
  if (away < kAwayMinutes) return;
  stopWalking();
  play(QStringLiteral("hello"), 1.8);
  say(BunnyMoment::welcomeBack, facts);
}

void HeroBunnyState::tap(QPointF at, const HeroBunnyFacts& facts) {
  if (!hasArea()) return;
  // After an absence this greets first. A hit then replaces both the greeting's animation and
  // line; a walk to a missed tap replaces only the animation.
  interact(facts);
  if (hits(at)) {
    stopWalking();
    recentTaps_.push_back(clock_);
    dropOlderThan(recentTaps_, clock_, kTapWindow);
    if (static_cast<int>(recentTaps_.size()) >= kSpamTaps) {
      play(QStringLiteral("flail"), 2.2);
      say(BunnyMoment::tapSpam, facts, false, 3);
      // Starts the count anew, so the next flail takes four more taps.
      recentTaps_.clear();
    } else {
      play(pick({"hello", "happy"}), 1.6);
      say(BunnyMoment::tap, facts, false, 3);
    }
    return;
  }
  if (isNight(facts.hour) && random_() >= kNightTapIgnored) return;
  if (random_() >= kTapIgnored) return;
  const double target = std::clamp(at.x() / area_.width(), kLeftmost, kRightmost);
  if (std::abs(target - position_) <= kIgnoredMove) return;
  target_ = target;
  direction_ = target > position_ ? 1 : -1;
  walking_ = true;
  play(QStringLiteral("walk"), kWalkToTapSeconds, QStringLiteral("walk"));
}

bool HeroBunnyState::hold(QPointF at, const HeroBunnyFacts& facts) {
  if (!hits(at)) return false;
  interact(facts);
  stopWalking();
  play(QStringLiteral("curious"), 2);
  return true;
}

void HeroBunnyState::taskDone(const HeroBunnyFacts& facts) {
  // Set directly and not through interact, so a finished task after a long absence gets its own
  // line and no welcome.
  lastInteraction_ = clock_;
  // Counted before say, which passes the total on to the voice.
  ++tasksCompleted_;
  recentCompletions_.push_back(clock_);
  dropOlderThan(recentCompletions_, clock_, kCompletionWindow);
  stopWalking();
  if (static_cast<int>(recentCompletions_.size()) < kBurstCompletions) {
    play(QStringLiteral("cheer"), 1.8);
  } else {
    // The list is not cleared, so a fourth task within the 150 seconds extends the excitement
    // again.
    excitedUntil_ = clock_ + kExcitedSeconds;
    play(pick({"dance", "excited"}), 3);
  }
  say(BunnyMoment::done, facts, true, 4);
}

}  // namespace nolvex

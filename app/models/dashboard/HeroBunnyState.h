#pragma once
// The dashboard bunny as plain rules: its own clock, wandering, behaviour draws, reactions to
// taps, holds and finished tasks, its lines and where it and its bubble stand in the area.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "models/companion/BunnyVoice.h"
#include "models/companion/CompanionSettings.h"

namespace nolvex {

// The facts of the world outside the bunny, gathered afresh for each tick or reaction.
struct HeroBunnyFacts {
  int weekday = 1;  // 1 Monday … 7 Sunday, local clock
  int hour = 12;    // 0 … 23, local clock
  QString themeId;
  CompanionEdge edge = CompanionEdge::spicy;
  std::int64_t chattiness = 1;  // 0 quiet, 1 normal, 2 chatty
};

enum class BunnyDayPart { night, morning, afternoon, evening };

struct HeroBunnySpeech {
  QString text;
  std::optional<QString> emoji;  // code point in lower-case hexadecimal
  double until = 0;              // the bunny's clock when the line goes
};

class HeroBunnyState {
 public:
  using Random = std::function<double()>;  // uniform in [0, 1)

  static constexpr double kStep = 0.033;      // seconds of bunny clock per tick
  static constexpr double kGreetAfter = 1.5;  // seconds
  static constexpr double kGreetHold = 5;
  static constexpr double kLineBase = 3.6;  // seconds a line stays, plus per character
  static constexpr double kLinePerChar = 0.045;
  static constexpr double kDaySpeed = 46;  // logical pixels a second
  static constexpr double kNightSpeed = 25.3;
  static constexpr double kLeftmost = 0.06;  // fractions of the width
  static constexpr double kRightmost = 0.94;
  static constexpr double kFeet = 0.94;   // fraction of the height the feet stand at
  static constexpr double kLargest = 72;  // logical pixels
  static constexpr double kSizeOfHeight = 0.3;
  static constexpr double kHitReach = 0.85;  // × size, from the bunny's centre
  static constexpr int kAwayMinutes = 8;
  static constexpr double kTapWindow = 6;
  static constexpr int kSpamTaps = 4;
  static constexpr double kCompletionWindow = 150;
  static constexpr int kBurstCompletions = 3;
  static constexpr double kExcitedSeconds = 9;
  static constexpr double kIgnoredMove = 0.04;
  static constexpr double kBubbleWidth = 200;
  static constexpr double kBubbleMargin = 8;
  static constexpr double kBubbleGap = 6;

  explicit HeroBunnyState(Random random, BunnyVoice voice = BunnyVoice());

  // The area at the view's last layout.
  void setArea(QSizeF area) { area_ = area; }
  QSizeF area() const { return area_; }

  // One tick of kStep seconds.
  void tick(const HeroBunnyFacts& facts);
  // A tap at a point in the area (on the bunny or anywhere else).
  void tap(QPointF at, const HeroBunnyFacts& facts);
  // A press held still at a point; true when it held the bunny (the coat dialog should open).
  bool hold(QPointF at, const HeroBunnyFacts& facts);
  // A task was finished somewhere in the planner.
  void taskDone(const HeroBunnyFacts& facts);

  static bool isNight(int hour) { return hour >= 22 || hour <= 5; }
  static BunnyDayPart dayPartOf(int hour);
  // Seconds a line stays without a hold: 3.6 + 0.045 per character.
  static double lineSeconds(const QString& text);

  // Geometry in the area; all empty while the area has no positive width and height.
  bool hasArea() const { return area_.width() > 0 && area_.height() > 0; }
  double size() const;
  QPointF centre() const;
  QRectF shadowRect() const;
  QRectF spriteRect() const;
  // The left edge of the bubble's 200-px box: centred over the bunny, kept 8 px from the edges.
  double bubbleLeft() const;
  // The bottom of the bubble's box: 6 px above the sprite's top.
  double bubbleBottom() const;
  bool hits(QPointF at) const;

  double clock() const { return clock_; }
  double position() const { return position_; }
  std::optional<double> target() const { return target_; }
  int direction() const { return direction_; }
  bool walking() const { return walking_; }
  const QString& animation() const { return animation_; }
  const QString& followUp() const { return followUp_; }
  int replay() const { return replay_; }
  double nextDecision() const { return nextDecision_; }
  const std::optional<HeroBunnySpeech>& speech() const { return speech_; }
  double nextIdleLine() const { return nextIdleLine_; }
  std::optional<BunnyDayPart> lastGreeted() const { return lastGreeted_; }
  double lastInteraction() const { return lastInteraction_; }
  int tasksCompleted() const { return tasksCompleted_; }
  double excitedUntil() const { return excitedUntil_; }
  int minutesAway() const;
  const std::vector<double>& recentTaps() const { return recentTaps_; }

 private:
  void play(const QString& name, double seconds, const QString& followUp = QStringLiteral("idle"));
  void say(BunnyMoment moment, const HeroBunnyFacts& facts, bool celebrating = false,
           std::optional<double> hold = std::nullopt);
  void interact(const HeroBunnyFacts& facts);
  void chooseNext(const HeroBunnyFacts& facts);
  void walkStep(const HeroBunnyFacts& facts);
  void stopWalking();
  QString pick(std::initializer_list<const char*> names);

  Random random_;
  BunnyVoice voice_;
  QSizeF area_;
  double clock_ = 0;
  double position_ = 0.3;
  std::optional<double> target_;
  int direction_ = 1;
  bool walking_ = false;
  QString animation_ = QStringLiteral("idle");
  QString followUp_ = QStringLiteral("idle");
  int replay_ = 0;
  double nextDecision_ = 2.0;
  std::optional<HeroBunnySpeech> speech_;
  double nextIdleLine_ = 14.0;
  std::optional<BunnyDayPart> lastGreeted_;
  double lastInteraction_ = 0;
  int tasksCompleted_ = 0;
  std::vector<double> recentCompletions_;
  std::vector<double> recentTaps_;
  double excitedUntil_ = 0;
};

}  // namespace nolvex

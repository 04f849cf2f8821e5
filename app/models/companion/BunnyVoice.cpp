/*
 * Makes the bunny's next line by weighted and shuffled random draws. An idle moment first gives a
 * running or new story the chance to speak. Otherwise say() has makeLine() build candidates until
 * one is not among the recent lines: the moment and context give weighted pools, one pool's bag
 * gives the line, and opener, closer and kaomoji are added within length limits. The generator,
 * bags, recent lines and story position persist between calls, so each line depends on those
 * before it.
 */
#include "models/companion/BunnyVoice.h"

#include <algorithm>
#include <utility>

namespace nolvex {
namespace {

struct BunnyChances {
  double opener;
  double closer;
};

BunnyChances bunnyChancesOf(BunnyMoment moment) {
  switch (moment) {
    case BunnyMoment::idle:
      return {0.4, 0.4};
    case BunnyMoment::done:
      return {0.2, 0.3};
    case BunnyMoment::tap:
      return {0.15, 0.2};
    case BunnyMoment::tapSpam:
      return {0.1, 0.15};
    case BunnyMoment::welcomeBack:
      return {0.2, 0.2};
    case BunnyMoment::greeting:
      return {0.0, 0.2};
  }
  // Reached only by a value outside the enumerators; with no default case above, a compiler can
  // warn when a new moment lacks its chances.
  return {0.0, 0.0};
}

constexpr double kStoryStartChance = 0.2;
constexpr double kStoryGoOnChance = 0.82;
constexpr double kEmojiCelebrating = 0.6;
constexpr double kEmojiOtherwise = 0.3;

// Hour 5 is late here but already morning in partOfDayPool, so an idle moment at 5 offers
// "morning" with the late weight of 5.
bool lateHour(int hour) {
  return hour >= 22 || hour < 6;
}

QString partOfDayPool(int hour, const char* morning, const char* afternoon, const char* evening,
                      const char* night) {
  if (hour >= 5 && hour <= 11) return QString::fromLatin1(morning);
  if (hour >= 12 && hour <= 16) return QString::fromLatin1(afternoon);
  if (hour >= 17 && hour <= 21) return QString::fromLatin1(evening);
  return QString::fromLatin1(night);
}

// Any value outside 1 to 5 falls through to the weekend, 0 included.
QString weekdayPool(int weekday) {
  if (weekday == 1) return QStringLiteral("monday");
  if (weekday >= 2 && weekday <= 4) return QStringLiteral("midweek");
  if (weekday == 5) return QStringLiteral("friday");
  return QStringLiteral("weekend");
}

// Counts UTF-16 code units, so a character outside the basic plane, as many emoji are, counts as
// two.
int utf16Length(const QString& text) {
  return static_cast<int>(text.size());
}

// An empty list yields nothing and uses up no random draw.
std::optional<QString> pickUniform(CompanionRng& rng, const QStringList& items) {
  if (items.isEmpty()) return std::nullopt;
  return items.at(drawIndex(rng, static_cast<int>(items.size())));
}

}  // namespace

QString bunnyThemePool(const QString& themeId) {
  static const std::vector<std::pair<QStringList, QString>> themes{
      {{"bat", "gotham", "sentinel", "storm", "mecha", "matcha"}, "rain"},
      {{"autumn", "cozyasmr", "dragonskies"}, "fire"},
      {{"winter"}, "snow"},
      {{"koi", "mermaid"}, "water"},
      {{"candypop", "misscat", "mochi", "marshmallow"}, "sweet"},
      {{"starship", "starlight"}, "space"},
      {{"sakura", "spring", "summer", "cloudkingdom"}, "blossom"},
      {{"cafelofi", "nightowl"}, "cafe"},
      {{"forestmist"}, "forest"},
      {{"bunny"}, "meadow"},
  };
  // Ids match exactly, case included, and the first list holding the id wins.
  for (const auto& [ids, pool] : themes) {
    if (ids.contains(themeId)) return pool;
  }
  return {};
}

// Each enumerator gets at least one offer of positive weight. makeLine() relies on this when it
// takes the front offer and draws below the total.
std::vector<BunnyPoolOffer> bunnyPoolsOffered(BunnyMoment moment, const BunnyContext& context) {
  std::vector<BunnyPoolOffer> offers;
  switch (moment) {
    case BunnyMoment::idle: {
      offers.push_back({QStringLiteral("idle"), 5});
      offers.push_back({partOfDayPool(context.hour, "morning", "afternoon", "evening", "night"),
                        lateHour(context.hour) ? 5 : 3});
      const QString theme = bunnyThemePool(context.themeId);
      if (!theme.isEmpty()) offers.push_back({theme, 2});
      // Offers add up rather than replace each other: after 15 quiet minutes both "bored" and
      // "sulky" stand, together weighing 15 against the 5 of "idle".
      if (context.quietMinutes >= 6) offers.push_back({QStringLiteral("bored"), 7});
      if (context.doneCount >= 1) offers.push_back({QStringLiteral("progress"), 3});
      offers.push_back({weekdayPool(context.weekday), 2});
      if (context.doneCount >= 3) offers.push_back({QStringLiteral("smug"), 4});
      if (context.quietMinutes >= 15) offers.push_back({QStringLiteral("sulky"), 8});
      if (context.minutesShown >= 50) offers.push_back({QStringLiteral("long"), 3});
      break;
    }
    case BunnyMoment::done:
      offers.push_back({QStringLiteral("done"), 6});
      if (context.doneCount == 1) offers.push_back({QStringLiteral("first"), 3});
      if (context.doneCount >= 2) offers.push_back({QStringLiteral("streak"), 5});
      break;
    case BunnyMoment::tap:
      offers.push_back({QStringLiteral("tap"), 5});
      if (lateHour(context.hour)) offers.push_back({QStringLiteral("tapNight"), 6});
      break;
    case BunnyMoment::tapSpam:
      offers.push_back({QStringLiteral("spam"), 1});
      break;
    case BunnyMoment::welcomeBack:
      offers.push_back({QStringLiteral("welcome"), 1});
      break;
    case BunnyMoment::greeting:
      offers.push_back({partOfDayPool(context.hour, "greetMorning", "greetAfternoon",
                                      "greetEvening", "greetNight"),
                        1});
      break;
  }
  return offers;
}

BunnyVoice::BunnyVoice() : BunnyVoice(platformSeededRng()) {}

BunnyVoice::BunnyVoice(CompanionRng rng, const BunnyLineBook& book) : rng_(rng), book_(book) {}

QString BunnyVoice::say(BunnyMoment moment, CompanionEdge edge, const BunnyContext& context) {
  if (moment == BunnyMoment::idle) {
    // Story lines skip the repeat check, since they must come in order, but they are still
    // recorded.
    if (std::optional<QString> storyLine = nextStoryLine()) {
      remember(*storyLine);
      return *storyLine;
    }
  }
  QString chosen;
  // The whole text is compared, so a known line with a different opener counts as new. Each
  // rejected attempt has still taken its line from the bag. If every attempt repeats, the last one
  // is said anyway.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    chosen = makeLine(moment, edge, context).text;
    if (!recentCounts_.contains(chosen)) break;
  }
  remember(chosen);
  return chosen;
}

BunnyLineParts BunnyVoice::makeLine(BunnyMoment moment, CompanionEdge edge,
                                    const BunnyContext& context) {
  const std::vector<BunnyPoolOffer> offers = bunnyPoolsOffered(moment, context);
  int total = 0;
  for (const BunnyPoolOffer& offer : offers) total += offer.weight;
  // Walks the weights until r falls inside one. With "done" 6 and "streak" 5 the total is 11; r =
  // 8 passes "done", becomes 2, and lands in "streak" because 5 > 2.
  int r = drawIndex(rng_, total);
  QString poolId = offers.front().pool;
  for (const BunnyPoolOffer& offer : offers) {
    if (offer.weight > r) {
      poolId = offer.pool;
      break;
    }
    r -= offer.weight;
  }
  BunnyLineParts parts;
  parts.pool = poolId;
  if (const BunnyLinePool* pool = book_.pool(poolId)) parts.line = drawFromBag(*pool, edge);
  // Placeholders are filled before joining so that the limits measure the real digits; openers and
  // closers are not searched for them.
  parts.line.replace(QLatin1String("{n}"), QString::number(context.doneCount));
  parts.line.replace(QLatin1String("{m}"), QString::number(context.minutesShown));

  const BunnyChances chances = bunnyChancesOf(moment);
  // The strict comparison keeps a chance of 0.0, as for greetings, from ever adding an opener,
  // even on a draw of 0.
  if (drawUnit(rng_) < chances.opener) {
    parts.opener = pickUniform(rng_, bunnyTiersFor(book_.openers, edge));
  }
  if (drawUnit(rng_) < chances.closer) {
    parts.closer = pickUniform(rng_, bunnyTiersFor(book_.closers, edge));
  }
  const QString joined = joinWithinLimit(parts.opener, parts.line, parts.closer);
  parts.text = decoratedWithinLimit(decorate(rng_, edge, joined, book_), parts.line);
  return parts;
}

std::optional<QString> BunnyVoice::emojiFor(CompanionEdge edge, bool celebrating) {
  if (drawUnit(rng_) > (celebrating ? kEmojiCelebrating : kEmojiOtherwise)) return std::nullopt;
  return pickUniform(rng_, celebrating ? book_.celebrationEmoji : bunnySetsFor(book_.emoji, edge));
}

QString BunnyVoice::decorate(CompanionRng& rng, CompanionEdge edge, const QString& text,
                             const BunnyLineBook& book) {
  if (drawUnit(rng) > kDecorateChance) return text;
  const std::optional<QString> kaomoji = pickUniform(rng, bunnySetsFor(book.kaomoji, edge));
  return kaomoji ? text + QLatin1Char(' ') + *kaomoji : text;
}

QString BunnyVoice::joinWithinLimit(const std::optional<QString>& opener, const QString& line,
                                    const std::optional<QString>& closer) {
  QStringList pieces;
  if (opener) pieces.append(*opener);
  pieces.append(line);
  if (closer) pieces.append(*closer);
  const QString all = pieces.join(QLatin1Char(' '));
  if (utf16Length(all) <= kJoinedLimit) return all;
  // The opener is dropped first: with 20, 60 and 20 units the full text takes 102 with its spaces,
  // while line and closer take 81 and fit. A line too long by itself is returned uncut.
  const QString withCloser = closer ? line + QLatin1Char(' ') + *closer : line;
  if (utf16Length(withCloser) <= kJoinedLimit) return withCloser;
  return line;
}

QString BunnyVoice::decoratedWithinLimit(const QString& decorated, const QString& line) {
  // Falling back drops the opener and closer along with the kaomoji. A joined text of 96 units
  // leaves room for a space and 21 more.
  return utf16Length(decorated) > kDecoratedLimit ? line : decorated;
}

std::optional<QString> BunnyVoice::nextStoryLine() {
  if (book_.stories.empty()) return std::nullopt;
  if (story_ < 0) {
    if (drawUnit(rng_) > kStoryStartChance) return std::nullopt;
    const int count = static_cast<int>(book_.stories.size());
    // Must come before the search below, which would never end if every index were already told.
    if (told_.size() >= count) told_.clear();
    int index = drawIndex(rng_, count);
    while (told_.contains(index)) index = (index + 1) % count;
    // The search steps on from a told story to the next untold one: of 5 stories with 2 and 3
    // told, a draw of 2 gives 4.
    told_.insert(index);
    story_ = index;
    storyNext_ = 0;
  } else if (drawUnit(rng_) >= kStoryGoOnChance) {
    // The story only pauses: its position is kept, an ordinary line is said, and a later idle
    // moment may resume it.
    return std::nullopt;
  }
  const QStringList& story = book_.stories[static_cast<std::size_t>(story_)];
  const QString line = story.value(storyNext_);
  if (++storyNext_ >= story.size()) story_ = -1;
  return line;
}

QString BunnyVoice::drawFromBag(const BunnyLinePool& pool, CompanionEdge edge) {
  // Each pool and edge pair has its own bag, so changing the edge leaves the other bags as they
  // were.
  const QString key = pool.id + QLatin1Char(':') + kCompanionEdgeNames.nameOf(edge);
  QStringList& bag = bags_[key];
  if (bag.isEmpty()) {
    bag = bunnyTiersFor(pool.tiers, edge);
    // Fisher-Yates shuffle, done only on refill, so every entry is drawn once before any comes
    // round again.
    for (qsizetype i = bag.size() - 1; i > 0; --i) {
      bag.swapItemsAt(i, drawIndex(rng_, static_cast<int>(i + 1)));
    }
  }
  if (bag.isEmpty()) return {};
  return bag.takeLast();
}

void BunnyVoice::remember(const QString& line) {
  recent_.push_back(line);
  // Counted because the same line can stand in the queue more than once; it stays known until its
  // last copy drops out.
  ++recentCounts_[line];
  while (static_cast<int>(recent_.size()) > kRecentLines) {
    const QString oldest = recent_.front();
    recent_.pop_front();
    if (--recentCounts_[oldest] <= 0) recentCounts_.remove(oldest);
  }
}

}  // namespace nolvex

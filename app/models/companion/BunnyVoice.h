#pragma once
// The bunny's voice: makes one line for a moment in the chosen tone, remembering what it said,
// its shuffled bags and the story it is telling; may offer an emoji beside the line.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "models/companion/BunnyLineBook.h"
#include "models/companion/BunnyMoment.h"
#include "models/companion/CompanionRandom.h"

namespace nolvex {

struct BunnyPoolOffer {
  QString pool;
  int weight = 0;

  bool operator==(const BunnyPoolOffer&) const = default;
};

// The pools a moment offers, with weights, in list order.
std::vector<BunnyPoolOffer> bunnyPoolsOffered(BunnyMoment moment, const BunnyContext& context);
// The theme pool of a built-in theme pack's id; empty for any other id.
QString bunnyThemePool(const QString& themeId);

// The pieces of one made line, before the recent-line check.
struct BunnyLineParts {
  QString pool;
  QString line;  // placeholders replaced
  std::optional<QString> opener;
  std::optional<QString> closer;
  QString text;  // what would be said
};

class BunnyVoice {
 public:
  static constexpr int kRecentLines = 160;
  static constexpr int kAttempts = 14;
  static constexpr int kJoinedLimit = 96;
  static constexpr int kDecoratedLimit = 118;
  static constexpr double kDecorateChance = 0.28;

  // Seeded by the platform, over the built-in lines.
  BunnyVoice();
  // Over the given generator and lines; the lines must outlive the voice.
  explicit BunnyVoice(CompanionRng rng, const BunnyLineBook& book = bunnyLineBook());

  // The line for the moment, never empty; recorded among the recent lines.
  QString say(BunnyMoment moment, CompanionEdge edge, const BunnyContext& context);
  // An emoji code (lower-case hexadecimal) to show beside the line, or none.
  std::optional<QString> emojiFor(CompanionEdge edge, bool celebrating);
  // One made line (pool, bag, placeholders, opener, closer, kaomoji), not recorded.
  BunnyLineParts makeLine(BunnyMoment moment, CompanionEdge edge, const BunnyContext& context);

  // The text with, sometimes, a space and a kaomoji of the edge.
  static QString decorate(CompanionRng& rng, CompanionEdge edge, const QString& text,
                          const BunnyLineBook& book = bunnyLineBook());
  // Opener, line and closer joined; without the opener past 96 units, then the line alone.
  static QString joinWithinLimit(const std::optional<QString>& opener, const QString& line,
                                 const std::optional<QString>& closer);
  // The decorated text, or the bare line when the decoration passes 118 units.
  static QString decoratedWithinLimit(const QString& decorated, const QString& line);

  const std::deque<QString>& recentLines() const { return recent_; }
  bool tellingStory() const { return story_ >= 0; }
  int storiesTold() const { return static_cast<int>(told_.size()); }

 private:
  std::optional<QString> nextStoryLine();
  QString drawFromBag(const BunnyLinePool& pool, CompanionEdge edge);
  void remember(const QString& line);

  CompanionRng rng_;
  const BunnyLineBook& book_;
  std::map<QString, QStringList> bags_;
  std::deque<QString> recent_;
  QHash<QString, int> recentCounts_;
  int story_ = -1;
  int storyNext_ = 0;
  QSet<int> told_;
};

}  // namespace nolvex

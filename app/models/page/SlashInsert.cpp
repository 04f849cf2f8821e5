/*
 * Scores block kinds against a typed query and returns the best few. matching() trims and lowers
 * the query, scores it against the slash words in offeredKinds(), then sorts by score and
 * popularity; best() takes its first result. An empty query skips the scoring and reads the head
 * of kPopular.
 */
#include "models/page/SlashInsert.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <vector>

#include "models/page/PageBlockDescriptor.h"

namespace nolvex::SlashInsert {
namespace {

constexpr qsizetype kMaxOffered = 5;
// One past the last index of kPopular, 15, so unlisted kinds rank behind listed ones; it has to
// grow with that list.
constexpr int kUnrankedPopularity = 16;

struct SlashEntry {
  PageBlockKind kind;
  QStringList names;
};

// The offered kinds in the kinds' own order; a kind without slash words is never offered.
const std::vector<SlashEntry>& offeredKinds() {
  static const std::vector<SlashEntry> entries = [] {
    std::vector<SlashEntry> offered;
    for (PageBlockKind kind : PageBlockKindX::all()) {
      const QString words = QString::fromLatin1(PageBlockDescriptors::of(kind).slashWords);
      if (!words.isEmpty()) offered.push_back({kind, words.split(QLatin1Char('|'))});
    }
    return offered;
  }();
  return entries;
}

// Ranks ties and fills the list for an empty query.
constexpr std::array<PageBlockKind, 16> kPopular{
    PageBlockKind::text,    PageBlockKind::heading,  PageBlockKind::checklist,
    PageBlockKind::bullets, PageBlockKind::subtitle, PageBlockKind::numbered,
    PageBlockKind::divider, PageBlockKind::quote,    PageBlockKind::callout,
    PageBlockKind::code,    PageBlockKind::table,    PageBlockKind::toggle,
    PageBlockKind::image,   PageBlockKind::links,    PageBlockKind::chart,
    PageBlockKind::gallery};

int popularity(PageBlockKind kind) {
  const auto it = std::find(kPopular.begin(), kPopular.end(), kind);
  return it == kPopular.end() ? kUnrankedPopularity : static_cast<int>(it - kPopular.begin());
}

// The best single name counts, not the sum. For the name "table", the query "table" scores 100,
// "tab" 60 and "able" 20. Names are compared as written, so they need to be lower case to match
// the lowered query.
int scoreOf(const SlashEntry& entry, const QString& query) {
  int best = 0;
  for (const QString& slashName : entry.names) {
    const int score = slashName == query            ? 100
                      : slashName.startsWith(query) ? 60
                      : slashName.contains(query)   ? 20
                                                    : 0;
    best = std::max(best, score);
  }
  return best;
}

}  // namespace

QList<PageBlockKind> matching(const QString& query) {
  const QString wanted = query.trimmed().toLower();
  if (wanted.isEmpty())
    return QList<PageBlockKind>(kPopular.begin(), kPopular.begin() + kMaxOffered);
  struct Scored {
    PageBlockKind kind;
    int score;
    int rank;
  };
  std::vector<Scored> scored;
  for (const SlashEntry& entry : offeredKinds()) {
    // A score of 0 means no name contains the query, and the kind is left out.
    if (const int score = scoreOf(entry, wanted)) {
      scored.push_back({entry.kind, score, popularity(entry.kind)});
    }
  }
  // Two kinds outside kPopular with equal scores tie completely; the stable sort then leaves them
  // in the kinds' own order.
  std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
    return a.score != b.score ? a.score > b.score : a.rank < b.rank;
  });
  QList<PageBlockKind> kinds;
  for (const Scored& s : scored) {
    if (kinds.size() == kMaxOffered) break;
    kinds << s.kind;
  }
  return kinds;
}

std::optional<PageBlockKind> best(const QString& query) {
  const QList<PageBlockKind> kinds = matching(query);
  if (kinds.isEmpty()) return std::nullopt;
  return kinds.front();
}

}  // namespace nolvex::SlashInsert

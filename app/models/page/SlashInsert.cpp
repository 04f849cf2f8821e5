#include "models/page/SlashInsert.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <vector>

namespace nolvex::SlashInsert {
namespace {

constexpr qsizetype kMaxOffered = 5;
constexpr int kUnrankedPopularity = 16;

struct SlashEntry {
  PageBlockKind kind;
  QStringList names;
};

// The offered kinds in the kinds' own order; kinds not listed are never offered.
const std::vector<SlashEntry>& offeredKinds() {
  using K = PageBlockKind;
  static const std::vector<SlashEntry> entries{
      {K::heading, {"heading", "h1", "title", "header"}},
      {K::subtitle, {"subtitle", "h2", "subheading"}},
      {K::text, {"text", "paragraph", "note", "p"}},
      {K::checklist, {"checklist", "todo", "task", "checkbox"}},
      {K::links, {"links", "link", "related"}},
      {K::code, {"code", "snippet"}},
      {K::table, {"table", "grid"}},
      {K::chart, {"chart", "bar", "graph"}},
      {K::callout, {"callout", "aside", "info"}},
      {K::quote, {"quote", "blockquote"}},
      {K::divider, {"divider", "rule", "line", "separator"}},
      {K::question, {"question", "ask", "prompt"}},
      {K::spacer, {"spacer", "space", "gap"}},
      {K::image, {"image", "picture", "photo"}},
      {K::bullets, {"bullets", "list", "bulleted"}},
      {K::numbered, {"numbered", "ordered", "steps"}},
      {K::chartLine, {"line chart", "trend"}},
      {K::chartPie, {"pie", "pie chart"}},
      {K::progress, {"progress", "bar"}},
      {K::tableOfContents, {"contents", "toc", "outline"}},
      {K::frame, {"frame", "group", "columns"}},
      {K::toggle, {"toggle", "collapse", "details", "fold"}},
      {K::button, {"button", "cta"}},
      {K::gallery, {"gallery", "images", "photos"}},
      {K::file, {"file", "attachment"}},
      {K::synced, {"synced", "sync", "mirror", "reuse"}},
      {K::equation, {"equation", "math", "tex", "latex"}},
      {K::embed, {"embed", "bookmark", "preview", "web"}},
      {K::profile, {"profile", "bio", "about me", "avatar"}},
      {K::stats, {"stats", "numbers", "figures", "metrics"}},
      {K::countdown, {"countdown", "deadline", "launch"}},
  };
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
    if (const int score = scoreOf(entry, wanted)) {
      scored.push_back({entry.kind, score, popularity(entry.kind)});
    }
  }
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

/*
 * Shortens an episode list by merging large groups with the same kind and subject. The first pass
 * finds each group's size and last position; the second writes the result in the original order.
 */
#include "models/companion/CompanionReflection.h"

#include <QHash>

namespace nolvex::CompanionReflection {

namespace {

constexpr int kLargestKeptGroup = 4;

QString groupKey(const CompanionEpisode& episode) {
  // The null character keeps the kind and the subject apart in the key.
  return kEpisodeKindNames.nameOf(episode.kind) + QChar(u'\0') + episode.subject;
}

}  // namespace

CompanionEpisodeList consolidate(const CompanionEpisodeList& episodes) {
  QHash<QString, int> sizes;
  QHash<QString, qsizetype> newest;
  for (qsizetype i = 0; i < episodes.size(); ++i) {
    const QString key = groupKey(episodes[i]);
    ++sizes[key];
    newest[key] = i;
  }
  CompanionEpisodeList result;
  for (qsizetype i = 0; i < episodes.size(); ++i) {
    const auto& episode = episodes[i];
    const QString key = groupKey(episode);
    const int size = sizes.value(key);
    if (size <= kLargestKeptGroup) {
      result.append(episode);
    } else if (newest.value(key) == i) {
      // A group of six leaves one entry, at the place and time of its last member, with a detail
      // starting "x6"; its title is dropped. Groups of up to four stay whole.
      QString detail = QStringLiteral("x%1").arg(size);
      if (episode.detail) detail += QStringLiteral(" — most recently: ") + *episode.detail;
      result.append(
          CompanionEpisode{episode.kind, episode.subject, detail, std::nullopt, episode.at});
    }
  }
  return result;
}

}  // namespace nolvex::CompanionReflection

// The music library's three writes on the app-wide row: order, play counts, removal, and that
// none of them becomes an undo step.

#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "data/AppStatsQueries.h"
#include "models/sound/GeneratedTrack.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex::testing {
namespace {

// Works on the stored JSON from both sides: tests either build the list through the settings store
// or plant raw text, then read it back decoded or as it stands.
class GeneratedTracksStore : public RepositoryFixture {
 protected:
  // Gives an empty list when the read fails, when there is no row yet and when no entry can be
  // decoded. Use storedText() where those cases must be told apart.
  QList<GeneratedTrack> stored() {
    auto stat = db().getAppStats();
    return stat && stat.value() ? decodeGeneratedTracks((*stat)->generatedTracksJson)
                                : QList<GeneratedTrack>{};
  }
  std::optional<QString> storedText() {
    auto stat = db().getAppStats();
    return stat && stat.value() ? (*stat)->generatedTracksJson : std::nullopt;
  }
  // Goes past the settings store, so the text may be in a form the store would not write. The
  // assertion leaves only this helper, and the calling test runs on after a failure.
  void writeText(const QString& text) {
    AppStatsCompanion columns;
    columns.id = QString::fromLatin1(kAppStatsId);
    columns.generatedTracksJson = text;
    ASSERT_TRUE(db().upsertAppStats(columns));
  }
  GeneratedTrack track(const QString& id, const QString& name) const {
    return GeneratedTrack{id, name, 5, 90, true, 96.0, QDateTime(QDate(2026, 3, 5), QTime(14, 7)),
                          0, 0};
  }
  static QStringList idsOf(const QList<GeneratedTrack>& tracks) {
    QStringList ids;
    for (const GeneratedTrack& t : tracks) ids << t.id;
    return ids;
  }
};

TEST_F(GeneratedTracksStore, TracksAppendInOrderAndCountTheirPlays) {
  ASSERT_TRUE(repo().settings().addGeneratedTrack(track("a", "Ember")));
  ASSERT_TRUE(repo().settings().addGeneratedTrack(track("b", "Drift")));
  ASSERT_TRUE(repo().settings().markGeneratedTrackPlayed("a"));
  ASSERT_TRUE(repo().settings().markGeneratedTrackPlayed("a"));
  const QList<GeneratedTrack> tracks = stored();
  EXPECT_EQ(idsOf(tracks), QStringList({"a", "b"}));
  EXPECT_EQ(tracks[0].played, 2);
  EXPECT_EQ(tracks[1].played, 0);
  EXPECT_FALSE(undo().state().canUndo) << "library writes are never undo steps";
}

// The planted entry has no play count at all. It must still decode, and the first play must bring
// it to 1.
TEST_F(GeneratedTracksStore, ATrackStoredWithoutPlaysCountsFromZero) {
  writeText(R"([{"id":"a","name":"Ember","seed":5,"bpm":90,"major":true,"seconds":96.0,)"
            R"("createdAt":"2026-03-05T14:07:09.123"}])");
  ASSERT_TRUE(repo().settings().markGeneratedTrackPlayed("a"));
  ASSERT_EQ(stored().size(), 1);
  EXPECT_EQ(stored()[0].played, 1);
}

TEST_F(GeneratedTracksStore, RemovalTakesEveryTrackOfTheIdAndWritesAlsoWhenNoneMatched) {
  writeText(R"([{"id":"a","name":"One","seed":1,"bpm":80,"seconds":60,"createdAt":"2026-01-01"},)"
            R"({"id":"b","name":"Two","seed":2,"bpm":80,"seconds":60,"createdAt":"2026-01-01"},)"
            R"({"id":"a","name":"Three","seed":3,"bpm":80,"seconds":60,"createdAt":"2026-01-01"},)"
            R"({"id":"c","name":"Four","seed":4.5,"bpm":80,"seconds":60,"createdAt":"2026-01-01"}])");
  ASSERT_TRUE(repo().settings().removeGeneratedTrack("a"));
  // Both entries with id a are gone. The one with id c is missing too, because its fractional seed
  // of 4.5 keeps it from being decoded.
  EXPECT_EQ(idsOf(stored()), QStringList({"b"}));

  writeText(R"([{"id":"b","seed":2}])");
  ASSERT_TRUE(repo().settings().markGeneratedTrackPlayed("nobody"));
  // Compares the raw text, since stored() would be empty whether or not the write took place. The
  // id matches no track, yet the list is written back without the entry that could not be decoded.
  EXPECT_EQ(storedText(), QString("[]")) << "an unreadable entry is dropped by the next write";
  writeText(R"(not json)");
  ASSERT_TRUE(repo().settings().removeGeneratedTrack("nobody"));
  // Text that is not JSON counts as an empty list, so removing an unknown id replaces it with an
  // empty array.
  EXPECT_EQ(storedText(), QString("[]"));
  EXPECT_FALSE(undo().state().canUndo);
}

}  // namespace
}  // namespace nolvex::testing

/*
 * Checks which rows a search finds, in what order, and how each hit is worded. The tests write
 * rows through the fixture or through the marker and board stores, then query taskSearch(), where
 * search() gives task rows and searchEverything() gives hits of several kinds. SearchTexts, which
 * turns a query into words and a task into text, is also tested directly. Sealed tasks make the
 * result depend on the time, so those tests count on the fixture's day being 2025-06-10.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "data/TaskQueries.h"
#include "models/links/SearchHit.h"
#include "models/task/HistoryEvent.h"
#include "state/repository/BoardStore.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskSearchStore.h"
#include "state/search/SearchTexts.h"

namespace nolvex::testing {
namespace {

class Search : public RepositoryFixture {
 protected:
  // Titles come back in the order of the search result, so callers check the ranking as well as
  // the matches. A failed search is reported with its error text and then read as an empty list.
  // EXPECT is needed here because ASSERT cannot be used in a function that returns a value.
  QStringList titles(const QString& query) {
    auto found = repo().taskSearch().search(query);
    EXPECT_TRUE(found) << found.error().toStdString();
    QStringList names;
    for (const TaskBlock& row : found.valueOr({})) names << row.title;
    return names;
  }

  // Completed at 09:00 today and sealed with no delay: hidden from 09:00 on.
  static void sealed(TaskBlock& row) {
    row.state = QStringLiteral("completed");
    row.sealCodeHash = QStringLiteral("hash");
    row.sealDelayMinutes = 0;
    // The hiding time is worked out from this completed event: 09:00 plus a delay of 0 minutes
    // gives 09:00.
    row.historyJson = encodeHistory({HistoryEvent{
        QDateTime(QDate(2025, 6, 10), QTime(9, 0)), HistoryEventType::completed, {}}});
  }
};

TEST_F(Search, QueryWordsAndTheSearchableText) {
  // Words are lowercased and split on runs of spaces, so leading, trailing and doubled spaces
  // leave no empty words.
  EXPECT_EQ(SearchTexts::searchWords(QStringLiteral("  MARCH  2025 ")),
            QStringList({"march", "2025"}));
  EXPECT_TRUE(SearchTexts::searchWords(QStringLiteral("   ")).isEmpty());
  // The month is spelled out in lowercase and the day has no leading zero, which is what lets a
  // typed month name match a date.
  EXPECT_EQ(SearchTexts::monthDayYear(QDateTime(QDate(2025, 3, 5), QTime(9, 0))), "march 5 2025");

  TaskBlock rated = titled(QStringLiteral("Rated"), at(9), [](TaskBlock& row) { row.rating = 2; });
  // A rating above one adds both the singular and the plural, so "2 star" and "2 stars" both
  // match. With a rating of 1 the plural is left out but its separating space stays, hence the
  // trailing space expected below.
  EXPECT_TRUE(SearchTexts::searchableText(rated).endsWith(QStringLiteral(" 2 star stars")));
  rated.rating = 1;
  EXPECT_TRUE(SearchTexts::searchableText(rated).endsWith(QStringLiteral(" 1 star ")));
  EXPECT_TRUE(SearchTexts::searchableText(rated).contains(QStringLiteral("upcoming upcoming")));
}

TEST_F(Search, FindsByMonthNameAndYearLatestFirst) {
  titled(QStringLiteral("Early"), QDateTime(QDate(2025, 3, 2), QTime(9, 0)));
  titled(QStringLiteral("Late"), QDateTime(QDate(2025, 3, 20), QTime(9, 0)));
  titled(QStringLiteral("April"), QDateTime(QDate(2025, 4, 2), QTime(9, 0)));
  // Both words have to match: the April task has 2025 in its date but not "march", so it stays
  // out. The two others come back by start, latest first, not in the order they were added.
  EXPECT_EQ(titles(QStringLiteral("MARCH  2025")), QStringList({"Late", "Early"}));
  // A blank query has no words and gives no results, rather than matching every row.
  EXPECT_TRUE(titles(QStringLiteral("   ")).isEmpty());
  auto everything = repo().taskSearch().searchEverything(QStringLiteral(" "));
  ASSERT_TRUE(everything);
  EXPECT_TRUE(everything->isEmpty());
}

TEST_F(Search, FuzzyMatchesOnlyWhenNothingMatchesExactly) {
  titled(QStringLiteral("Dentist"), at(9));
  // With no exact match for the swapped letters, the fuzzy pass finds "Dentist".
  EXPECT_EQ(titles(QStringLiteral("dentsit")), QStringList({"Dentist"}));
  titled(QStringLiteral("Dentistry plan"), at(11));
  // Matching works on parts of words, so "dentist" finds "Dentistry plan" too, and the 11:00 task
  // comes before the 9:00 one.
  EXPECT_EQ(titles(QStringLiteral("dentist")), QStringList({"Dentistry plan", "Dentist"}));
  titled(QStringLiteral("Dentsit typo"), at(12));
  // The same query as above now has an exact match, so the fuzzy match on "Dentist" drops out.
  EXPECT_EQ(titles(QStringLiteral("dentsit")), QStringList({"Dentsit typo"}));
}

TEST_F(Search, RatingsAndNestedPageTextsAreSearchable) {
  titled(QStringLiteral("Two"), at(9), [](TaskBlock& row) { row.rating = 2; });
  titled(QStringLiteral("Tagged"), at(10), [](TaskBlock& row) {
    row.tagsJson = QStringLiteral(R"(["deep-work"])");
    row.checklistJson = QStringLiteral(R"([{"id":"a","text":"Buy stamps","done":false}])");
  });
  EXPECT_EQ(titles(QStringLiteral("2 stars")), QStringList({"Two"}));
  EXPECT_EQ(titles(QStringLiteral("2 star")), QStringList({"Two"}));
  // The words may come from different fields of one task: "deep-work" is a tag and "stamps" is in
  // a checklist item.
  EXPECT_EQ(titles(QStringLiteral("deep-work stamps")), QStringList({"Tagged"}));
}

TEST_F(Search, SealedTasksNeedToBeUnsealed) {
  const TaskBlock secret = titled(QStringLiteral("Secret diary"), at(8), sealed);
  EXPECT_TRUE(titles(QStringLiteral("diary")).isEmpty());
  // Listing the id as unsealed makes the task visible at the same time at which the search above
  // hides it.
  auto opened = repo().taskSearch().search(QStringLiteral("diary"), {.unsealedIds = {secret.id}});
  ASSERT_TRUE(opened);
  ASSERT_EQ(opened->size(), 1u);
  // One minute before the completion time the seal has not taken effect, so the task is found
  // without being unsealed.
  auto before = repo().taskSearch().search(QStringLiteral("diary"),
                                           {.now = QDateTime(QDate(2025, 6, 10), QTime(8, 59))});
  ASSERT_TRUE(before);
  EXPECT_EQ(before->size(), 1u);
}

TEST_F(Search, EverythingSearchGivesEachKindInOrder) {
  // At 70 characters the line is longer than the 60 kept in a pin's title, so the matching word
  // "trip" lies beyond the cut and the hit still has to be found.
  const QString longLine(70, u'p');
  titled(QStringLiteral("Plan trip"), at(9), [](TaskBlock& row) {
    row.description = QString(120, u'd');
    row.attachmentsJson = QStringLiteral(R"(["files/abc/trip-ticket.pdf"])");
  });
  // The title is blank and the path uses backslashes. The task gives an attachment hit but no task
  // hit, so an attachment's name does not make its task match.
  titled(QStringLiteral("  "), at(10),
         [](TaskBlock& row) { row.attachmentsJson = QStringLiteral(R"(["C:\\docs\\trip.png"])"); });
  ASSERT_TRUE(repo().markers().addPin(longLine + QStringLiteral(" trip\nsecond line")));
  ASSERT_TRUE(repo().markers().setDailyNote(QStringLiteral("Packing for the   trip"), at(8)));
  ASSERT_TRUE(repo().boards().addBoardItem({0, 0}, std::nullopt, BoardItemKind::note,
                                           QStringLiteral("Trip ideas\nmore"), QString()));

  auto hits = repo().taskSearch().searchEverything(QStringLiteral("trip"));
  ASSERT_TRUE(hits) << hits.error().toStdString();
  QList<SearchHitKind> kinds;
  for (const SearchHit& hit : *hits) kinds << hit.kind;
  // Hits are grouped by kind in this fixed order. The checks below go by index and depend on it.
  EXPECT_EQ(kinds, QList<SearchHitKind>({SearchHitKind::task, SearchHitKind::attachment,
                                         SearchHitKind::attachment, SearchHitKind::pin,
                                         SearchHitKind::dailyNote, SearchHitKind::boardNote}));
  const SearchHit& taskHit = (*hits)[0];
  EXPECT_EQ(taskHit.title, "Plan trip");
  // The 120 characters of the description are cut to 90, and the ellipsis is added after them.
  EXPECT_EQ(taskHit.text, QString(90, u'd') + QStringLiteral("…"));
  EXPECT_EQ((*hits)[1].title, "trip-ticket.pdf");
  EXPECT_EQ((*hits)[1].text, "on Plan trip");
  EXPECT_EQ((*hits)[2].title, "trip.png");
  EXPECT_EQ((*hits)[2].text, "on an untitled task");
  EXPECT_EQ((*hits)[3].title, QString(60, u'p') + QStringLiteral("…"));
  EXPECT_EQ((*hits)[4].title, "june 10 2025");
  // Runs of spaces in a note are joined into one for display.
  EXPECT_EQ((*hits)[4].text, "Packing for the trip");
  EXPECT_EQ((*hits)[5].title, "Trip ideas");
  EXPECT_EQ((*hits)[5].text, "on the moodboard");
  // The card was added without a task, so its hit carries no id.
  EXPECT_FALSE((*hits)[5].id);
}

// The pins, notes and cards are kept between searches: each write to them shows in the next one.
TEST_F(Search, EverythingSearchFollowsWritesToPinsNotesAndCards) {
  const auto kinds = [&] {
    auto hits = repo().taskSearch().searchEverything(QStringLiteral("garden"));
    EXPECT_TRUE(hits) << hits.error().toStdString();
    QList<SearchHitKind> found;
    for (const SearchHit& hit : hits.valueOr({})) found << hit.kind;
    return found;
  };
  // Searching before the first write matters: it gives the search a chance to keep empty lists,
  // which the writes below must then replace.
  EXPECT_TRUE(kinds().isEmpty());
  const auto pin = repo().markers().addPin(QStringLiteral("Garden beds"));
  ASSERT_TRUE(pin);
  ASSERT_TRUE(repo().markers().setDailyNote(QStringLiteral("Weeded the garden"), at(8)));
  const auto card = repo().boards().addBoardItem({0, 0}, std::nullopt, BoardItemKind::note,
                                                 QStringLiteral("Gardn plan"), QString());
  ASSERT_TRUE(card);
  // "Gardn" is a fuzzy match while the pin and the note match exactly. All three appear, so an
  // exact match in one kind does not switch off fuzzy matching in another.
  EXPECT_EQ(kinds(), QList<SearchHitKind>({SearchHitKind::pin, SearchHitKind::dailyNote,
                                           SearchHitKind::boardNote}));
  ASSERT_TRUE(repo().markers().deletePin(pin->id));
  // Setting the note again for the same day replaces its text, so the old word must no longer be
  // found.
  ASSERT_TRUE(repo().markers().setDailyNote(QStringLiteral("Rain all day"), at(8)));
  EXPECT_EQ(kinds(), QList<SearchHitKind>({SearchHitKind::boardNote}));
  ASSERT_TRUE(repo().boards().deleteBoardItem(card->id));
  EXPECT_TRUE(kinds().isEmpty());
}

TEST_F(Search, SealedTasksLeaveNoAttachmentOrCardHits) {
  const TaskBlock secret = titled(QStringLiteral("Locked away"), at(8), [](TaskBlock& row) {
    sealed(row);
    row.attachmentsJson = QStringLiteral(R"(["/x/hidden-scan.pdf"])");
  });
  // The card is linked to the sealed task and matches by its own text, so it is the link that has
  // to hide it.
  ASSERT_TRUE(repo().boards().addBoardItem({0, 0}, secret.id, BoardItemKind::note,
                                           QStringLiteral("hidden plan"), QString()));
  auto hits = repo().taskSearch().searchEverything(QStringLiteral("hidden"));
  ASSERT_TRUE(hits);
  EXPECT_TRUE(hits->isEmpty());
}

TEST_F(Search, DailyNoteChecklistJsonIsSearchedAsText) {
  ASSERT_TRUE(repo().markers().setDailyNoteChecklist(
      {{.id = QStringLiteral("1"), .text = QStringLiteral("Water plants"), .done = true}}, at(9)));
  // The word "true" appears in none of the item texts. It matches the done flag in the stored
  // JSON, and the hit has no text because the day has a checklist but no written note.
  auto hits = repo().taskSearch().searchEverything(QStringLiteral("true"));
  ASSERT_TRUE(hits);
  ASSERT_EQ(hits->size(), 1);
  EXPECT_EQ(hits->first().kind, SearchHitKind::dailyNote);
  EXPECT_FALSE(hits->first().text);
}

}  // namespace
}  // namespace nolvex::testing

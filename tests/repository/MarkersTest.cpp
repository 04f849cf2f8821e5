/*
 * Checks when markers next fall due and how the marker store saves, edits and lists them. The
 * first tests call the static date calculation on markers built in memory, so they need no
 * database. The fixture tests write through the store, then either read the rows back from the
 * database or ask for what is due at a chosen moment. Times are local, so results depend on the
 * process time zone, which the last test switches for its own dates.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex {
namespace {

using testing::RepositoryFixture;

QDateTime local(int year, int month, int day, int hour = 0, int minute = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// The fixed id is enough because these markers are handed straight to the calculation and never
// stored. The recurrence is kept as its text name, not as the enum value.
Marker markerAt(const QDateTime& time, MarkerRecurrence recurrence, qint64 leadDays = 0) {
  Marker marker;
  marker.id = QStringLiteral("m");
  marker.time = time;
  marker.recurrence = MarkerRecurrenceX::name(recurrence);
  marker.leadDays = leadDays;
  return marker;
}

TEST(NextOccurrence, RecurringDatesRunOverTheMonthsEnd) {
  struct Case {
    const char* what;
    QDateTime time;
    MarkerRecurrence recurrence;
    QDateTime now;
    std::optional<QDateTime> expected;
  };
  // A day the month lacks rolls into the next one: 31 April becomes 1 May, and 29 February 2025
  // becomes 1 March. The roll starts from the original day, so on 5 May the monthly marker still
  // gives 31 May. Passing is judged by calendar day: 09:30 still counts at 18:00 that day, while
  // 23:59 is gone two minutes later, after midnight.
  const Case cases[] = {
      {"29 Feb yearly, common year", local(2024, 2, 29, 8), MarkerRecurrence::yearly,
       local(2025, 2, 10, 12), local(2025, 3, 1, 8)},
      {"29 Feb yearly, after its day", local(2024, 2, 29, 8), MarkerRecurrence::yearly,
       local(2025, 3, 2, 12), local(2026, 3, 1, 8)},
      {"31st monthly in April", local(2025, 1, 31, 9), MarkerRecurrence::monthly,
       local(2025, 4, 10, 12), local(2025, 5, 1, 9)},
      {"31st monthly in May", local(2025, 1, 31, 9), MarkerRecurrence::monthly,
       local(2025, 5, 5, 12), local(2025, 5, 31, 9)},
      {"15th monthly across the year", local(2025, 1, 15, 9), MarkerRecurrence::monthly,
       local(2025, 12, 20, 12), local(2026, 1, 15, 9)},
      {"yearly, earlier the same day", local(2020, 6, 10, 9, 30), MarkerRecurrence::yearly,
       local(2025, 6, 10, 18), local(2025, 6, 10, 9, 30)},
      {"one-time, yesterday", local(2025, 6, 9, 23, 59), MarkerRecurrence::none,
       local(2025, 6, 10, 0, 1), std::nullopt},
      {"one-time, earlier today", local(2025, 6, 10, 7), MarkerRecurrence::none,
       local(2025, 6, 10, 18), local(2025, 6, 10, 7)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MarkerStore::nextOccurrenceOf(markerAt(c.time, c.recurrence), c.now), c.expected)
        << c.what;
  }
}

// A stored 09:00:42 recurs at 09:00:00, so the expected value has whole minutes.
TEST(NextOccurrence, SecondsOfARecurringMarkerAreDropped) {
  const auto next = MarkerStore::nextOccurrenceOf(
      markerAt(QDateTime(QDate(2020, 7, 1), QTime(9, 0, 42)), MarkerRecurrence::yearly),
      local(2025, 6, 10));
  EXPECT_EQ(next, local(2025, 7, 1, 9));
}

class MarkersTest : public RepositoryFixture {
 protected:
  // Keeps the order the store returns, so callers check sorting as well as content. A failed query
  // gives an empty list.
  QStringList dueLabels(const QDateTime& now) {
    QStringList out;
    for (const DueOccasion& due : repo().markers().occasionsDue(now).valueOr({})) {
      out << due.marker.label +
                 (due.isLeadUp ? QStringLiteral(" ahead") : QStringLiteral(" today"));
    }
    return out;
  }

  std::vector<Marker> markers() { return db().getAllMarkers().valueOr({}); }
};

TEST_F(MarkersTest, AddedMarkersAndOccasionsAreStoredWithoutAnUndoStep) {
  const Marker plain =
      repo().markers().addMarker(at(11), QStringLiteral("Standup"), true).valueOr({});
  const Marker occasion = repo()
                              .markers()
                              .addOccasion(local(1990, 8, 2), QStringLiteral("Birthday"), 3, false,
                                           MarkerRecurrence::yearly)
                              .valueOr({});
  ASSERT_EQ(markers().size(), 2u);
  // The occasion was added second but comes first, since its 1990 date is earlier than the
  // marker's.
  EXPECT_EQ(markers()[1], plain);
  EXPECT_EQ(plain.recurrence, QStringLiteral("none"));
  EXPECT_EQ(plain.leadDays, 0);
  EXPECT_EQ(plain.createdAt, clock().now());
  EXPECT_EQ(markers()[0], occasion);
  EXPECT_EQ(occasion.recurrence, QStringLiteral("yearly"));
  EXPECT_EQ(occasion.leadDays, 3);
  EXPECT_FALSE(occasion.notify);
  EXPECT_EQ(undo().undoCount(), 0);
}

TEST_F(MarkersTest, MoveRenameAndMuteChangeOneFieldAndUnknownIdsNothing) {
  const Marker added =
      repo().markers().addMarker(at(11), QStringLiteral("Standup"), true).valueOr({});
  ASSERT_TRUE(repo().markers().moveMarker(added.id, at(12)));
  ASSERT_TRUE(repo().markers().renameMarker(added.id, QStringLiteral("Lunch")));
  ASSERT_TRUE(repo().markers().setMarkerNotify(added.id, false));
  // Starting from the stored marker and changing three fields means the whole-row comparison also
  // catches an edit that touches anything else.
  Marker expected = added;
  expected.time = at(12);
  expected.label = QStringLiteral("Lunch");
  expected.notify = false;
  EXPECT_EQ(markers(), std::vector<Marker>{expected});

  // An unknown id counts as success and leaves the rows as they were.
  EXPECT_TRUE(repo().markers().moveMarker(QStringLiteral("missing"), at(13)));
  EXPECT_TRUE(repo().markers().renameMarker(QStringLiteral("missing"), QStringLiteral("x")));
  EXPECT_TRUE(repo().markers().setMarkerNotify(QStringLiteral("missing"), true));
  EXPECT_EQ(markers(), std::vector<Marker>{expected});

  ASSERT_TRUE(repo().markers().deleteMarker(added.id));
  EXPECT_TRUE(markers().empty());
}

TEST_F(MarkersTest, UpdateOccasionWritesOnlyTheGivenColumns) {
  const Marker added = repo()
                           .markers()
                           .addOccasion(local(1990, 8, 2), QStringLiteral("Birthday"), 3, true,
                                        MarkerRecurrence::yearly)
                           .valueOr({});
  // Fields left out of the update keep their stored values, so an explicit false must be told
  // apart from a field not given.
  ASSERT_TRUE(repo().markers().updateOccasion(added.id, {.notify = false}));
  Marker expected = added;
  expected.notify = false;
  EXPECT_EQ(markers(), std::vector<Marker>{expected});

  ASSERT_TRUE(repo().markers().updateOccasion(
      added.id, {.leadDays = 7, .recurrence = MarkerRecurrence::monthly}));
  expected.leadDays = 7;
  expected.recurrence = QStringLiteral("monthly");
  EXPECT_EQ(markers(), std::vector<Marker>{expected});

  EXPECT_TRUE(repo().markers().updateOccasion(QStringLiteral("missing"), {.notify = true}));
  // An update with no fields set succeeds and changes nothing.
  EXPECT_TRUE(repo().markers().updateOccasion(added.id, {}));
  EXPECT_EQ(markers(), std::vector<Marker>{expected});
}

TEST_F(MarkersTest, OccasionsDueTodayAndWithinTheirLeadDays) {
  // Seen from 10 June, the 13th is 3 days off and within its 3 lead days, the 14th is 4 days off
  // and left out, and the 11th has no lead days to announce it.
  repo().markers().addOccasion(local(2000, 6, 13), QStringLiteral("Three ahead"), 3, true,
                               MarkerRecurrence::yearly);
  repo().markers().addOccasion(local(2000, 6, 14), QStringLiteral("Four ahead"), 3, true,
                               MarkerRecurrence::yearly);
  repo().markers().addOccasion(local(2000, 6, 11), QStringLiteral("Tomorrow, no lead"), 0, true,
                               MarkerRecurrence::yearly);
  repo().markers().addOccasion(local(2000, 6, 10, 9, 30), QStringLiteral("Earlier today"), 0, true,
                               MarkerRecurrence::yearly);
  repo().markers().addMarker(at(7), QStringLiteral("Plain"), true);
  // Muting does not hide a marker from the due list; it is expected below with the others.
  repo().markers().addMarker(at(7, 30), QStringLiteral("Muted"), false);
  repo().markers().addMarker(local(2025, 6, 9, 23), QStringLiteral("Yesterday"), true);

  // The order follows the stored times, not the due times: the two occasions from 2000 precede the
  // 07:00 marker, although one of them is due only on the 13th.
  EXPECT_EQ(dueLabels(at(18)),
            (QStringList{QStringLiteral("Earlier today today"), QStringLiteral("Three ahead ahead"),
                         QStringLiteral("Plain today"), QStringLiteral("Muted today")}));
  const auto due = repo().markers().occasionsDue(at(18)).valueOr({});
  EXPECT_EQ(due[0].due, at(9, 30));
  // A lead-up entry carries the day of the occasion itself in the current year, not the day it is
  // announced.
  EXPECT_EQ(due[1].due, local(2025, 6, 13));
}

TEST_F(MarkersTest, LeadDaysCountCalendarDaysAcrossADaylightSavingChange) {
  const QByteArray oldZone = qgetenv("TZ");
  qputenv("TZ", "Europe/Berlin");
  // The C library rereads TZ here, which has to happen before the local times below are built.
  tzset();
  // 30 March 2025 lasts 23 hours in Berlin: by elapsed time the 31st would be "0 days" away.
  repo().markers().addOccasion(local(2000, 3, 31), QStringLiteral("Spring"), 1, true,
                               MarkerRecurrence::yearly);
  const auto due = repo().markers().occasionsDue(local(2025, 3, 30)).valueOr({});
  ASSERT_EQ(due.size(), 1);
  EXPECT_TRUE(due[0].isLeadUp);
  EXPECT_EQ(due[0].due, local(2025, 3, 31));
  qputenv("TZ", oldZone);
  tzset();
}

}  // namespace
}  // namespace nolvex

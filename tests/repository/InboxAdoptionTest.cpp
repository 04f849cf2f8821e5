/*
 * Adopts inbox deliveries through the import store and compares the resulting tasks with what was
 * sent. The cases follow a sent task or a form answer from its delivery struct to a timed block,
 * an unscheduled task or a child of a collection. The last case imports one calendar under two
 * source names and forgets one of them, so that trashing by source can be told apart from trashing
 * by event.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/ImportStore.h"
#include "state/repository/PageStore.h"

namespace nolvex::testing {
namespace {

class InboxAdoption : public RepositoryFixture {
 protected:
  // Success has two levels: the call must not fail, and it must hand back a task. If either is
  // missing an empty TaskBlock is returned, so the caller's checks fail without reading through an
  // empty value.
  TaskBlock adopt(const InboxDelivery& delivery) {
    auto adopted = repo().imports().adoptDelivery(delivery);
    EXPECT_TRUE(adopted) << adopted.error().toStdString();
    EXPECT_TRUE(adopted && adopted.value());
    return adopted && adopted.value() ? **adopted : TaskBlock{};
  }
};

TEST_F(InboxAdoption, SentTasksArePlacedOrTrayedWithTheirNotesAndTags) {
  const TaskBlock timed = adopt({ApiTask{
      .id = "a1", .title = "Standup", .notes = "Room 4", .start = at(14), .tags = {"work"}}});
  EXPECT_EQ(timed.start, at(14));
  // No end was sent, so the 14:00 start gets half an hour.
  EXPECT_EQ(timed.end, at(14, 30));
  EXPECT_FALSE(timed.unscheduled);
  EXPECT_EQ(timed.description, "Room 4");
  EXPECT_EQ(TaskBlockX::tags(timed), QStringList{"work"});

  const TaskBlock later = adopt({ApiTask{.id = "a2", .title = "Read"}});
  EXPECT_TRUE(later.unscheduled);
  // Even a task without a start carries a valid range, an hour long.
  EXPECT_EQ(later.start.secsTo(later.end), 3600);
}

TEST_F(InboxAdoption, FormAnswersBecomeCollectionRowsOrNotedTrayTasks) {
  const TaskBlock reading = repo().pages().createCollection("Reading").value();
  const TaskBlock row = adopt({FormResponse{.id = "f1",
                                            .formTitle = "Books",
                                            .target = reading.id,
                                            .title = "Dune",
                                            .values = {{"Author", "Herbert"}, {"Title", "Dune"}}}});
  EXPECT_EQ(row.parentId, reading.id);
  const auto author = TaskBlockX::property(row, "Author");
  ASSERT_TRUE(author);
  EXPECT_EQ(author->value, "Herbert");

  const TaskBlock loose = adopt({FormResponse{.id = "f2",
                                              .formTitle = "Feedback",
                                              .title = "Great app",
                                              .values = {{"Mood", "happy"}, {"Note", "hi"}}}});
  EXPECT_TRUE(loose.unscheduled);
  EXPECT_EQ(loose.description, "From the form \"Feedback\":\nMood: happy\nNote: hi");
}

TEST_F(InboxAdoption, ForgettingASourceTrashesOnlyItsTasks) {
  const QString calendar = QStringLiteral(
      "BEGIN:VCALENDAR\r\n"
      "BEGIN:VEVENT\r\nUID:u1\r\nSUMMARY:One\r\nDTSTART:20250611T090000\r\n"
      "DTEND:20250611T100000\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:u2\r\nSUMMARY:Two\r\nDTSTART:20250612T090000\r\n"
      "DTEND:20250612T100000\r\nEND:VEVENT\r\n"
      "END:VCALENDAR\r\n");
  ASSERT_TRUE(repo().imports().importIcs(calendar, "work.ics"));
  ASSERT_TRUE(repo().imports().importIcs(calendar, "home.ics"));
  // Both events of work.ics go, though home.ics brought in the same UIDs. The -1 stands for a
  // failed call, which a plain 0 would hide.
  EXPECT_EQ(repo().imports().forgetSource("work.ics").valueOr(-1), 2);
  EXPECT_TRUE(repo().imports().blocksFromSource("work.ics").value().empty());
  EXPECT_EQ(repo().imports().blocksFromSource("home.ics").value().size(), 2u);
  EXPECT_EQ(db().getDeletedBlocks().value().size(), 2u);
}

}  // namespace
}  // namespace nolvex::testing

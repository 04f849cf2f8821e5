/*
 * Holds the JSON form of checklist items steady through writing, reading and copying. The id is
 * required and wrong types are errors, but an unknown effort or an unusable target date falls back
 * to unset. Comparisons go through the dumped text, which checks key order together with the
 * values.
 */
#include <gtest/gtest.h>

#include "core/JsonRead.h"
#include "models/task/ChecklistItem.h"

namespace nolvex {
namespace {

TEST(ChecklistItem, WritesOnlySetOptionalKeys) {
  // "done" is written even when false; effort, parent and target appear only when set.
  EXPECT_EQ(encodeChecklist({{.id = "1", .text = "Buy"}}),
            R"([{"id":"1","text":"Buy","done":false}])");
  const ChecklistItem full{.id = "2",
                           .text = "Call",
                           .done = true,
                           .effort = TaskEffort::high,
                           .parentId = "1",
                           .targetAt = QDateTime(QDate(2025, 6, 10), QTime(9, 0), Qt::UTC)};
  EXPECT_EQ(dumpJsonUtf8(full.toJson()),
            R"({"id":"2","text":"Call","done":true,"effort":"high","parentId":"1",)"
            R"("targetAt":"2025-06-10T09:00:00.000Z"})");
  const auto back = decodeChecklist(encodeChecklist({full}));
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(dumpJsonUtf8(back->first().toJson()), dumpJsonUtf8(full.toJson()));
}

TEST(ChecklistItem, ReadsDefaultsAndDropsBadTargets) {
  // "huge" is a string, so it falls back to none, while a number for effort is an error in the
  // next test. The target is more lenient: both a bad date and a number leave it unset.
  const auto item =
      ChecklistItem::fromJson(Json::parse(R"({"id":"1","effort":"huge","targetAt":"soon"})"));
  ASSERT_TRUE(item.ok());
  EXPECT_EQ(item->text, "");
  EXPECT_FALSE(item->done);
  EXPECT_EQ(item->effort, TaskEffort::none);
  EXPECT_FALSE(item->targetAt);
  EXPECT_FALSE(ChecklistItem::fromJson(Json::parse(R"({"id":"1","targetAt":5})"))->targetAt);
}

TEST(ChecklistItem, WrongTypesAreErrors) {
  for (const char* text : {R"({"text":"x"})", R"({"id":null})", R"({"id":1})",
                           R"({"id":"1","text":2})", R"({"id":"1","done":"yes"})",
                           R"({"id":"1","effort":3})", R"({"id":"1","parentId":[]})", "[]"}) {
    const auto item = ChecklistItem::fromJson(Json::parse(text));
    ASSERT_FALSE(item.ok()) << text;
    EXPECT_TRUE(item.error().startsWith(kJsonTypeError)) << text;
  }
  // Empty text is a format error here, not an empty checklist, so a caller has to handle an absent
  // list before decoding.
  EXPECT_TRUE(decodeChecklist("").error().startsWith(kJsonFormatError));
}

TEST(ChecklistItem, CopyWithClearFlagsWin) {
  const ChecklistItem item{.id = "1", .text = "t", .parentId = "p"};
  // The current time cannot make this test unstable, because the clear flag discards it.
  const ChecklistItem copy = item.copyWith({.done = true,
                                            .parentId = "q",
                                            .clearParent = true,
                                            .targetAt = QDateTime::currentDateTime(),
                                            .clearTarget = true});
  EXPECT_TRUE(copy.done);
  EXPECT_FALSE(copy.parentId);
  EXPECT_FALSE(copy.targetAt);
  EXPECT_EQ(item.copyWith({.parentId = "q"}).parentId, "q");
}

}  // namespace
}  // namespace nolvex

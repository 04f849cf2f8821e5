/*
 * Covers the marker store: pins, daily notes and saved selections, each read back through the
 * database or a watch. Pins and notes are saved without undo steps, which the tests confirm by a
 * count of zero. A saved selection is either a frozen list of task ids or a rule, and both go
 * through the same resolve call to become tasks. Stored JSON that cannot be read resolves to no
 * tasks, not to an error.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "data/SavedListQueries.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex::testing {
namespace {

class PinsAndNotes : public RepositoryFixture {};

TEST_F(PinsAndNotes, NewPinsGoLastAndEditsTouchOnlyTheirColumn) {
  auto first = repo().markers().addPin();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->position, 0);
  EXPECT_EQ(first->createdAt, clock().now());
  const auto& palette = TaskStore::kAutoColors;
  // The colour is held in 64 bits and is cut to 32 here to compare with the palette.
  EXPECT_NE(std::find(palette.begin(), palette.end(), static_cast<quint32>(first->colorValue)),
            palette.end());

  // A pin at position 5 leaves a gap after 0. The next pin gets 6, one past the highest position,
  // and not 2, which a count of the pins would give.
  Pin later = *first;
  later.id = QStringLiteral("five");
  later.position = 5;
  ASSERT_TRUE(db().upsertPin(later.toCompanion()));
  auto next = repo().markers().addPin(QStringLiteral("Call mum"), 0xFF112233);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->position, 6);
  EXPECT_EQ(next->colorValue, qint64{0xFF112233});

  ASSERT_TRUE(repo().markers().setPinText(next->id, QStringLiteral("Call dad")));
  ASSERT_TRUE(repo().markers().setPinCollapsed(next->id, true));
  // No pin has this id; the call still succeeds, and the colour checked below shows that no other
  // pin was changed.
  ASSERT_TRUE(repo().markers().setPinColor(QStringLiteral("nobody"), 0xFF000000));
  ASSERT_TRUE(repo().markers().deletePin(first->id));
  auto pins = db().getAllPins();
  ASSERT_TRUE(pins);
  ASSERT_EQ(pins->size(), 2u);
  EXPECT_EQ(pins->back().body, "Call dad");
  EXPECT_TRUE(pins->back().collapsed);
  EXPECT_EQ(pins->back().colorValue, qint64{0xFF112233});
  EXPECT_EQ(undo().undoCount(), 0);
}

TEST_F(PinsAndNotes, DailyNoteTextAndChecklistAreSavedApart) {
  QStringList learned;
  CompanionHooks hooks;
  hooks.sawText = [&](const QString& text, const QString& source) {
    learned << source + u'=' + text;
  };
  // Hooks are handed over at construction, so this test builds its own repository. It uses the
  // same database and undo manager as the fixture, which lets db() and undo() see its writes.
  TaskRepository repository(container().read(databaseProvider), undo(),
                            std::make_shared<FixedClock>(clock().now()), hooks);

  // Saving the checklist first has to create the day's row, with empty text. The later text saves
  // then fill that row in without losing the item.
  ASSERT_TRUE(repository.markers().setDailyNoteChecklist(
      {{.id = QStringLiteral("a"), .text = QStringLiteral("Stretch")}}, at(7)));
  auto created = db().getDailyNote(at(7));
  ASSERT_TRUE(created && created.value());
  EXPECT_EQ((*created)->description, "");

  ASSERT_TRUE(repository.markers().setDailyNote(QStringLiteral("Morning"), at(8)));
  // 7:00, 8:00 and 23:59 all belong to one day and so to one row, whose key is the day's midnight.
  ASSERT_TRUE(repository.markers().setDailyNote(QStringLiteral("Evening"), at(23, 59)));
  auto notes = db().getAllDailyNotes();
  ASSERT_TRUE(notes);
  ASSERT_EQ(notes->size(), 1u);
  EXPECT_EQ(notes->front().description, "Evening");
  EXPECT_TRUE(notes->front().checklistJson.contains(QStringLiteral("Stretch")));
  EXPECT_EQ(notes->front().day, QDateTime(QDate(2025, 6, 10), QTime(0, 0)));
  // Only text reaches the hook, with the day in its source; the checklist save is missing from
  // this list.
  EXPECT_EQ(learned, QStringList({"note:2025-06-10=Morning", "note:2025-06-10=Evening"}));
  EXPECT_EQ(undo().undoCount(), 0);
}

TEST_F(PinsAndNotes, FrozenSelectionsResolveToLiveTasksByStart) {
  const TaskBlock late = task(QStringLiteral("default"), at(15), at(16));
  const TaskBlock early = task(QStringLiteral("default"), at(9), at(10));
  const TaskBlock gone = task(QStringLiteral("default"), at(11), at(12), false, true);
  // The ids go in as late, gone, early. Resolving drops gone and sorts the rest by start, so the
  // 9:00 task comes before the 15:00 one.
  auto saved = repo().markers().saveSelection(QStringLiteral("Mine"), {late.id, gone.id, early.id});
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->ruleJson);
  auto resolved = repo().markers().resolveSelection(*saved);
  ASSERT_TRUE(resolved);
  ASSERT_EQ(resolved->size(), 2u);
  EXPECT_EQ((*resolved)[0].id, early.id);
  EXPECT_EQ((*resolved)[1].id, late.id);

  SavedSelection mixed = *saved;
  // One valid id stands beside the number 7, and it is not rescued from the list.
  mixed.blockIdsJson = QStringLiteral("[\"%1\", 7]").arg(early.id);
  auto wrongTyped = repo().markers().resolveSelection(mixed);
  ASSERT_TRUE(wrongTyped);
  EXPECT_TRUE(wrongTyped->empty()) << "a list holding a non-text reads as no list";

  SavedSelection unreadable = *saved;
  unreadable.blockIdsJson = QStringLiteral("[]");
  // A rule that is present but broken must match nothing; falling back to an empty rule could
  // select far too many tasks.
  unreadable.ruleJson = QStringLiteral("{not json");
  auto none = repo().markers().resolveSelection(unreadable);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

TEST_F(PinsAndNotes, SmartViewsStoreTheirRuleAndOnlyARealLens) {
  task(QStringLiteral("default"), at(9), at(10));
  task(QStringLiteral("default"), at(11), at(12), true);
  FilterRule rule;
  rule.tray = true;
  // A default lens is stored as null, and the rule's JSON names only the field that was set.
  auto bare = repo().markers().saveFilter(QStringLiteral("All"), rule, ViewLens{});
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->blockIdsJson, "[]");
  EXPECT_EQ(bare->ruleJson, R"({"tray":true})");
  EXPECT_FALSE(bare->lensJson);
  auto resolved = repo().markers().resolveSelection(*bare);
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->size(), 2u);

  ASSERT_TRUE(repo().markers().setSelectionLens(*bare, ViewLens{.view = QStringLiteral("board")}));
  std::optional<SavedSelections> listed;
  {
    // No events are drained here, so the first rows have to arrive before the inner scope closes.
    auto watch = repo().markers().watchSavedSelections(
        [&](Result<SavedSelections> rows) { listed = rows.valueOr({}); });
  }
  ASSERT_TRUE(listed);
  ASSERT_EQ(listed->size(), 1u);
  EXPECT_TRUE(listed->front().lensJson);
  EXPECT_EQ(listed->front().ruleJson, bare->ruleJson);

  ASSERT_TRUE(repo().markers().deleteSavedSelection(bare->id));
}

}  // namespace
}  // namespace nolvex::testing

/*
 * Exercises edits to single fields of stored tasks and the queries that gather those fields over
 * all tasks. A typical test writes tasks through the fixture, edits them through repo().fields(),
 * then reads the rows back and looks at the latest undo label. Several tests start from a task
 * split into three parts, because a title, tags or fields reach all the parts while a rating stays
 * on one. Others write rows directly to the database, to hold contents in a form the edit methods
 * would have normalised.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "RepositoryFixture.h"
#include "data/SavedListQueries.h"
#include "models/page/BlockPage.h"
#include "models/page/PageBlock.h"
#include "models/page/PageLayout.h"
#include "models/task/ChecklistItem.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "models/task/TaskTag.h"
#include "state/companion/CompanionTeachingCells.h"
#include "state/repository/NameCount.h"
#include "state/repository/SealCodes.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskSplitStore.h"
#include "state/repository/UndoManager.h"
#include "support/SealWaits.h"
#include "utils/SealCode.h"

namespace nolvex::testing {
namespace {

class FieldEdits : public RepositoryFixture {
 protected:
  // A task split into three parts; the middle one is returned with the others.
  std::vector<TaskBlock> threeParts() {
    // The first cut is at 10:00 and the second cuts the resulting continuation at 11:00.
    const TaskBlock row = task("default", at(9), at(12));
    auto first = repo().splits().splitBlock(row.id, at(10));
    auto second = repo().splits().splitBlock(first->continuation.id, at(11));
    // The rows are read again after both splits, so the copies match the database; the tests later
    // compare whole rows with them.
    return {stored(row.id), stored(second->first.id), stored(second->continuation.id)};
  }
};

TEST_F(FieldEdits, TitleReachesEveryPartInOneStep) {
  const auto parts = threeParts();
  // The edit goes through the middle part, so it has to reach both an earlier and a later one.
  auto renamed = repo().fields().setTitle(parts[1].id, "New");
  ASSERT_TRUE(renamed && renamed.value());
  for (const TaskBlock& part : parts) {
    const TaskBlock now = stored(part.id);
    EXPECT_EQ(now.title, "New");
    EXPECT_EQ(TaskBlockX::history(now).last().type, HistoryEventType::titleChanged);
    EXPECT_EQ(TaskBlockX::history(now).last().detail, "New");
  }
  EXPECT_EQ(undo().state().undoLabel, "Rename block");
  ASSERT_TRUE(undo().undo());
  // The whole row is compared, so a single undo must also take back the history event on each
  // part.
  for (const TaskBlock& part : parts) EXPECT_EQ(stored(part.id), part);
  // An unknown id is not an error: the call succeeds with the value false.
  EXPECT_FALSE(repo().fields().setTitle("missing", "x").value());
}

TEST_F(FieldEdits, PerRowEditsStayOnOnePart) {
  const auto parts = threeParts();
  ASSERT_TRUE(repo().fields().setRating(parts[0].id, 3).value());
  EXPECT_EQ(stored(parts[0].id).rating, 3);
  EXPECT_FALSE(stored(parts[1].id).rating);
  // The rating is logged in the history as text, and clearing it with no value is logged as
  // "Cleared" instead of a number.
  EXPECT_EQ(TaskBlockX::history(stored(parts[0].id)).last().detail, "3★");
  EXPECT_EQ(undo().state().undoLabel, "Rate block");
  ASSERT_TRUE(repo().fields().setRating(parts[0].id, std::nullopt).value());
  EXPECT_EQ(TaskBlockX::history(stored(parts[0].id)).last().detail, "Cleared");

  ASSERT_TRUE(repo().fields().setNeverExpires(parts[0].id, true).value());
  // Both directions use the same method, but the label depends on the value being set.
  EXPECT_EQ(undo().state().undoLabel, "Never expires");
  ASSERT_TRUE(repo().fields().setNeverExpires(parts[0].id, false).value());
  EXPECT_EQ(undo().state().undoLabel, "Expires again");
}

TEST_F(FieldEdits, SyncedFieldLabels) {
  const TaskBlock row = task("default", at(9), at(10));
  struct Case {
    std::function<void()> edit;
    const char* label;
  };
  // No two labels are alike, so an edit that recorded no step would leave the label of the
  // previous case and fail. The empty checklist and the blank icon therefore have to be recorded
  // as well.
  const Case cases[] = {
      {[&] { repo().fields().setDescription(row.id, "d"); }, "Edit description"},
      {[&] { repo().fields().setChecklist(row.id, {}); }, "Edit checklist"},
      {[&] { repo().fields().setPriority(row.id, TaskPriority::high); }, "Set priority"},
      {[&] { repo().fields().setColor(row.id, 0xFF112233); }, "Change color"},
      {[&] { repo().fields().setDueDate(row.id, at(18)); }, "Set due date"},
      {[&] { repo().fields().setHighFocus(row.id, true); }, "Toggle focus"},
      {[&] { repo().fields().setIcon(row.id, "  "); }, "Set icon"},
      {[&] {
         repo().fields().setAttachments(row.id, {"/a", "/b"});
       },
       "Update attachments"},
      {[&] { repo().fields().setVoiceNote(row.id, "/v.m4a"); }, "Update voice note"},
  };
  for (const Case& c : cases) {
    c.edit();
    EXPECT_EQ(undo().state().undoLabel, c.label);
  }
  const TaskBlock edited = stored(row.id);
  EXPECT_EQ(edited.priority, "high");
  EXPECT_EQ(edited.colorValue, 0xFF112233);
  // The blank icon of two spaces was stored as no icon at all; the one set below is stored without
  // its outer spaces.
  EXPECT_FALSE(edited.icon);
  EXPECT_EQ(edited.attachmentsJson, R"(["/a","/b"])");
  ASSERT_TRUE(repo().fields().setIcon(row.id, " A ").value());
  EXPECT_EQ(stored(row.id).icon, std::optional<QString>("A"));
}

TEST_F(FieldEdits, TagsAndFieldsAreNormalised) {
  const auto parts = threeParts();
  // The three entries become two tags: " Deep Work " and "deep-work" are the same once normalised,
  // and "c++ / rust" shrinks to "c-rust". The stored list is sorted, and it is read here from a
  // different part than the one edited.
  ASSERT_TRUE(
      repo().fields().setTags(parts[0].id, {" Deep Work ", "c++ / rust", "deep-work"}).value());
  EXPECT_EQ(TaskBlockX::tags(stored(parts[2].id)), (QStringList{"c-rust", "deep-work"}));
  // The name is normalised before the list is searched, so adding a tag that is already there
  // succeeds without making a duplicate.
  ASSERT_TRUE(repo().fields().addTag(parts[0].id, "Deep Work").value());
  EXPECT_EQ(TaskBlockX::tags(stored(parts[0].id)), (QStringList{"c-rust", "deep-work"}));
  EXPECT_EQ(undo().state().undoLabel, "Set tags");
  // Removal normalises its argument too; otherwise "Deep Work" would not find the stored
  // "deep-work".
  ASSERT_TRUE(repo().fields().removeTag(parts[0].id, "Deep Work").value());
  EXPECT_EQ(TaskBlockX::tags(stored(parts[1].id)), (QStringList{"c-rust"}));

  // The other part's own fields are replaced by this part's list with the new field.
  TaskBlock other = stored(parts[2].id);
  // Written directly so that this part alone holds the field "x". Going through setProperty would
  // have given it to all three parts.
  other.propertiesJson = R"([{"name":"x","value":"1"}])";
  ASSERT_TRUE(db().upsertBlock(other.toCompanion()));
  // The name is trimmed, lowercased and has its inner spaces reduced to one, giving "due date";
  // the value is only trimmed.
  ASSERT_TRUE(repo().fields().setProperty(parts[0].id, " Due   Date ", " soon ").value());
  const auto fields = TaskBlockX::properties(stored(parts[2].id));
  ASSERT_EQ(fields.size(), 1);
  EXPECT_EQ(fields[0].name, "due date");
  EXPECT_EQ(fields[0].value, "soon");
  EXPECT_EQ(undo().state().undoLabel, "Set field");
  // A blank value removes the field, whereas a blank name, tried below, changes nothing and
  // returns false.
  ASSERT_TRUE(repo().fields().setProperty(parts[0].id, "due date", "   ").value());
  EXPECT_TRUE(TaskBlockX::properties(stored(parts[0].id)).isEmpty());
  EXPECT_FALSE(repo().fields().setProperty(parts[0].id, "   ", "v").value());

  // Nothing of "!!!" is left after normalising, and such a search finds no tasks instead of all of
  // them.
  EXPECT_TRUE(repo().fields().tasksTagged("!!!").value().empty());
  EXPECT_EQ(repo().fields().tasksTagged("C-Rust").value().size(), 3u);
  const auto inUse = repo().fields().tagsInUse().value();
  ASSERT_EQ(inUse.size(), 1);
  // Counts go by row, so the one split task counts three times, once for each part.
  EXPECT_EQ(inUse[0], (NameCount{3, "c-rust"}));
}

// Only tag lists are read for every task, yet the answer is the one a reading of every whole row
// gives: stored lists written by hand in any form, a deleted task, tray tasks, tasks without
// tags and tasks starting together, in the same order.
TEST_F(FieldEdits, TaggedTasksMatchAReadingOfEveryRow) {
  // Entries 0, 1, 5 and 7 hold the tag once normalised, but row 7 is deleted, which leaves three
  // matches. The empty text and "not json" must read as no tags and not as a failure.
  const char* lists[] = {R"(["Deep Work","x"])",
                         R"(["deep-work"])",
                         "",
                         R"(["other"])",
                         "not json",
                         R"([" DEEP__work "])",
                         "[]",
                         R"(["deep-work"])"};
  for (int i = 0; i < 8; ++i) {
    // Starts cycle through 9, 10 and 11, so rows 0, 3 and 6 begin together. Row 5 is in the tray
    // and row 7 is deleted.
    TaskBlock row = task("default", at(9 + i % 3), at(12), i == 5, i == 7);
    row.tagsJson = QString::fromUtf8(lists[i]);
    ASSERT_TRUE(db().upsertBlock(row.toCompanion()));
  }
  TaskBlocks expected;
  const TaskBlocks everyRow = db().getAllBlocks().value();
  for (const TaskBlock& row : everyRow) {
    if (TaskTag::decode(row.tagsJson).contains("deep-work")) expected.push_back(row);
  }
  // A fixed count keeps the comparison meaningful: without it, two empty lists would agree and
  // pass.
  ASSERT_EQ(expected.size(), 3u);
  const TaskBlocks tagged = repo().fields().tasksTagged("Deep work").value();
  ASSERT_EQ(tagged.size(), expected.size());
  for (size_t i = 0; i < tagged.size(); ++i) EXPECT_EQ(tagged[i].id, expected[i].id) << i;
}

TEST_F(FieldEdits, NameCountsRankByCountThenName) {
  for (const char* tags : {R"(["b","a"])", R"(["b"])", R"(["c","a"])"}) {
    TaskBlock row = task("default", at(9), at(10));
    row.tagsJson = tags;
    row.propertiesJson = R"([{"name":"size","value":"1"}])";
    ASSERT_TRUE(db().upsertBlock(row.toCompanion()));
  }
  // Trashed tasks count for nothing; tray tasks and unreadable lists as every task tells.
  TaskBlock trashed = task("default", at(11), at(12), false, true);
  // If this row were counted, "c" would rise above 2 and "z" would appear in the result.
  trashed.tagsJson = R"(["c","c","z"])";
  trashed.propertiesJson = R"([{"name":"gone","value":"1"}])";
  ASSERT_TRUE(db().upsertBlock(trashed.toCompanion()));
  TaskBlock tray = task("default", at(11), at(12), true);
  tray.tagsJson = R"(["c"])";
  // Unreadable fields add no names and do not make the query fail for the other tasks.
  tray.propertiesJson = "not a list";
  ASSERT_TRUE(db().upsertBlock(tray.toCompanion()));
  using Counts = QList<NameCount>;
  // "a" and "b" each occur in two of the looped rows, and "c" in one of them plus the tray task.
  // All three tie at 2, so the names decide the order.
  EXPECT_EQ(repo().fields().tagsInUse().value(), (Counts{{2, "a"}, {2, "b"}, {2, "c"}}));
  EXPECT_EQ(repo().fields().propertyNamesInUse().value(), (Counts{{3, "size"}}));
}

TEST_F(FieldEdits, CommentsPerPart) {
  const auto parts = threeParts();
  // A blank comment returns the row as it was and records no step, so the label is still the one
  // left by the splitting.
  EXPECT_EQ(repo().fields().addComment(parts[0].id, "   ").value(), parts[0]);
  EXPECT_EQ(undo().state().undoLabel, "Split block");

  ASSERT_TRUE(repo().fields().addComment(parts[0].id, " hello ").value());
  EXPECT_EQ(undo().state().undoLabel, "Add comment");
  const auto first = TaskBlockX::comments(stored(parts[0].id));
  const auto second = TaskBlockX::comments(stored(parts[1].id));
  ASSERT_EQ(first.size(), 1);
  ASSERT_EQ(second.size(), 1);
  EXPECT_EQ(first[0].text, "hello");
  // Each part receives its own copy of the comment under its own id, which is why later changes
  // can touch one copy alone.
  EXPECT_NE(first[0].id, second[0].id);

  // The comment is found by its id in whichever part holds it: part 1 is passed here, but the copy
  // in part 0 changes and part 1 keeps "hello".
  ASSERT_TRUE(repo().fields().editComment(parts[1].id, first[0].id, "changed").value());
  EXPECT_EQ(TaskBlockX::comments(stored(parts[0].id))[0].text, "changed");
  EXPECT_EQ(TaskBlockX::comments(stored(parts[0].id))[0].edited, clock().now());
  EXPECT_EQ(TaskBlockX::comments(stored(parts[1].id))[0].text, "hello");

  // Deleting works the same way: part 2 is passed, the copy in part 0 goes, and the one in part 1
  // remains.
  ASSERT_TRUE(repo().fields().deleteComment(parts[2].id, first[0].id).value());
  EXPECT_TRUE(TaskBlockX::comments(stored(parts[0].id)).isEmpty());
  EXPECT_EQ(TaskBlockX::comments(stored(parts[1].id)).size(), 1);
  EXPECT_EQ(undo().state().undoLabel, "Delete comment");
}

TEST_F(FieldEdits, WrittenTextsTeachTheCompanionUnlessExcluded) {
  auto learning = container().read(companionLearningProvider);
  const TaskBlock row = task("default", at(9), at(10));
  repo().fields().setDescription(row.id, "three little words");
  // Just the description's three words are counted; creating the task through the fixture taught
  // nothing.
  EXPECT_EQ(learning->words(), 3);
  TaskBlock excluded = task("default", at(11), at(12));
  // The flag has to be stored before the edit. Without it the four words of the new title would
  // bring the count to 7.
  excluded.excludeFromLearning = true;
  ASSERT_TRUE(db().upsertBlock(excluded.toCompanion()));
  repo().fields().setTitle(excluded.id, "many more words here");
  EXPECT_EQ(learning->words(), 3);
}

TEST_F(FieldEdits, SealsKeepASaltedDigestAndAcceptTheOldForm) {
  const TaskBlock row = task("default", at(9), at(10));
  ASSERT_TRUE(testing::sealAndWait(repo().fields(), row.id, "1234", 5));
  const TaskBlock sealed = stored(row.id);
  ASSERT_TRUE(sealed.sealCodeHash);
  EXPECT_TRUE(sealed.sealCodeHash->startsWith("pbkdf2-sha256$"));
  EXPECT_FALSE(sealed.sealCodeHash->contains("1234"));
  // Sealing leaves the modification time and the history alone, although it does appear in the
  // undo state.
  EXPECT_EQ(sealed.updatedAt, row.updatedAt);
  EXPECT_EQ(sealed.historyJson, row.historyJson);
  EXPECT_EQ(undo().state().undoLabel, "Set seal");
  EXPECT_EQ(testing::checkAndWait(repo().fields(), sealed, "1234"), SealCheck::right);
  // This is the copy taken before sealing. It has no digest, and a task without one answers wrong
  // to a code.
  EXPECT_EQ(testing::checkAndWait(repo().fields(), row, "1234"), SealCheck::wrong);

  // Two seals of the same code differ by their salt.
  const TaskBlock other = task("default", at(11), at(12));
  ASSERT_TRUE(testing::sealAndWait(repo().fields(), other.id, "1234", 5));
  EXPECT_NE(stored(other.id).sealCodeHash, sealed.sealCodeHash);

  TaskBlock old = sealed;
  // This copy is not saved, so the check must use the digest of the row it is given: the stored
  // row still holds the one for "1234".
  old.sealCodeHash = hashSealCode("abc");
  EXPECT_EQ(testing::checkAndWait(repo().fields(), old, "abc"), SealCheck::right);
  // The prefix alone is not enough: a digest whose next field is not a number matches no code.
  EXPECT_FALSE(sealCodeMatches("pbkdf2-sha256$x$00$00", "abc"));
  EXPECT_FALSE(sealCodeMatches("", ""));

  ASSERT_TRUE(repo().fields().clearSeal(row.id));
  EXPECT_FALSE(stored(row.id).sealCodeHash);
  EXPECT_EQ(undo().state().undoLabel, "Remove seal");
}

TEST_F(FieldEdits, RepeatedWrongSealCodesMustWait) {
  const TaskBlock row = task("default", at(9), at(10));
  ASSERT_TRUE(testing::sealAndWait(repo().fields(), row.id, "1234", 5));
  const TaskBlock sealed = stored(row.id);
  // These tries use up the free allowance, and each is still answered at once.
  for (int i = 0; i < SealTries::kFreeTries; ++i)
    EXPECT_EQ(testing::checkAndWait(repo().fields(), sealed, "0"), SealCheck::wrong);
  // Even the right code waits now.
  EXPECT_EQ(testing::checkAndWait(repo().fields(), sealed, "1234"), SealCheck::waiting);
  // One second on the test clock ends the wait, so the try refused just before did not extend it,
  // and the test itself needs no sleep.
  clock().advanceSeconds(1);
  EXPECT_EQ(testing::checkAndWait(repo().fields(), sealed, "1234"), SealCheck::right);
}

TEST_F(FieldEdits, StoredFilesListTaskAndPageFiles) {
  // One real file of five bytes, so a size can be reported; the other paths lead nowhere on
  // purpose.
  QFile file(root() + "/kept.bin");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("12345");
  // Closing writes out the buffered bytes, which must be on disk before the size is read below.
  file.close();
  TaskBlock row = task("default", at(9), at(10));
  // A title of spaces alone is listed under the name "Untitled task".
  row.title = "  ";
  row.attachmentsJson = QString(R"(["%1","/nowhere/x"])").arg(file.fileName());
  row.voiceNotePath = "/nowhere/v.m4a";
  PageBlock block;
  block.id = "fb";
  block.kind = PageBlockKind::file;
  block.links = {"/nowhere/page.pdf"};
  PageLayout layout;
  layout.blocks = {block};
  row.pageBlocksJson = layout.encode();
  ASSERT_TRUE(db().upsertBlock(row.toCompanion()));
  const TaskBlock later = task("default", at(11), at(12));
  ASSERT_TRUE(repo().fields().setAttachments(later.id, {"/later"}).value());

  const auto files = repo().fields().storedFiles().value();
  // One file from the later task, then four from the first: two attachments, the voice note and
  // the file on its page. The later task comes first, and within a task the order is the one just
  // given.
  ASSERT_EQ(files.size(), 5);
  EXPECT_EQ(files[0].path, "/later");
  EXPECT_EQ(files[1].blockTitle, "Untitled task");
  EXPECT_EQ(files[1].bytes, 5);
  // A file that does not exist stays in the list, but without a size.
  EXPECT_FALSE(files[2].bytes);
  EXPECT_EQ(files[3].kind, StoredFileKind::voiceNote);
  // Blocks held in the task's own pageBlocksJson count as page 1.
  EXPECT_EQ(files[4].page, 1);
  EXPECT_EQ(files[4].pageBlockId, std::optional<QString>("fb"));
}

TEST_F(FieldEdits, StoredFilesComeFromEveryPageAndOnlyFromLiveTasksThatHoldThem) {
  // Encodes a page with a single block that links to a single path.
  const auto pageWith = [](PageBlockKind kind, const QString& id, const QString& path) {
    PageBlock block;
    block.id = id;
    block.kind = kind;
    block.links = {path};
    PageLayout layout;
    layout.blocks = {block};
    return layout.encode();
  };
  TaskBlock words = task("default", at(8), at(9));
  // The title and description contain the kind names, and even something like an encoded block,
  // yet this task holds no file. A plain text match on the row must not be taken for one.
  words.title = R"(The "file" and "voiceClip" words in a title)";
  words.description = R"(a "file" block would be {"k":"file"})";
  TaskBlock empty = task("default", at(9), at(10));
  // An empty list is still text in the column, so the presence of text does not mean there are
  // files.
  empty.attachmentsJson = "[]";
  TaskBlock extra = task("default", at(10), at(11));
  BlockPage second;
  second.id = "p2";
  second.blocksJson = pageWith(PageBlockKind::voiceClip, "vc", "/nowhere/clip.m4a");
  BlockPage third;
  third.id = "p3";
  third.blocksJson = pageWith(PageBlockKind::file, "ff", "/nowhere/third.pdf");
  // Additional pages are numbered by their place in this list, starting at 2 because the task's
  // own page is 1. The clip is thus on page 2 and the PDF on page 3.
  extra.additionalPagesJson = encodeAdditionalPages({second, third});
  TaskBlock gone = task("default", at(11), at(12));
  gone.attachmentsJson = R"(["/nowhere/gone"])";
  gone.deleted = true;
  for (const TaskBlock& row : {words, empty, extra, gone}) {
    ASSERT_TRUE(db().upsertBlock(row.toCompanion()));
  }

  const auto files = repo().fields().storedFiles().value();
  ASSERT_EQ(files.size(), 2);
  EXPECT_EQ(files[0].path, "/nowhere/clip.m4a");
  EXPECT_EQ(files[0].kind, StoredFileKind::voiceNote);
  EXPECT_EQ(files[0].page, 2);
  EXPECT_EQ(files[1].path, "/nowhere/third.pdf");
  EXPECT_EQ(files[1].page, 3);
  EXPECT_EQ(files[1].pageBlockId, std::optional<QString>("ff"));
  EXPECT_EQ(files[1].blockId, extra.id);
}

TEST_F(FieldEdits, ChecklistSnippets) {
  // A blank name, and in the next call an empty list of items, count as success but store nothing.
  // That is why exactly one snippet is expected below.
  ASSERT_TRUE(repo().fields().saveChecklistSnippet("  ", {ChecklistItem{.id = "a", .text = "x"}}));
  ASSERT_TRUE(repo().fields().saveChecklistSnippet("Trip", {}));
  ASSERT_TRUE(
      repo().fields().saveChecklistSnippet(" Trip ", {ChecklistItem{.id = "a", .text = "x"}}));
  std::optional<ChecklistSnippets> snippets;
  // The watch has to deliver the current rows before this call returns, as the next line reads
  // them without waiting.
  auto watch = repo().fields().watchChecklistSnippets([&](const Result<ChecklistSnippets>& rows) {
    if (rows) snippets = *rows;
  });
  ASSERT_TRUE(snippets);
  ASSERT_EQ(snippets->size(), 1u);
  EXPECT_EQ(snippets->front().name, "Trip");
  ASSERT_TRUE(repo().fields().deleteChecklistSnippet(snippets->front().id));
  // Neither saving nor deleting a snippet enters the undo history.
  EXPECT_FALSE(undo().state().canUndo);
}

}  // namespace
}  // namespace nolvex::testing

/*
 * Checks the rules that decide what the inspector shows for one task: its lock and banner, its
 * face, the content of one page, the plan of sections and the reading page. Most tests build a row
 * by hand and pass the current time in, so no clock or store takes part; those on
 * InspectorSealFaceTest need rows that the repository has written. For pages, the path is the same
 * throughout: a row and a page number go into inspectorPageContent, and its result goes with the
 * row into sectionPlan, placedSection or readingPageFor.
 */
#include <gtest/gtest.h>

#include "core/cells/Container.h"
#include "models/inspector/InspectorFace.h"
#include "models/inspector/InspectorLock.h"
#include "models/inspector/InspectorPageContent.h"
#include "models/inspector/ReadingPage.h"
#include "models/inspector/SectionPlan.h"
#include "models/page/BlockPage.h"
#include "models/task/ChecklistItem.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "support/AppFixture.h"
#include "support/SealWaits.h"

namespace nolvex {
namespace {

// Every time made here falls on one fixed day, so cases that reach the next day add seconds to a
// time instead of using a larger hour.
QDateTime at(int hour, int minute, int second = 0) {
  return QDateTime(QDate(2025, 6, 10), QTime(hour, minute, second));
}

// The one-hour span sets the numbers in the lock table: a tenth of it is 360 seconds, reached at
// 10:06. The id "t1" comes back inside the section keys checked further down.
TaskBlock taskFromTenToEleven() {
  TaskBlock row;
  row.id = QStringLiteral("t1");
  row.start = at(10, 0);
  row.end = at(11, 0);
  row.state = QStringLiteral("upcoming");
  return row;
}

// One row of the lock table, filled by position, so the order of the fields matters. The flags
// before the expected values describe the input, the rest what the lock and its banner must say.
struct LockCase {
  const char* name;
  QDateTime now;
  bool completed = false;
  bool unlocked = false;
  bool readingSwitch = false;
  // When empty, the row keeps its 11:00 end.
  std::optional<QDateTime> end;
  bool locked;
  bool hardLocked;
  const char* message;  // none: no banner
  bool offersEdit = false;
  bool offersDoItAgain = false;
};

// The cases sit on both sides of each limit. At 10:05:56 only 356 of 3600 seconds have passed and
// the row is open; at 10:06 it locks. A span of zero or less has no tenth to wait for and is
// locked even before its start. The hard lock begins 86400 seconds after the end, not at 86399,
// ignores an unlock, and does not touch a completed task. The reading switch brings its own
// message and an Edit offer, but the hard lock's message wins over it.
TEST(InspectorLockTest, FollowsTheTableOfCases) {
  const char* running = "Locked while this task runs. Tap Edit on the toolbar to make changes.";
  const char* closed = "Closed — a day past its end with nothing done.";
  const char* reading = "Reading. Nothing here can be changed by accident.";
  const QList<LockCase> cases = {
      {"under a tenth", at(10, 5, 56), false, false, false, {}, false, false, nullptr},
      {"at a tenth", at(10, 6), false, false, false, {}, true, false, running},
      {"a tenth, unlocked", at(10, 6), false, true, false, {}, false, false, nullptr},
      {"zero span", at(9, 0), false, false, false, at(10, 0), true, false, running},
      {"end before start", at(9, 0), false, false, false, at(9, 30), true, false, running},
      {"completed", at(9, 0), true, false, false, {}, true, false, running, false, true},
      {"completed, unlocked", at(9, 0), true, true, false, {}, false, false, nullptr},
      {"a day past", at(11, 0).addSecs(86400), false, true, false, {}, true, true, closed, false,
       true},
      {"a second short of a day", at(11, 0).addSecs(86399), false, false, false, {}, true, false,
       running},
      {"completed a day past", at(11, 0).addSecs(90000), true, false, false, {}, true, false,
       running, false, true},
      {"reading switch", at(9, 0), false, false, true, {}, true, false, reading, true},
      {"reading switch on a running task", at(10, 30), false, false, true, {}, true, false,
       reading, true},
      {"reading switch, hard-locked", at(11, 0).addSecs(86400), false, false, true, {}, true, true,
       closed, false, true},
  };
  for (const LockCase& c : cases) {
    // Names the case in a failure message, since all cases share the same checks.
    SCOPED_TRACE(c.name);
    TaskBlock row = taskFromTenToEleven();
    if (c.end) row.end = *c.end;
    if (c.completed) row.state = QStringLiteral("completed");
    // An unlock is passed as the id of the unlocked task, not as a flag, so the case's boolean is
    // turned into this row's id or nothing.
    const InspectorLock lock = inspectorLockFor(
        row, c.now, c.unlocked ? std::optional<QString>(row.id) : std::nullopt, c.readingSwitch);
    EXPECT_EQ(lock.locked, c.locked);
    EXPECT_EQ(lock.hardLocked, c.hardLocked);
    const auto banner = lockBannerFor(lock);
    // A mismatch here ends the whole test, not just this case, because the checks below read the
    // banner.
    ASSERT_EQ(banner.has_value(), c.message != nullptr);
    if (!banner) continue;
    // The closed message holds a dash outside ASCII, so the bytes must be read as UTF-8 to compare
    // equal.
    EXPECT_EQ(banner->message, QString::fromUtf8(c.message));
    EXPECT_EQ(banner->offersEdit, c.offersEdit);
    EXPECT_EQ(banner->offersDoItAgain, c.offersDoItAgain);
  }
}

// Half of the task has run by 10:30, so it is locked unless the unlocked id matches its own.
TEST(InspectorLockTest, AnotherTasksUnlockDoesNotCount) {
  const InspectorLock lock =
      inspectorLockFor(taskFromTenToEleven(), at(10, 30), QStringLiteral("other"), false);
  EXPECT_TRUE(lock.locked);
}

// At noon the row is an hour past its end, which the lock rules count as locked, yet its face is
// still editing. What moves it to reading here is the last argument, so face and lock must not be
// taken for the same thing.
TEST(InspectorFaceTest, ChoosesEmptySealedReadingOrEditing) {
  const QDateTime now = at(12, 0);
  EXPECT_EQ(inspectorFaceFor(std::nullopt, now, {}, false), InspectorFace::empty);
  TaskBlock trashed = taskFromTenToEleven();
  // A row marked deleted is treated like no row at all.
  trashed.deleted = true;
  EXPECT_EQ(inspectorFaceFor(trashed, now, {}, false), InspectorFace::empty);
  EXPECT_EQ(inspectorFaceFor(taskFromTenToEleven(), now, {}, true), InspectorFace::reading);
  EXPECT_EQ(inspectorFaceFor(taskFromTenToEleven(), now, {}, false), InspectorFace::editing);
}

class InspectorSealFaceTest : public testing::AppFixture {};

// The delay of 15 minutes counts from the completion time, not from when the seal was set. So 899
// seconds after completion the row still gets its usual face, and at 900 it is sealed, even with
// the reading switch on.
TEST_F(InspectorSealFaceTest, ASealWithADelayTakesHoldThatLongAfterCompletion) {
  TaskRepository& repo = *container().read(taskRepositoryProvider);
  const QDateTime start = clock().now();
  auto created =
      repo.tasks().createBlock(start, start.addSecs(3600), {.title = QStringLiteral("Diary")});
  ASSERT_TRUE(created);
  ASSERT_TRUE(testing::sealAndWait(repo.fields(), created->id, QStringLiteral("🍕🎸🌙"), 15));
  auto completed = repo.completion().complete(created->id);
  // Two layers are checked before the double dereference below: the call may fail, and a call that
  // succeeds may still carry no row.
  ASSERT_TRUE(completed && completed->has_value());
  const TaskBlock row = **completed;
  // The limit is measured from the time stored in the row, so the test does not depend on how far
  // the clock moved during the calls.
  const QDateTime done = *TaskBlockX::completedAt(row);
  EXPECT_EQ(inspectorFaceFor(row, done.addSecs(15 * 60 - 1), {}, true), InspectorFace::reading);
  EXPECT_EQ(inspectorFaceFor(row, done.addSecs(15 * 60), {}, true), InspectorFace::sealed);
  // Opened this run: the lock rules apply as if there were no seal.
  EXPECT_EQ(inspectorFaceFor(row, done.addSecs(15 * 60), {row.id}, true), InspectorFace::reading);
  // Once opened, the reading switch alone picks between the two faces again.
  EXPECT_EQ(inspectorFaceFor(row, done.addSecs(15 * 60), {row.id}, false), InspectorFace::editing);
}

// The page is held between 1 and the page count, and a count of 0 still gives page 1. Page one is
// read from the row's own fields and page two from the first entry of additionalPagesJson, so an
// extra page's place in that list is two less than its page number.
TEST(InspectorPageTest, ClampsThePageAndReadsItsContent) {
  EXPECT_EQ(clampedPage(4, 3), 3);
  EXPECT_EQ(clampedPage(0, 3), 1);
  EXPECT_EQ(clampedPage(2, 0), 1);
  EXPECT_EQ(clampedPage(2, 3), 2);

  TaskBlock row = taskFromTenToEleven();
  row.description = QStringLiteral("main");
  row.checklistJson = QStringLiteral(R"([{"id":"a","text":"one","done":false}])");
  row.canvasStrokesJson = QStringLiteral("{}");
  BlockPage extra;
  extra.id = QStringLiteral("p1");
  extra.description = QStringLiteral("second");
  extra.checklistJson = QStringLiteral(R"([{"id":"b","text":"two","done":true}])");
  // The "h" list names the sections this page hides, which is why its layout reports the canvas as
  // not shown.
  extra.blocksJson = QStringLiteral(R"({"b":[],"h":["canvas"]})");
  row.additionalPagesJson = encodeAdditionalPages({extra});

  const InspectorPageContent first = inspectorPageContent(row, 1);
  EXPECT_TRUE(first.isFirstPage());
  EXPECT_EQ(first.description, QStringLiteral("main"));
  ASSERT_EQ(first.checklist.size(), 1);
  EXPECT_EQ(first.checklist[0].id, QStringLiteral("a"));
  EXPECT_EQ(first.canvasJson, QStringLiteral("{}"));

  const InspectorPageContent second = inspectorPageContent(row, 2);
  EXPECT_FALSE(second.isFirstPage());
  EXPECT_EQ(second.description, QStringLiteral("second"));
  ASSERT_EQ(second.checklist.size(), 1);
  EXPECT_TRUE(second.checklist[0].done);
  // An extra page without strokes gives no canvas value, and nothing falls back to the strokes of
  // page one.
  EXPECT_FALSE(second.canvasJson);
  EXPECT_FALSE(second.layout.shows(PageSection::canvas));
}

// Strips the plan down to its section kinds, so a test can compare content and order in one check.
QList<InspectorSection> sectionsOf(const QList<PlannedSection>& plan) {
  QList<InspectorSection> sections;
  for (const PlannedSection& planned : plan) sections.append(planned.section);
  return sections;
}

// A row with no page layout of its own shows all the fixed sections. The numbered checks rely on
// the order compared first: index 4 is the canvas, 6 the page blocks, 9 the comments and 12 the
// time log.
TEST(SectionPlanTest, PageOneHoldsEveryRowInOrderWithKeysAndWrites) {
  TaskBlock row = taskFromTenToEleven();
  // Without a recurrence id the plan has no recurrence history row.
  row.recurrenceId = QStringLiteral("r");
  const InspectorPageContent content = inspectorPageContent(row, 1);
  const QList<PlannedSection> plan = sectionPlan({row, content, false});
  EXPECT_EQ(sectionsOf(plan),
            (QList<InspectorSection>{
                InspectorSection::propertiesRow, InspectorSection::description,
                InspectorSection::links, InspectorSection::checklist, InspectorSection::canvas,
                InspectorSection::taskBoard, InspectorSection::pageBlocks,
                InspectorSection::taskStack, InspectorSection::subtasks,
                InspectorSection::comments, InspectorSection::voiceNote,
                InspectorSection::attachments, InspectorSection::timeLog,
                InspectorSection::recurrenceHistory, InspectorSection::historyPocket}));
  // A key joins the section, the task id and the page number, so the same section on another task
  // or page gets a different key.
  EXPECT_EQ(plan[1].key, QStringLiteral("desc-t1-1"));
  EXPECT_TRUE(plan[1].lockWrapper);
  EXPECT_EQ(plan[1].write, SectionWrite::pageDescription);
  EXPECT_EQ(plan[3].key, QStringLiteral("checklist-t1-1"));
  EXPECT_EQ(plan[3].write, SectionWrite::pageChecklist);
  EXPECT_EQ(plan[4].key, QStringLiteral("canvas-t1-1"));
  // The canvas goes without the lock wrapper that the description has.
  EXPECT_FALSE(plan[4].lockWrapper);
  EXPECT_EQ(plan[4].group, SectionGroup::canvasAndBoard);
  EXPECT_EQ(plan[4].hides, PageSection::canvas);
  EXPECT_EQ(plan[6].key, QStringLiteral("page-blocks-t1-1"));
  EXPECT_EQ(plan[6].write, SectionWrite::pageBlocks);
  EXPECT_EQ(plan[9].hides, PageSection::comments);
  EXPECT_EQ(plan[10].group, SectionGroup::utilities);
  EXPECT_EQ(plan[10].maxWidth, 300);
  EXPECT_EQ(plan[11].maxWidth, 280);
  EXPECT_EQ(plan[12].write, SectionWrite::timeLog);
  // The third input is false in this plan, and with it each row comes out editable.
  for (const PlannedSection& planned : plan) EXPECT_TRUE(planned.editable);

  // A collection takes the place of the subtasks, and an empty object is enough for that. The
  // content was read before these changes and is used again, so the plan must take both facts from
  // the row itself.
  row.collectionJson = QStringLiteral("{}");
  row.recurrenceId.reset();
  const QList<InspectorSection> withCollection = sectionsOf(sectionPlan({row, content, false}));
  EXPECT_TRUE(withCollection.contains(InspectorSection::collection));
  EXPECT_FALSE(withCollection.contains(InspectorSection::subtasks));
  EXPECT_FALSE(withCollection.contains(InspectorSection::recurrenceHistory));
}

// Sections that belong to the task as a whole, such as properties, links and comments, stay on
// page one.
TEST(SectionPlanTest, AnExtraPageHoldsOnlyItsOwnRows) {
  TaskBlock row = taskFromTenToEleven();
  BlockPage extra;
  extra.id = QStringLiteral("p1");
  row.additionalPagesJson = encodeAdditionalPages({extra});
  const InspectorPageContent content = inspectorPageContent(row, 2);
  const QList<PlannedSection> plan = sectionPlan({row, content, false});
  EXPECT_EQ(sectionsOf(plan),
            (QList<InspectorSection>{InspectorSection::description, InspectorSection::checklist,
                                     InspectorSection::canvas, InspectorSection::pageBlocks,
                                     InspectorSection::historyPocket}));
  EXPECT_EQ(plan[0].key, QStringLiteral("desc-t1-2"));

  // As far as its layout shows them.
  InspectorPageContent hidden = content;
  // Hiding two sections removes their rows, while page blocks and the history pocket stay.
  hidden.layout.hidden = {PageSection::description, PageSection::canvas};
  EXPECT_EQ(sectionsOf(sectionPlan({row, hidden, false})),
            (QList<InspectorSection>{InspectorSection::checklist, InspectorSection::pageBlocks,
                                     InspectorSection::historyPocket}));

  // The placed builder draws only description, checklist and canvas there.
  QList<InspectorSection> placed;
  for (PageBlockKind kind :
       {PageBlockKind::pageTitle, PageBlockKind::pageNotes, PageBlockKind::pageChecklist,
        PageBlockKind::pageCanvas, PageBlockKind::pageBoard, PageBlockKind::pageVoice,
        PageBlockKind::pageAttachments, PageBlockKind::text}) {
    // Kinds that page two cannot draw, here title, board, voice, attachments and text, give no
    // value instead of an empty section.
    if (const auto section = placedSection(kind, {row, content, false})) {
      placed.append(section->section);
      EXPECT_TRUE(section->placed);
    }
  }
  EXPECT_EQ(placed, (QList<InspectorSection>{InspectorSection::description,
                                             InspectorSection::checklist,
                                             InspectorSection::canvas}));
}

// A placed section has "placed" in its key, so it cannot clash with the fixed row of the same
// section, whose key would be "desc-t1-1". It also drops what only a fixed row needs: the canvas
// names no section to hide, and the voice note loses its width limit of 300.
TEST(SectionPlanTest, PlacedSectionsOnPageOne) {
  const TaskBlock row = taskFromTenToEleven();
  InspectorPageContent content = inspectorPageContent(row, 1);
  const SectionPlanInput input{row, content, false};
  EXPECT_EQ(placedSection(PageBlockKind::pageNotes, input)->key, QStringLiteral("desc-placed-t1-1"));
  EXPECT_EQ(placedSection(PageBlockKind::pageChecklist, input)->key,
            QStringLiteral("checklist-placed-t1-1"));
  const auto canvas = placedSection(PageBlockKind::pageCanvas, input);
  EXPECT_EQ(canvas->key, QStringLiteral("canvas-placed-t1-1"));
  EXPECT_FALSE(canvas->hides);
  EXPECT_FALSE(placedSection(PageBlockKind::pageBoard, input)->hides);
  EXPECT_FALSE(placedSection(PageBlockKind::pageVoice, input)->maxWidth);
  EXPECT_EQ(placedSection(PageBlockKind::pageTitle, input)->section, InspectorSection::titleField);
  // A hidden title is not drawn; other placed sections are drawn though hidden.
  content.layout.hidden = {PageSection::title, PageSection::description};
  EXPECT_FALSE(placedSection(PageBlockKind::pageTitle, {row, content, false}));
  EXPECT_TRUE(placedSection(PageBlockKind::pageNotes, {row, content, false}));
}

// A row made by the repository arrives with blocks of its own, unlike the hand-built rows above,
// so the page blocks section stands in for the fixed rows listed here.
TEST_F(InspectorSealFaceTest, ANewTasksDefaultBlocksLeaveNoFixedRowsAndNoLinks) {
  TaskRepository& repo = *container().read(taskRepositoryProvider);
  const QDateTime start = clock().now();
  auto created =
      repo.tasks().createBlock(start, start.addSecs(3600), {.title = QStringLiteral("New")});
  ASSERT_TRUE(created);
  const InspectorPageContent content = inspectorPageContent(*created, 1);
  const QList<InspectorSection> sections = sectionsOf(sectionPlan({*created, content, false}));
  for (InspectorSection absent : {InspectorSection::description, InspectorSection::links,
                                  InspectorSection::checklist, InspectorSection::canvas,
                                  InspectorSection::taskBoard}) {
    // The number printed on failure tells which section of the loop was found.
    EXPECT_FALSE(sections.contains(absent)) << static_cast<int>(absent);
  }
  EXPECT_TRUE(sections.contains(InspectorSection::pageBlocks));
}

// Text is trimmed but its markup stays as typed. Of the four steps two remain: "a" at the top and
// "b" nested under it. "c" would be a third level, and "d" names a parent that is not in the list,
// so both are left out.
TEST(ReadingPageTest, ShowsTwoLevelsOfStepsAndPlainText) {
  TaskBlock row = taskFromTenToEleven();
  row.title = QStringLiteral("  Plan  ");
  row.description = QStringLiteral("  **not bold** <b>x</b> ");
  row.checklistJson = QStringLiteral(
      R"([{"id":"a","text":"top","done":false},{"id":"b","text":"child","done":true,"parentId":"a"},)"
      R"({"id":"c","text":"grandchild","done":false,"parentId":"b"},{"id":"d","text":"orphan","done":false,"parentId":"zz"}])");
  InspectorPageContent content = inspectorPageContent(row, 1);
  const ReadingPage reading = readingPageFor(row, content);
  EXPECT_TRUE(reading.hasTitle);
  EXPECT_EQ(reading.title, QStringLiteral("Plan"));
  EXPECT_EQ(reading.description, QStringLiteral("**not bold** <b>x</b>"));
  ASSERT_EQ(reading.checklist.size(), 2);
  EXPECT_EQ(reading.checklist[0].item.id, QStringLiteral("a"));
  EXPECT_FALSE(reading.checklist[0].nested);
  EXPECT_EQ(reading.checklist[1].item.id, QStringLiteral("b"));
  EXPECT_TRUE(reading.checklist[1].nested);

  content.layout.hidden = {PageSection::title};
  EXPECT_FALSE(readingPageFor(row, content).hasTitle);

  // The toggle works on the full checklist of the page, not on the shortened reading list, so
  // steps that reading leaves out are not lost when it is stored. Step "b" goes from done to not
  // done and keeps its parent.
  const QList<ChecklistItem> toggled = withStepToggled(content.checklist, QStringLiteral("b"));
  EXPECT_FALSE(toggled[1].done);
  EXPECT_EQ(toggled[1].parentId, QStringLiteral("a"));
  // Comparing the JSON covers all that is stored of the untouched step in one check.
  EXPECT_EQ(toggled[0].toJson(), content.checklist[0].toJson());
}

// A description of spaces is trimmed to nothing and so does not count as content.
TEST(ReadingPageTest, ABlankExtraPageHasNothing) {
  TaskBlock row = taskFromTenToEleven();
  BlockPage extra;
  extra.id = QStringLiteral("p1");
  extra.description = QStringLiteral("   ");
  row.additionalPagesJson = encodeAdditionalPages({extra});
  EXPECT_TRUE(readingPageFor(row, inspectorPageContent(row, 2)).isEmpty());
}

}  // namespace
}  // namespace nolvex

/*
 * Checks what InspectorPanel shows and when. The face (empty, editing or reading) follows from the
 * stored task, the clock, the cell naming an unlocked task and the panel's own reading switch, and
 * the banner explains the result. Further cases cover how section widgets are built, kept and
 * hidden, the layout handle the panel publishes for the toolbar, and the reading view. Time is a
 * fixed clock, so a case moves it by hand and rebuilds. Most panels are never shown, which is why
 * visibility is tested with isHidden: that reports an explicit hide, whatever the state of the
 * parent.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "core/cells/Container.h"
#include "models/page/BlockPage.h"
#include "models/task/ChecklistItem.h"
#include "models/task/TaskBlockX.h"
#include "platform/PlatformCells.h"
#include "screens/HomeScreen.h"
#include "state/inspector/InspectorPageWrites.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/settings/SettingsBindings.h"
#include "state/shell/EditorFocusCells.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/SealedTasks.h"
#include "state/shell/Selection.h"
#include "state/shell/WorkspaceCells.h"
#include "state/toolbar/ToolbarHandleCells.h"
#include "support/AppFixture.h"
#include "support/FakeHttpClient.h"
#include "utils/SealCode.h"
#include "widgets/common/EmojiCodePad.h"
#include "widgets/home/PaneOutline.h"
#include "widgets/home/PlaceholderPane.h"
#include "widgets/inspector/InspectorPanel.h"
#include "widgets/inspector/InspectorSectionRegistry.h"
#include "widgets/inspector/Lockable.h"
#include "widgets/inspector/LockedBanner.h"
#include "widgets/inspector/SealedTaskView.h"
#include "widgets/inspector/TaskReadingView.h"

namespace nolvex {
namespace {

// Shared by several cases, because the banner gives this same text for a running task and for a
// completed one.
const QString kRunningMessage =
    QStringLiteral("Locked while this task runs. Tap Edit on the toolbar to make changes.");

// A moment on 10 June 2025, the day on which task() places its tasks.
QDateTime todayAt(int hour, int minute, int second = 0) {
  return QDateTime(QDate(2025, 6, 10), QTime(hour, minute, second));
}

// A section view for tests: a text field whose changes reach nothing, or a button running the
// section's hide action.
SectionView fieldSectionView(int* made) {
  // The counter tells a kept widget from a rebuilt one. The view holds only the pointer, so the
  // counter must outlive the registry and the panel that use it.
  SectionView view;
  view.make = [made](const SectionViewContext& context, QWidget* parent) -> QWidget* {
    ++*made;
    auto* field = new QLineEdit(parent);
    // The planned key holds section, task and page, so it names the widget uniquely within a
    // panel.
    field->setObjectName(context.planned.key);
    return field;
  };
  // Does nothing on purpose: text and caret that survive a rebuild then prove that the widget
  // itself was kept.
  view.refresh = [](QWidget*, const SectionViewContext&) {};
  return view;
}

// A section reduced to a single button. It lets a case trigger the hide action that the panel
// passes in through the context, without the real section widgets.
SectionView hideButtonView() {
  SectionView view;
  view.make = [](const SectionViewContext& context, QWidget* parent) -> QWidget* {
    auto* button = new QPushButton(QStringLiteral("Hide"), parent);
    button->setObjectName(context.planned.key);
    // Not each planned section has something to hide. The fallback only gives the button a valid
    // argument.
    const PageSection section = context.planned.hides.value_or(PageSection::comments);
    // The action and the section are copied into the handler, since the context is a reference
    // that need not last beyond make. Naming the button as context object ends the connection with
    // it.
    QObject::connect(button, &QPushButton::clicked, button,
                     [hide = context.hide, section] { hide(section); });
    return button;
  };
  return view;
}

// Creates tasks on the current day, unlike the pages tests, so that moving the clock across 10:00
// to 11:00 brings the lock on.
class InspectorPanelTest : public testing::AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  std::optional<QString> undoLabel() {
    return container().read(undoManagerProvider).state().undoLabel;
  }
  TaskBlock stored(const QString& id) {
    return *container().read(taskRepositoryProvider)->tasks().getBlock(id).value();
  }

  // A task from 10:00 to 11:00 today with the given number of extra pages.
  TaskBlock task(const QString& title, int extraPages = 0) {
    auto created = repo().tasks().createBlock(todayAt(10, 0), todayAt(11, 0), {.title = title});
    EXPECT_TRUE(created);
    for (int i = 0; i < extraPages; ++i) EXPECT_TRUE(repo().pages().addPage(created->id));
    // Read back from storage, because the row returned by createBlock does not have the pages
    // added since.
    return stored(created->id);
  }

  // Builds a panel without showing it. The registry is passed by pointer, so a case declares it
  // before the panel, and it is then destroyed after it.
  std::unique_ptr<InspectorPanel> panel(const QString& id,
                                        const InspectorSectionRegistry* sections = nullptr) {
    auto made = std::make_unique<InspectorPanel>(container(), id, nullptr, sections);
    made->resize(420, 700);
    testing::drainEvents();
    made->rebuild();
    return made;
  }

  // Moves the clock and rebuilds by hand, so a case need not wait for the panel to notice the
  // time.
  void setNow(const QDateTime& now, InspectorPanel& shown) {
    clock().set(now);
    shown.rebuild();
  }
};

// An id with no task is a normal state, not an error: the panel shows its empty face and, even
// after events have run, offers the toolbar no layout handle.
TEST_F(InspectorPanelTest, AMissingTaskGivesTheEmptyFaceAndPublishesNothing) {
  auto shown = panel(QStringLiteral("nobody"));
  EXPECT_EQ(shown->face(), InspectorFace::empty);
  testing::drainEvents();
  EXPECT_FALSE(container().read(pageLayoutToolbarProvider));
}

// The two times enclose the moment the lock sets in: at 10:05:56 the panel still edits, at
// 10:06:00 it reads. The start at 10:00 alone does not lock the task.
TEST_F(InspectorPanelTest, TheLockFollowsTheClockAndTheBannerSaysWhy) {
  const TaskBlock row = task(QStringLiteral("Run"));
  clock().set(todayAt(10, 5, 56));
  auto shown = panel(row.id);
  EXPECT_EQ(shown->face(), InspectorFace::editing);
  EXPECT_TRUE(shown->banner()->isHidden());

  setNow(todayAt(10, 6), *shown);
  EXPECT_EQ(shown->face(), InspectorFace::reading);
  EXPECT_FALSE(shown->banner()->isHidden());
  EXPECT_EQ(shown->banner()->message(), kRunningMessage);
  EXPECT_EQ(shown->banner()->icon(), QStringLiteral("lock"));
  // A running task is unlocked from the toolbar and not from the banner, so the banner shows
  // neither action.
  EXPECT_TRUE(shown->banner()->editAction()->isHidden());
  EXPECT_TRUE(shown->banner()->doItAgainAction()->isHidden());

  // The toolbar's Edit lifts it everywhere.
  container().set(unlockedActiveTaskIdProvider, std::optional<QString>(row.id));
  // No rebuild here, unlike after a clock change: the panel reacts to the unlock cell by itself.
  EXPECT_EQ(shown->face(), InspectorFace::editing);
}

// Reading has two independent causes, the lock and this panel's switch. The first half has only
// the switch, an hour before the task starts, and the second half has both.
TEST_F(InspectorPanelTest, TheReadingSwitchShowsTheBookAndEditLeavesIt) {
  const TaskBlock row = task(QStringLiteral("Read"));
  clock().set(todayAt(9, 0));
  auto shown = panel(row.id);
  shown->readWithoutEditing();
  EXPECT_EQ(shown->face(), InspectorFace::reading);
  EXPECT_EQ(shown->banner()->icon(), QStringLiteral("menu_book"));
  EXPECT_EQ(shown->banner()->message(),
            QStringLiteral("Reading. Nothing here can be changed by accident."));
  ASSERT_FALSE(shown->banner()->editAction()->isHidden());
  QTest::mouseClick(shown->banner()->editAction(), Qt::LeftButton);
  EXPECT_FALSE(shown->readingSwitch());
  EXPECT_EQ(shown->face(), InspectorFace::editing);

  // On a running task, Edit leaves the reading switch and the banner gives the other reason.
  setNow(todayAt(10, 30), *shown);
  // The task is unlocked first so that the switch can be turned on from the editing face. Taking
  // the unlock away then leaves lock and switch both in force.
  container().set(unlockedActiveTaskIdProvider, std::optional<QString>(row.id));
  shown->readWithoutEditing();
  container().set(unlockedActiveTaskIdProvider, std::optional<QString>());
  // With both causes present the banner speaks for the switch, because that is the one its Edit
  // button can undo.
  EXPECT_EQ(shown->banner()->icon(), QStringLiteral("menu_book"));
  QTest::mouseClick(shown->banner()->editAction(), Qt::LeftButton);
  // Edit cleared the switch, but the lock remains: the face is still reading, now with the lock's
  // message.
  EXPECT_EQ(shown->face(), InspectorFace::reading);
  EXPECT_EQ(shown->banner()->message(), kRunningMessage);
}

// The unlock cell lifts the lock of a running task but not this one, which depends on the task's
// age. The unlock is set before the panel is built, so it is in force from the start.
TEST_F(InspectorPanelTest, AHardLockedTaskStaysClosedEvenWhenUnlocked) {
  const TaskBlock row = task(QStringLiteral("Old"));
  container().set(unlockedActiveTaskIdProvider, std::optional<QString>(row.id));
  // 86,400 seconds are one day, so this is 11:00 on the next day, exactly a day past the end.
  clock().set(todayAt(11, 0).addSecs(86400));
  auto shown = panel(row.id);
  EXPECT_EQ(shown->face(), InspectorFace::reading);
  EXPECT_EQ(shown->banner()->message(),
            QStringLiteral("Closed — a day past its end with nothing done."));
  EXPECT_FALSE(shown->banner()->doItAgainAction()->isHidden());
}

// Starts from page 2 with the reading switch requested, to show that the action resets both along
// with selecting the copy.
TEST_F(InspectorPanelTest, DoItAgainCopiesTheTaskToNowAndSelectsOnlyTheCopy) {
  const TaskBlock row = task(QStringLiteral("Swim"), 1);
  ASSERT_TRUE(repo().completion().complete(row.id));
  clock().set(todayAt(12, 0));
  auto shown = panel(row.id);
  shown->goToPage(2);
  shown->readWithoutEditing();
  ASSERT_EQ(shown->face(), InspectorFace::reading);
  // Even after readWithoutEditing the banner gives the lock's message here, with no Edit offered
  // and only the repeat action open.
  EXPECT_EQ(shown->banner()->message(), kRunningMessage);
  EXPECT_TRUE(shown->banner()->editAction()->isHidden());
  ASSERT_FALSE(shown->banner()->doItAgainAction()->isHidden());

  QTest::mouseClick(shown->banner()->doItAgainAction(), Qt::LeftButton);
  EXPECT_EQ(undoLabel(), QStringLiteral("Duplicate block"));
  // soleId has a value only when exactly one task is selected, so this also shows that the
  // original was dropped from the selection.
  const auto selected = container().read(selectionProvider).state().soleId();
  ASSERT_TRUE(selected);
  EXPECT_NE(*selected, row.id);
  // The copy begins at the current time and keeps the length: 10:00 to 11:00 becomes 12:00 to
  // 13:00.
  EXPECT_EQ(stored(*selected).start, todayAt(12, 0));
  EXPECT_EQ(stored(*selected).end, todayAt(13, 0));
  EXPECT_FALSE(shown->readingSwitch());
  EXPECT_EQ(shown->chosenPage(), 1);
}

// Hiding is stored per page, and the undo label depends on which page it was: "Page layout" for
// page 1, "Edit page" for an extra page.
TEST_F(InspectorPanelTest, HidingASectionRecordsTheLabelOfItsPage) {
  InspectorSectionRegistry sections;
  sections.add(InspectorSection::comments, hideButtonView());
  sections.add(InspectorSection::canvas, hideButtonView());
  const TaskBlock row = task(QStringLiteral("Hide"), 2);
  clock().set(todayAt(9, 0));
  auto shown = panel(row.id, &sections);

  // Keys have the form section, task id, page number. The page is part of the key, so the same
  // section on page 3 is a different widget.
  auto* comments = qobject_cast<QPushButton*>(
      shown->sectionWidget(QStringLiteral("comments-%1-1").arg(row.id)));
  ASSERT_TRUE(comments);
  comments->click();
  EXPECT_EQ(undoLabel(), QStringLiteral("Page layout"));
  EXPECT_TRUE(TaskBlockX::pageLayoutFor(stored(row.id), 1)->hidden.contains(PageSection::comments));

  shown->goToPage(3);
  auto* canvas =
      qobject_cast<QPushButton*>(shown->sectionWidget(QStringLiteral("canvas-%1-3").arg(row.id)));
  ASSERT_TRUE(canvas);
  canvas->click();
  EXPECT_EQ(undoLabel(), QStringLiteral("Edit page"));
  EXPECT_TRUE(TaskBlockX::pageLayoutFor(stored(row.id), 3)->hidden.contains(PageSection::canvas));
  // The widget of a hidden section goes once the panel has processed the change. The lookup then
  // gives null.
  testing::drainEvents();
  EXPECT_FALSE(shown->sectionWidget(QStringLiteral("canvas-%1-3").arg(row.id)));
}

// The chosen page and the page shown are kept apart. With page 4 deleted the panel shows 3, the
// highest left, but still remembers 4, so undoing the delete brings the user back to where they
// were.
TEST_F(InspectorPanelTest, ThePageIsClampedWithoutForgettingTheChoice) {
  const TaskBlock row = task(QStringLiteral("Pages"), 3);
  clock().set(todayAt(9, 0));
  auto shown = panel(row.id);
  shown->goToPage(4);
  EXPECT_EQ(shown->shownPage(), 4);
  ASSERT_TRUE(repo().pages().deletePage(row.id, 4));
  testing::drainEvents();
  EXPECT_EQ(shown->shownPage(), 3);
  EXPECT_EQ(shown->chosenPage(), 4);
  ASSERT_TRUE(container().read(undoManagerProvider).undo());
  testing::drainEvents();
  EXPECT_EQ(shown->shownPage(), 4);
}

// Rebuilds happen while the user types, so a section whose key is still planned must keep its
// widget. A new one would lose the text, the caret and the focus.
TEST_F(InspectorPanelTest, AKeptSectionKeepsItsWidgetAndCaretAcrossTicks) {
  int made = 0;
  InspectorSectionRegistry sections;
  sections.add(InspectorSection::pageBlocks, fieldSectionView(&made));
  sections.add(InspectorSection::comments, hideButtonView());
  const TaskBlock row = task(QStringLiteral("Keep"));
  clock().set(todayAt(9, 0));
  auto shown = panel(row.id, &sections);
  const QString key = QStringLiteral("page-blocks-%1-1").arg(row.id);
  // This section comes wrapped in a Lockable, with the made widget as its child. The hide button
  // of the comments section is returned bare.
  auto* lockable = qobject_cast<Lockable*>(shown->sectionWidget(key));
  ASSERT_TRUE(lockable);
  EXPECT_FALSE(lockable->isLocked());
  auto* field = qobject_cast<QLineEdit*>(lockable->child());
  ASSERT_TRUE(field);
  field->setText(QStringLiteral("typing"));
  // In the middle of the word, since a field that was refilled would put the caret at the end.
  field->setCursorPosition(3);
  const int before = shown->findChildren<QWidget*>().size();
  // Five rebuilds, one second apart, all before the task starts, so nothing about the plan
  // changes.
  for (int tick = 0; tick < 5; ++tick) setNow(todayAt(9, 0, tick + 1), *shown);
  EXPECT_EQ(shown->sectionWidget(key), lockable);
  EXPECT_EQ(field->text(), QStringLiteral("typing"));
  EXPECT_EQ(field->cursorPosition(), 3);
  EXPECT_EQ(made, 1);
  testing::drainEvents();
  // The same count as before the ticks shows that rebuilding leaves no extra widgets behind.
  EXPECT_EQ(shown->findChildren<QWidget*>().size(), before);

  // A change of plan elsewhere on the page keeps it too.
  qobject_cast<QPushButton*>(shown->sectionWidget(QStringLiteral("comments-%1-1").arg(row.id)))
      ->click();
  testing::drainEvents();
  // Hiding the comments changes the plan. The sections that stay in it are matched by key and
  // reused.
  EXPECT_EQ(shown->sectionWidget(key), lockable);
  EXPECT_EQ(made, 1);
}

// Two panels share one toolbar cell and the latest to publish holds it. A panel may clear the cell
// on its way out only if the handle there is its own, or closing the older panel would take the
// toolbar from the newer one.
TEST_F(InspectorPanelTest, TheLayoutHandleIsPublishedAfterTheFrameAndReleasedOnlyByItsOwner) {
  const TaskBlock row = task(QStringLiteral("Handle"), 1);
  clock().set(todayAt(9, 0));
  auto first = std::make_unique<InspectorPanel>(container(), row.id);
  // Empty right after construction: the handle is published by a queued event, not from within the
  // constructor.
  EXPECT_FALSE(container().read(pageLayoutToolbarProvider));
  testing::drainEvents();
  auto held = container().read(pageLayoutToolbarProvider);
  ASSERT_TRUE(held);
  EXPECT_TRUE(held->isFirstPage);

  auto second = std::make_unique<InspectorPanel>(container(), row.id);
  second->goToPage(2);
  testing::drainEvents();
  held = container().read(pageLayoutToolbarProvider);
  ASSERT_TRUE(held);
  // The second panel is on page 2, so isFirstPage tells whose handle is in the cell.
  EXPECT_FALSE(held->isFirstPage);
  // The handle carries the current layout and the function that stores a changed one, and the
  // change goes to the page of the panel that published it.
  held->applyLayout(held->layout.toggle(PageSection::checklist));
  EXPECT_EQ(undoLabel(), QStringLiteral("Edit page"));

  first.reset();
  testing::drainEvents();
  held = container().read(pageLayoutToolbarProvider);
  ASSERT_TRUE(held);
  // Destroying the first panel left the second one's handle in place. Only the end of the second
  // empties the cell.
  EXPECT_FALSE(held->isFirstPage);
  second.reset();
  testing::drainEvents();
  EXPECT_FALSE(container().read(pageLayoutToolbarProvider));
}

// Needs a container of its own, because the fixture's must last until the case is over. The panel
// is destroyed after the container, so its destructor may not read or write any cell.
TEST_F(InspectorPanelTest, APanelOutlivingItsContainerGoesQuietly) {
  // Declared first so that the folder still exists while the container that stores its files there
  // is being torn down.
  QTemporaryDir root;
  auto other = std::make_unique<Container>();
  // A bare container lacks what the fixture sets up, so settings, clock, folders and network are
  // bound here before the first read creates the repository.
  bindStoredSettings(*other);
  other->overrideWith(clockProvider, std::shared_ptr<const Clock>(
                                         std::make_shared<FixedClock>(todayAt(9, 0))));
  other->overrideWith(appFoldersProvider, std::shared_ptr<const AppFolders>(
                                              std::make_shared<RootedAppFolders>(root.path())));
  other->overrideWith(httpClientProvider,
                      std::shared_ptr<HttpClient>(std::make_shared<testing::FakeHttpClient>()));
  auto created = other->read(taskRepositoryProvider)
                     ->tasks()
                     .createBlock(todayAt(10, 0), todayAt(11, 0), {.title = QStringLiteral("X")});
  ASSERT_TRUE(created);
  auto shown = std::make_unique<InspectorPanel>(*other, created->id);
  // Lets the panel publish its layout handle, so that it really has something to release when it
  // is destroyed.
  testing::drainEvents();
  other.reset();
  EXPECT_NO_THROW(shown.reset());
  // Runs what the panel may have queued before it went. Such an event must not reach the panel or
  // the container.
  testing::drainEvents();
}

// The reading face is closed to editing but not to ticking: clicks on steps are saved while the
// task is locked. The case goes from a full page 1 to a page 2 with nothing on it.
TEST_F(InspectorPanelTest, TheReadingViewShowsPlainTextAndTicksSteps) {
  const TaskBlock row = task(QStringLiteral("Plan **bold**"), 1);
  // Three levels deep, though the view lists two. The grandchild is there to show that a step not
  // drawn is not lost.
  const QList<ChecklistItem> steps = {
      ChecklistItem{.id = "a", .text = "top"},
      ChecklistItem{.id = "b", .text = "child", .parentId = QStringLiteral("a")},
      ChecklistItem{.id = "c", .text = "grandchild", .parentId = QStringLiteral("b")},
  };
  ASSERT_TRUE(repo().pages().setPageDescription(row.id, 1, QStringLiteral("<b>not bold</b> *x*")));
  ASSERT_TRUE(repo().pages().setPageChecklist(row.id, 1, steps));
  // Blanks only, which count as no description when page 2 is shown.
  ASSERT_TRUE(repo().pages().setPageDescription(row.id, 2, QStringLiteral("   ")));
  clock().set(todayAt(10, 30));
  auto shown = panel(row.id);
  ASSERT_EQ(shown->face(), InspectorFace::reading);
  TaskReadingView* reading = shown->readingView();
  EXPECT_FALSE(reading->showsNothing());
  ASSERT_EQ(reading->parts().size(), 4);
  EXPECT_EQ(reading->parts()[0]->objectName(), QStringLiteral("ReadingTitle"));
  auto* description = qobject_cast<QLabel*>(reading->parts()[1]);
  ASSERT_TRUE(description);
  // Plain text format makes the label print tags and asterisks as typed, where automatic detection
  // would turn the tags into bold.
  EXPECT_EQ(description->textFormat(), Qt::PlainText);
  EXPECT_EQ(description->text(), QStringLiteral("<b>not bold</b> *x*"));
  // Only "a" and its child "b" get a row. "c" is one level too deep.
  ASSERT_EQ(reading->rows().size(), 2);
  EXPECT_EQ(reading->rows()[1]->item().id, QStringLiteral("b"));
  EXPECT_TRUE(reading->rows()[1]->isNested());

  QTest::mouseClick(reading->rows()[1], Qt::LeftButton);
  EXPECT_EQ(undoLabel(), QStringLiteral("Edit checklist"));
  EXPECT_TRUE(TaskBlockX::checklist(stored(row.id))[1].done);
  // The tick writes back the whole checklist, so "c" must still be in it although it has no row.
  EXPECT_EQ(TaskBlockX::checklist(stored(row.id))[2].text, QStringLiteral("grandchild"));

  // With the title hidden it starts with the description.
  ASSERT_TRUE(repo().pages().setHiddenSections(row.id, 1, {PageSection::title}));
  testing::drainEvents();
  EXPECT_EQ(reading->parts()[0]->objectName(), QStringLiteral("ReadingDescription"));

  shown->goToPage(2);
  EXPECT_TRUE(reading->showsNothing());
  EXPECT_EQ(reading->emptyLabel()->text(), QStringLiteral("Nothing on this page."));
  // A step on page 2 ends the empty state without changing page. Its tick is labelled "Edit page",
  // where page 1 gave "Edit checklist".
  ASSERT_TRUE(
      repo().pages().setPageChecklist(row.id, 2, {ChecklistItem{.id = "p", .text = "on two"}}));
  testing::drainEvents();
  ASSERT_EQ(reading->rows().size(), 1);
  QTest::mouseClick(reading->rows()[0], Qt::LeftButton);
  EXPECT_EQ(undoLabel(), QStringLiteral("Edit page"));
}

// Width and centring come from the page width setting, text size from the content scale. Both are
// changed while the panel is open and must take effect without a new panel.
TEST_F(InspectorPanelTest, TheReadingViewSitsInTheMiddleAtItsWidthAndFollowsTheTextScale) {
  const TaskBlock row = task(QStringLiteral("Read me"));
  ASSERT_TRUE(repo().pages().setPageDescription(row.id, 1, QStringLiteral("words")));
  clock().set(todayAt(10, 30));
  auto shown = panel(row.id);
  shown->resize(1400, 700);
  ASSERT_EQ(shown->face(), InspectorFace::reading);
  TaskReadingView* reading = shown->readingView();
  // Looks the label up on each call, because a rebuild may replace it. It returns -1 when there is
  // no second part or it is not a label.
  const auto descriptionPixels = [&] {
    auto* description = qobject_cast<QLabel*>(reading->parts().value(1));
    return description ? description->font().pixelSize() : -1;
  };
  const int plainPixels = descriptionPixels();

  container().set(pageWidthProvider, PageWidth::Narrow);
  shown->show();
  testing::drainEvents();
  // The narrow setting has a limit, so the optional can be dereferenced.
  const int limit = static_cast<int>(*maxPageColumnWidth(PageWidth::Narrow));
  const QRect area = reading->parentWidget()->rect();
  // The area must be wider than the limit, or the width and centre checks below would prove
  // nothing.
  ASSERT_LT(limit, area.width());
  EXPECT_EQ(reading->width(), limit);
  // One pixel of slack, since an odd amount of free space cannot be split evenly.
  EXPECT_NEAR(reading->geometry().center().x(), area.center().x(), 1);

  container().set(contentScaleProvider, 1.5);
  testing::drainEvents();
  EXPECT_EQ(descriptionPixels(), qRound(plainPixels * 1.5));
}

// Tests the wrapper alone by drawing it into an image and clicking through it, first locked and
// then unlocked on the same field.
TEST_F(InspectorPanelTest, ALockedWrapperFadesItsChildAndStopsClicks) {
  auto* field = new QLineEdit;
  field->setStyleSheet(QStringLiteral("background: #ff0000; border: none;"));
  Lockable lockable(field, true);
  lockable.resize(200, 30);
  lockable.show();
  QApplication::processEvents();
  // Drawn over white without the window background, so the colours come from the field and its
  // fading alone.
  QImage image(lockable.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  lockable.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  const QColor drawn = image.pixelColor(150, 15);
  EXPECT_NEAR(drawn.red(), 255, 2);
  // Pure red has no green, so the green seen is the white showing through: 255 * 0.45 is 114.75,
  // rounded to 115. That means the child is drawn at 55 percent.
  EXPECT_NEAR(drawn.green(), qRound(255 * 0.45), 3);

  // A click would move the caret to the start, a double click select a word.
  field->setText(QStringLiteral("hello world"));
  // Eleven is the end of "hello world". The clicks land three pixels from the left edge, so one
  // that got through would be noticed at once.
  field->setCursorPosition(11);
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(3, 10));
  EXPECT_EQ(field->cursorPosition(), 11);
  QTest::mouseDClick(field, Qt::LeftButton, {}, QPoint(3, 10));
  EXPECT_TRUE(field->selectedText().isEmpty());

  lockable.setLocked(false);
  // Unlocking removes the effect altogether and does not merely set it to full strength, so the
  // pixel below is exact red.
  EXPECT_FALSE(field->graphicsEffect());
  image.fill(Qt::white);
  lockable.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  EXPECT_EQ(image.pixelColor(150, 15), QColor(255, 0, 0));
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(3, 10));
  // The same click as before now moves the caret, which shows that the lock was what stopped it.
  EXPECT_LT(field->cursorPosition(), 11);
}

}  // namespace
}  // namespace nolvex

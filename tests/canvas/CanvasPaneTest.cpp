/*
 * Drives the full-screen canvas pane, the small canvas card and the home screen with synthetic
 * mouse, wheel and touch events, against a task repository. Tests read the result back from the
 * stored task row, the open-canvas cell and the undo state, not just from the widgets. Stored rows
 * reach the widgets through event-driven cells, so a test has to drain events between acting and
 * checking. File picking goes through a fake that holds its answer until the test gives it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include "core/cells/Container.h"
#include "models/canvas/CanvasContent.h"
#include "models/task/TaskBlockX.h"
#include "platform/FilePicker.h"
#include "platform/PlatformCells.h"
#include "screens/HomeScreen.h"
#include "state/canvas/CanvasPageWrites.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/HomeSurfaceCells.h"
#include "support/AppFixture.h"
#include "widgets/hero/HeroPanel.h"
#include "widgets/home/PaneOutline.h"
#include "widgets/home/PlaceholderPane.h"
#include "widgets/inspector/canvas/CanvasCardButton.h"
#include "widgets/inspector/canvas/CanvasEditorSurface.h"
#include "widgets/inspector/canvas/CanvasPane.h"
#include "widgets/inspector/canvas/CanvasZoomBadge.h"
#include "widgets/inspector/canvas/CollapsedCanvas.h"
#include "widgets/inspector/canvas/DrawingCanvasSection.h"
#include "widgets/inspector/canvas/InspectorCanvasSection.h"

namespace nolvex {
namespace {

// A file picker that answers only when the test says so.
class HeldFilePicker final : public FilePicker {
 public:
  bool isAvailable() const override { return true; }
  void pickFiles(FileKind kind, bool multiple,
                 std::function<void(const QStringList&)> done) override {
    lastKind = kind;
    lastMultiple = multiple;
    // The answer is kept instead of run, so a test can close the canvas in between. A second pick
    // replaces the first one's callback.
    pending = std::move(done);
  }
  void openFiles(const OpenDialogRequest&, std::function<void(const QStringList&)> done) override {
    // The other dialogs answer at once with an empty result, so a caller is never left waiting.
    done({});
  }
  void saveFile(const SaveDialogRequest&, std::function<void(const QString&)> done) override {
    done({});
  }
  void pickFolder(std::function<void(const QString&)> done) override { done({}); }

  std::optional<FileKind> lastKind;
  bool lastMultiple = false;
  // Empty until pickFiles has run; calling it before then throws std::bad_function_call.
  std::function<void(const QStringList&)> pending;
};

// The event is delivered before this returns, so the widget has handled it by the next line. Here
// button is the one that changed, while buttons are those held down after the event.
void sendMouse(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// Needs at least one point. The first is pressed, the rest are moved through, and the release
// comes at the last point. A move reports no changed button, only the held one.
void dragWith(QWidget* target, Qt::MouseButton button, std::initializer_list<QPointF> points) {
  auto it = points.begin();
  sendMouse(target, QEvent::MouseButtonPress, *it, button, button);
  for (++it; it != points.end(); ++it)
    sendMouse(target, QEvent::MouseMove, *it, Qt::NoButton, button);
  sendMouse(target, QEvent::MouseButtonRelease, *(points.end() - 1), button, Qt::NoButton);
}

void click(QWidget* target, QPointF at) {
  sendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  sendMouse(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void click(QWidget* target) {
  click(target, QRectF(target->rect()).center());
}

void wheel(QWidget* target, QPointF at, int steps) {
  // Qt counts wheel angles in eighths of a degree and a common notch is 15 degrees, hence 120 for
  // each step. A negative count turns the wheel the other way.
  QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

class CanvasPaneTest : public testing::AppFixture {
 protected:
  CanvasPaneTest() {
    picker = std::make_shared<HeldFilePicker>();
    auto registry = std::make_shared<PlatformRegistry>();
    // The registry and the fixture share one picker, so a test can inspect and answer the very
    // object that the canvas calls. The override is in place before any test body runs.
    registry->registerPlugin(QString::fromLatin1(FilePicker::kChannel), picker);
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
  }

  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  UndoManager& undo() { return container().read(undoManagerProvider); }

  TaskBlock taskWithPages(const QString& title, int pages) {
    const TaskBlock row = repo().tasks().createUnscheduled(title).value();
    // A new task already has one page, so the loop starts at 1: three pages take two calls.
    for (int i = 1; i < pages; ++i) EXPECT_TRUE(repo().pages().addPage(row.id).ok());
    return stored(row.id);
  }
  TaskBlock stored(const QString& id) {
    const auto& cell = container().read(blockStreamProvider(id));
    // Waits for the row for at most 20 rounds, so a row that never comes fails the test rather
    // than hanging it. The extra drain and second read after the loop give a newer row time to
    // replace one the cell already held.
    for (int i = 0; i < 20 && !(cell.hasValue() && cell.value()); ++i) testing::drainEvents();
    testing::drainEvents();
    const auto& row = container().read(blockStreamProvider(id));
    EXPECT_TRUE(row.hasValue() && row.value());
    // A missing row has already been reported above; the empty block just lets the test run on
    // without reading an absent value.
    return row.hasValue() && row.value() ? *row.value() : TaskBlock{};
  }
  // Sets the cell as well as building the pane, because the pane's closing rules look at what the
  // cell holds. The section appears only once the task has loaded, and may still be null after 20
  // rounds, so callers check it. The caller owns the pane.
  std::unique_ptr<CanvasPane> openPane(const QString& id, int page) {
    container().set(openCanvasProvider, std::optional<OpenCanvas>(OpenCanvas{id, page}));
    auto pane = std::make_unique<CanvasPane>(container(), OpenCanvas{id, page});
    pane->resize(1200, 700);
    pane->show();
    for (int i = 0; i < 20 && !pane->section(); ++i) testing::drainEvents();
    return pane;
  }

  std::shared_ptr<HeldFilePicker> picker;
};

TEST_F(CanvasPaneTest, LabelNamesTheTaskAndThePageOnlyWithSeveralPages) {
  struct Case {
    const char* title;
    int page;
    int pages;
    const char* label;
  };
  // Titles are trimmed first, so one made of spaces counts as empty. The fallback label leaves out
  // the page number even when the task has four pages.
  for (const Case& c : {Case{"  Plan  ", 1, 1, "Plan"}, Case{"Plan", 3, 3, "Plan · p.3"},
                        Case{"   ", 2, 4, "Canvas"}, Case{"", 1, 1, "Canvas"}}) {
    EXPECT_EQ(CanvasPane::labelFor(QString::fromUtf8(c.title), c.page, c.pages),
              QString::fromUtf8(c.label));
  }
}

TEST_F(CanvasPaneTest, APageBeyondTheTaskOpensItsLastPageAndStoresThere) {
  const TaskBlock row = taskWithPages("Title", 3);
  // Page 5 of a three-page task is brought down to 3, and -2 further below is brought up to 1.
  auto pane = openPane(row.id, 5);
  ASSERT_TRUE(pane->section());
  EXPECT_EQ(pane->page(), 3);
  EXPECT_EQ(pane->section()->key(), QStringLiteral("canvas-pane-%1-3").arg(row.id));
  EXPECT_EQ(pane->label()->text(), QStringLiteral("Title · p.3"));
  EXPECT_LE(pane->label()->width(), 260);
  EXPECT_TRUE(pane->label()->testAttribute(Qt::WA_TransparentForMouseEvents));

  dragWith(pane->section()->surface(), Qt::LeftButton, {{100, 100}, {140, 120}});
  testing::drainEvents();
  EXPECT_EQ(undo().state().undoLabel, QStringLiteral("Edit page"));
  const TaskBlock after = stored(row.id);
  // Drawings on later pages are kept apart from canvasStrokesJson, which holds the first page. A
  // stroke drawn on page 3 must leave that field unset.
  EXPECT_FALSE(after.canvasStrokesJson.has_value());
  const auto json = pageCanvasJson(after, 3);
  ASSERT_TRUE(json);
  EXPECT_EQ(CanvasContent::decode(json).value().strokes.size(), 1);

  auto below = openPane(row.id, -2);
  EXPECT_EQ(below->page(), 1);
  EXPECT_EQ(below->label()->text(), QStringLiteral("Title · p.1"));
}

TEST_F(CanvasPaneTest, ACommitComesBackWithoutAReloadAndAnUndoShowsTheOlderDrawing) {
  const TaskBlock row = taskWithPages("Sketch", 1);
  auto pane = openPane(row.id, 1);
  DrawingCanvasSection* section = pane->section();
  ASSERT_TRUE(section);
  EXPECT_EQ(pane->label()->text(), QStringLiteral("Sketch"));
  dragWith(section->surface(), Qt::LeftButton, {{50, 50}, {80, 90}, {120, 60}});
  testing::drainEvents();
  EXPECT_EQ(undo().state().undoLabel, QStringLiteral("Edit canvas"));
  ASSERT_TRUE(stored(row.id).canvasStrokesJson);

  // An unstored note survives the echo of the earlier commit.
  section->controller().addText();
  testing::drainEvents();
  // The same pointer means the section was kept and not rebuilt; a rebuild would have lost the
  // unstored note.
  EXPECT_EQ(pane->section(), section);
  EXPECT_EQ(section->controller().content().texts.size(), 1);

  // Undo puts back the row from before the stroke. The section stays but takes over the stored
  // drawing, so the note goes too.
  ASSERT_TRUE(undo().undo());
  testing::drainEvents();
  EXPECT_EQ(pane->section(), section);
  EXPECT_TRUE(section->controller().content().isEmpty());
}

TEST_F(CanvasPaneTest, DeletingTheTaskClosesItsPaneButNotAnotherTasks) {
  const TaskBlock first = taskWithPages("First", 1);
  const TaskBlock second = taskWithPages("Second", 1);
  auto pane = openPane(first.id, 1);
  ASSERT_TRUE(repo().trash().deleteBlocks({first.id}));
  testing::drainEvents();
  EXPECT_FALSE(pane->section());
  EXPECT_FALSE(container().read(openCanvasProvider));

  const TaskBlock third = taskWithPages("Third", 1);
  auto stale = openPane(third.id, 1);
  // The cell now names another task while the old pane still exists. Deleting the old pane's task
  // must not clear a cell that has moved on.
  container().set(openCanvasProvider, std::optional<OpenCanvas>(OpenCanvas{second.id, 1}));
  ASSERT_TRUE(repo().trash().deleteBlocks({third.id}));
  testing::drainEvents();
  EXPECT_EQ(container().read(openCanvasProvider), (OpenCanvas{second.id, 1}));
}

TEST_F(CanvasPaneTest, DrawingZoomingPanningAndResettingAsAUserWould) {
  const TaskBlock row = taskWithPages("Ink", 1);
  auto pane = openPane(row.id, 1);
  CanvasEditorSurface* surface = pane->section()->surface();
  ASSERT_TRUE(surface);
  CanvasController& canvas = pane->section()->controller();

  dragWith(surface, Qt::LeftButton, {{200, 200}, {220, 230}, {260, 210}, {300, 260}});
  // One notch up multiplies or adds a tenth at zoom 1, so the badge reads 110%.
  wheel(surface, {400, 300}, 1);
  EXPECT_TRUE(surface->zoomBadge()->isVisible());
  EXPECT_EQ(surface->zoomBadge()->text(), QStringLiteral("110%"));
  dragWith(surface, Qt::RightButton, {{500, 400}, {560, 430}});
  EXPECT_NE(canvas.pan(), QPointF());
  // A click on the badge resets zoom and pan together and hides the badge, which shows only away
  // from the resting view.
  click(surface->zoomBadge());
  EXPECT_DOUBLE_EQ(canvas.zoom(), 1.0);
  EXPECT_EQ(canvas.pan(), QPointF());
  EXPECT_FALSE(surface->zoomBadge()->isVisible());
  testing::drainEvents();

  const auto json = stored(row.id).canvasStrokesJson;
  ASSERT_TRUE(json);
  const CanvasContent content = CanvasContent::decode(json).value();
  // Only the left drag was stored. The right drag panned and the wheel zoomed, so neither may add
  // a stroke, and the four dragged points come back as four.
  ASSERT_EQ(content.strokes.size(), 1);
  EXPECT_EQ(content.strokes[0].tool, CanvasTool::pen);
  EXPECT_EQ(content.strokes[0].points.size(), 4);

  // One step down from 1 shows 90 %; down at the floor changes nothing.
  wheel(surface, {400, 300}, -1);
  EXPECT_EQ(surface->zoomBadge()->text(), QStringLiteral("90%"));
  // Thirty notches are far more than the way down from 90% needs, so the last ones press against
  // the floor of 0.25.
  for (int i = 0; i < 30; ++i) wheel(surface, {10, 10}, -1);
  EXPECT_DOUBLE_EQ(canvas.zoom(), 0.25);
  EXPECT_EQ(surface->zoomBadge()->text(), QStringLiteral("25%"));
}

TEST_F(CanvasPaneTest, ASecondTouchPointDropsTheStrokeAndZooms) {
  const TaskBlock row = taskWithPages("Touch", 1);
  auto pane = openPane(row.id, 1);
  CanvasEditorSurface* surface = pane->section()->surface();
  CanvasController& canvas = pane->section()->controller();
  QPointingDevice* device = QTest::createTouchDevice();
  // Each touchEvent statement sends its points when the temporary sequence is destroyed at the end
  // of the statement, so every statement is one touch frame.
  QTest::touchEvent(surface, device).press(0, QPoint(100, 100), surface);
  QTest::touchEvent(surface, device).move(0, QPoint(130, 110), surface);
  ASSERT_TRUE(canvas.strokeInProgress());
  // The second finger lands while the first is still drawing. That turns the gesture into a pinch,
  // and the stroke begun so far must be dropped, not committed.
  QTest::touchEvent(surface, device)
      .move(0, QPoint(130, 110), surface)
      .press(1, QPoint(200, 110), surface);
  EXPECT_FALSE(canvas.strokeInProgress());
  // The fingers go from 70 apart (130 to 200) to 170 apart (80 to 250), so the zoom must rise
  // above 1.
  QTest::touchEvent(surface, device)
      .move(0, QPoint(80, 110), surface)
      .move(1, QPoint(250, 110), surface);
  EXPECT_GT(canvas.zoom(), 1.0);
  QTest::touchEvent(surface, device)
      .release(0, QPoint(80, 110), surface)
      .release(1, QPoint(250, 110), surface);
  testing::drainEvents();
  EXPECT_TRUE(canvas.content().strokes.isEmpty());
  EXPECT_FALSE(stored(row.id).canvasStrokesJson);
}

TEST_F(CanvasPaneTest, APickAnsweredAfterTheCanvasClosedIsDropped) {
  const TaskBlock row = taskWithPages("Media", 1);
  auto pane = openPane(row.id, 1);
  pane->section()->addImages();
  EXPECT_EQ(picker->lastKind, FileKind::Image);
  EXPECT_TRUE(picker->lastMultiple);
  // Destroys the section while its pick is still open. The late answer must then neither reach the
  // dead section nor write to the task.
  pane.reset();
  picker->pending({QStringLiteral("/pictures/a.png")});
  testing::drainEvents();
  EXPECT_FALSE(stored(row.id).canvasStrokesJson);

  auto reopened = openPane(row.id, 1);
  reopened->section()->addVideo();
  EXPECT_EQ(picker->lastKind, FileKind::Video);
  // An empty list is how a cancelled pick arrives. It adds nothing, and the audio picked next is
  // the only item stored.
  picker->pending({});  // cancelled
  reopened->section()->addAudio();
  EXPECT_EQ(picker->lastKind, FileKind::Audio);
  picker->pending({QStringLiteral("/sounds/a.m4a")});
  testing::drainEvents();
  const auto json = stored(row.id).canvasStrokesJson;
  ASSERT_TRUE(json);
  EXPECT_EQ(CanvasContent::decode(json).value().audios.size(), 1);
  EXPECT_EQ(undo().state().undoLabel, QStringLiteral("Edit canvas"));
}

TEST_F(CanvasPaneTest, ALockedPagesCardOnlyTogglesTheEyeAndKeepsTheCrop) {
  TaskBlock row = taskWithPages("Locked", 1);
  // The crop holds two corners, not a corner and a size: (1, 2) to (30, 40) is 29 wide and 38
  // high, as the last check of this test reads it.
  const QString cropped = R"({"s":[],"t":[],"i":[],"f":{"c":[1.0,2.0,30.0,40.0]}})";
  ASSERT_TRUE(repo().pages().setPageCanvasStrokes(row.id, 1, cropped));
  row = stored(row.id);
  std::unique_ptr<DrawingCanvasSection> locked(
      makeInspectorCanvasSection(container(), row, 1, true, CanvasPlacement::sectionList));
  CollapsedCanvas* card = locked->card();
  ASSERT_TRUE(card);
  EXPECT_FALSE(locked->surface());
  EXPECT_EQ(card->size(), QSize(150, 96));
  EXPECT_FALSE(card->removeButton());
  // Lands on the body of the 150 × 96 card, where an unlocked card would open the canvas. Here the
  // open-canvas cell must stay empty.
  click(card, {75, 60});
  EXPECT_FALSE(container().read(openCanvasProvider));

  EXPECT_EQ(card->eyeButton()->toolTip(), QStringLiteral("Hide from PDF"));
  click(card->eyeButton());
  EXPECT_EQ(card->eyeButton()->toolTip(), QStringLiteral("Show in PDF"));
  // Read back from storage, to show that toggling the eye wrote the hidden flag and carried the
  // crop along unchanged.
  const CanvasContent content = CanvasContent::decode(stored(row.id).canvasStrokesJson).value();
  EXPECT_TRUE(content.frame.hidden);
  ASSERT_TRUE(content.frame.crop);
  EXPECT_EQ(content.frame.crop->toRectF(), QRectF(QPointF(1, 2), QPointF(30, 40)));
}

TEST_F(CanvasPaneTest, AnOpenPagesCardOpensFullScreenAndCanLeaveThePage) {
  const TaskBlock row = taskWithPages("Open", 2);
  std::unique_ptr<DrawingCanvasSection> listed(
      makeInspectorCanvasSection(container(), row, 2, false, CanvasPlacement::sectionList));
  EXPECT_EQ(listed->key(), QStringLiteral("canvas-%1-2").arg(row.id));
  CollapsedCanvas* card = listed->card();
  // The same point that did nothing on the locked card opens page 2 here.
  click(card, {75, 60});
  EXPECT_EQ(container().read(openCanvasProvider), (OpenCanvas{row.id, 2}));
  ASSERT_TRUE(card->removeButton());
  EXPECT_EQ(card->removeButton()->toolTip(), QStringLiteral("Remove from page"));
  click(card->removeButton());
  // Removing the card hides the canvas section in this page's layout.
  const auto layout = TaskBlockX::pageLayoutFor(stored(row.id), 2);
  ASSERT_TRUE(layout);
  EXPECT_TRUE(layout->hidden.contains(PageSection::canvas));

  std::unique_ptr<DrawingCanvasSection> placed(
      makeInspectorCanvasSection(container(), row, 2, false, CanvasPlacement::placedBlock));
  // The key differs from the listed section's, so the two placements of one page can be told
  // apart. A placed block's card has no remove button of its own.
  EXPECT_EQ(placed->key(), QStringLiteral("canvas-placed-%1-2").arg(row.id));
  EXPECT_FALSE(placed->card()->removeButton());
}

TEST_F(CanvasPaneTest, TheCardCountsEverythingButArtboards) {
  CanvasContent content;
  // With just an artboard the count stays at 0; then one item of each other kind brings it to 5.
  content.artboards.append(Artboard{.id = "a"});
  EXPECT_EQ(CollapsedCanvas::countLabel(content), QStringLiteral("Canvas · 0"));
  content.strokes.append(CanvasStroke{});
  content.texts.append(CanvasTextItem{.id = "t"});
  content.images.append(CanvasImageItem{.id = "i"});
  content.videos.append(CanvasVideoItem{.id = "v"});
  content.audios.append(CanvasAudioItem{.id = "u"});
  EXPECT_EQ(CollapsedCanvas::countLabel(content), QStringLiteral("Canvas · 5"));
}

TEST_F(CanvasPaneTest, AnUnreadableDrawingIsLeftAsStored) {
  TaskBlock row = taskWithPages("Broken", 1);
  // The repository stores the text without parsing it, so a broken drawing can really be on disk
  // when the pane opens.
  ASSERT_TRUE(repo().pages().setPageCanvasStrokes(row.id, 1, QStringLiteral("{not json")));
  row = stored(row.id);
  ASSERT_EQ(row.canvasStrokesJson, QStringLiteral("{not json"));
  auto pane = openPane(row.id, 1);
  ASSERT_TRUE(pane->section());
  EXPECT_FALSE(pane->section()->controller().isReadable());
  // The section still opens, but a stroke must not be saved: writing it would replace the only
  // copy of a drawing that couldn't be read.
  dragWith(pane->section()->surface(), Qt::LeftButton, {{10, 10}, {60, 60}});
  testing::drainEvents();
  EXPECT_EQ(stored(row.id).canvasStrokesJson, QStringLiteral("{not json"));
}

TEST_F(CanvasPaneTest, TheHomeScreenShowsThePaneWhileTheCellHoldsAPage) {
  const TaskBlock row = taskWithPages("Title", 2);
  HomeScreen screen(container());
  screen.resize(1360, 860);
  screen.show();
  testing::drainEvents();
  container().set(openCanvasProvider, std::optional<OpenCanvas>(OpenCanvas{row.id, 2}));
  CanvasPane* pane = nullptr;
  // The pane is looked up again after each drain, since it is built in answer to the cell and its
  // section comes later still. Twenty rounds bound the wait.
  for (int i = 0; i < 20 && !(pane && pane->section()); ++i) {
    testing::drainEvents();
    pane = screen.topPane()->findChild<CanvasPane*>();
  }
  ASSERT_TRUE(pane);
  EXPECT_EQ(pane->label()->text(), QStringLiteral("Title · p.2"));
  EXPECT_FALSE(screen.topPane()->findChild<PlaceholderPane*>());

  // Done closes the pane by way of the cell: it is emptied, and the home screen then puts its hero
  // panel back in the same place.
  click(pane->doneButton());
  testing::drainEvents();
  EXPECT_FALSE(container().read(openCanvasProvider));
  EXPECT_FALSE(screen.topPane()->findChild<CanvasPane*>());
  EXPECT_TRUE(screen.topPane()->findChild<HeroPanel*>());
}

}  // namespace
}  // namespace nolvex

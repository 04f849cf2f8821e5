// The framed preview of a task's board: the view arithmetic, how panning, zooming, framing all,
// hiding and the lock reach the stored frame.

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QWheelEvent>
#include <functional>

#include "core/cells/Container.h"
#include "models/board/FramedPreviewGeometry.h"
#include "models/page/ContentFrame.h"
#include "models/task/TaskBlockX.h"
#include "state/board/BoardCells.h"
#include "state/board/OpenBoard.h"
#include "state/repository/BoardStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "widgets/inspector/FramedPreview.h"
#include "widgets/inspector/TaskBoardRow.h"

namespace nolvex {
namespace {

using testing::drainEvents;

// One row of the fitting table. The origin is the board point at which the view's own coordinates
// begin, so the translation is measured from there and not from board zero.
struct FitCase {
  const char* name;
  QSizeF window;
  QRectF target;
  QPointF origin;
  double scale;
  QPointF translation;
  QRectF visible;
};

// The fit takes the smaller of the two window-to-target ratios and splits the spare room evenly.
// Wide target: min(400/800, 260/260) = 0.5 makes it 130 high, so 65 is left above it, and reading
// back gives a top of -65/0.5 = -130. Tiny target: the ratio of 260 is cut to 40, leaving
// (400-40)/2 = 180 and (260-40)/2 = 110 around it, hence a visible corner at -4.5, -2.75.
TEST(FramedPreviewGeometryTest, FittingCentresTheTargetAndReadsItBack) {
  const FitCase cases[] = {
      {"same shape", {400, 260}, {0, 0, 800, 520}, {0, 0}, 0.5, {0, 0}, {0, 0, 800, 520}},
      {"wide target", {400, 260}, {0, 0, 800, 260}, {0, 0}, 0.5, {0, 65}, {0, -130, 800, 520}},
      {"crop inside content", {400, 260}, {100, 50, 400, 260}, {-16, -16}, 1, {-116, -66},
       {100, 50, 400, 260}},
      {"tiny target clamps to 40", {400, 260}, {0, 0, 1, 1}, {0, 0}, 40, {180, 110},
       {-4.5, -2.75, 10, 6.5}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The origin is subtracted from the target before scaling: in the crop case 100 - (-16) = 116
    // gives the translation -116, and 50 - (-16) = 66 gives -66. framedVisibleRect must add the
    // same origin back to land on 100, 50 again.
    const std::optional<QTransform> view = framedTransform(c.window, c.target, c.origin);
    ASSERT_TRUE(view);
    EXPECT_DOUBLE_EQ(view->m11(), c.scale);
    EXPECT_DOUBLE_EQ(view->m22(), c.scale);
    EXPECT_DOUBLE_EQ(view->dx(), c.translation.x());
    EXPECT_DOUBLE_EQ(view->dy(), c.translation.y());
    const std::optional<QRectF> visible = framedVisibleRect(*view, c.window, c.origin);
    ASSERT_TRUE(visible);
    EXPECT_EQ(*visible, c.visible);
  }
}

// Both functions answer with an empty optional instead of a degenerate transform or rectangle, so
// callers have to test the result before using it.
TEST(FramedPreviewGeometryTest, EmptyWindowsTargetsAndViewsGiveNothing) {
  EXPECT_FALSE(framedTransform({0, 260}, {0, 0, 10, 10}, {}));
  EXPECT_FALSE(framedTransform({400, 260}, {0, 0, 0, 10}, {}));
  EXPECT_FALSE(framedTransform({400, 260}, {0, 0, 10, -5}, {}));
  EXPECT_FALSE(framedVisibleRect(QTransform(), {0, 0}, {}));
  // An all-zero matrix has no inverse, so window corners cannot be mapped back to the board.
  EXPECT_FALSE(framedVisibleRect(QTransform(0, 0, 0, 0, 0, 0), {400, 260}, {}));
  // This one does have a non-zero determinant; it is the infinite translation that leaves no
  // finite rectangle to report.
  EXPECT_FALSE(framedVisibleRect(QTransform(1, 0, 0, 1, qInf(), 0), {400, 260}, {}));
}

class FramedPreviewTest : public testing::AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  // A failed creation is recorded and yields a null id, since a helper that returns a value cannot
  // use ASSERT.
  QString task() {
    auto created = repo().tasks().createUnscheduled(QStringLiteral("Trip"));
    EXPECT_TRUE(created);
    return created ? created.value().id : QString();
  }
  // A failed ASSERT in here leaves only this helper; the calling test goes on.
  void card(const QString& id, QPointF at) {
    ASSERT_TRUE(repo().boards().addBoardItem(at, id, BoardItemKind::note));
  }
  // Reads the task row from the repository on each call, so tests see what was really stored and
  // not what the preview holds. A row that cannot be read gives a default frame.
  ContentFrame stored(const QString& id) {
    const auto row = repo().tasks().getBlock(id);
    return row && *row ? TaskBlockX::boardFrame(**row) : ContentFrame();
  }
  // A row unfolded into its preview, laid out at a known window size.
  std::unique_ptr<TaskBoardRow> unfolded(const QString& id, bool openable = true) {
    auto row = std::make_unique<TaskBoardRow>(container(), id, openable);
    drainEvents();
    // A click on the thumbnail is what unfolds the row. The board needs a card by then, because a
    // row without cards has no preview.
    press(*row, {75, 48});
    EXPECT_NE(row->preview(), nullptr);
    // The width is set before the row is shown and the events are drained, so the layout that
    // follows already works with 400.
    row->resize(400, row->height());
    row->show();
    drainEvents();
    return row;
  }
  // Sends press, move and release straight to the widget, then lets queued work run. Without a
  // second point it is a click in place. A null point means "not given", so a drag that ends
  // exactly at 0, 0 cannot be expressed with this helper.
  static void press(QWidget& target, QPointF at, QPointF to = {}) {
    const QPointF end = to.isNull() ? at : to;
    QMouseEvent down(QEvent::MouseButtonPress, at, target.mapToGlobal(at), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &down);
    // A move names no button of its own but reports the left one as held; that held state is what
    // makes it a drag.
    QMouseEvent move(QEvent::MouseMove, end, target.mapToGlobal(end), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &move);
    QMouseEvent up(QEvent::MouseButtonRelease, end, target.mapToGlobal(end), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &up);
    drainEvents();
  }
};

TEST_F(FramedPreviewTest, PanningStoresTheVisiblePartAndAReopenedPreviewShowsIt) {
  const QString id = task();
  card(id, {0, 0});
  card(id, {600, 300});
  auto row = unfolded(id);
  FramedPreview* preview = row->preview();
  // The window size is known only after a layout; the visible part is worked out from it.
  ASSERT_TRUE(preview->windowSize());
  const std::optional<QRectF> before = preview->_visibleRect();
  ASSERT_TRUE(before);
  EXPECT_TRUE(before->contains(preview->content().adjusted(1, 1, -1, -1)))
      << "the first layout fits the whole content";

  press(*preview->viewer(), {200, 100}, {150, 60});
  const ContentFrame frame = stored(id);
  ASSERT_TRUE(frame.crop);
  const double s = preview->view().m11();
  // Dragging from 200, 100 to 150, 60 pulls the board left by 50 and up by 40, so the visible part
  // moves the opposite way, right and down. Window distances become board distances by dividing by
  // the scale: at a scale of 0.5 that would be 100 and 80.
  const QRectF expected = before->translated(50 / s, 40 / s);
  EXPECT_NEAR(frame.crop->left, expected.left(), 1e-6);
  EXPECT_NEAR(frame.crop->top, expected.top(), 1e-6);
  EXPECT_NEAR(frame.crop->right, expected.right(), 1e-6);
  EXPECT_NEAR(frame.crop->bottom, expected.bottom(), 1e-6);
  // Storing a frame is an undoable step with its own label.
  EXPECT_EQ(repo().undoManager().state().undoLabel, std::optional(QStringLiteral("Board pages")));

  // The new row is built before the assignment destroys the old one. The pointer taken from the
  // old row must not be used after this, so the preview is fetched again.
  row = unfolded(id);
  const std::optional<QRectF> again = row->preview()->_visibleRect();
  ASSERT_TRUE(again);
  // Left and top prove the position and the width proves the scale, as the window is equally wide
  // both times.
  EXPECT_NEAR(again->left(), expected.left(), 1e-6);
  EXPECT_NEAR(again->top(), expected.top(), 1e-6);
  EXPECT_NEAR(again->width(), expected.width(), 1e-6);
}

TEST_F(FramedPreviewTest, FramingAllAfterZoomingClearsTheCropAndShowsTheWholeBoard) {
  const QString id = task();
  card(id, {0, 0});
  card(id, {600, 300});
  auto row = unfolded(id);
  FramedPreview* preview = row->preview();
  // The scaling is applied after the view, thus around the window's top left corner, and
  // multiplies the translation by 4 as well. No gesture ends here, so the frame is committed by
  // hand to have a crop that framing all can clear.
  preview->setView(preview->view() * QTransform::fromScale(4, 4));
  preview->_commitFrame();
  ASSERT_TRUE(stored(id).crop);
  preview->fitButton()->click();
  drainEvents();
  // Framing all stores the absence of a crop, not a crop as large as the content.
  EXPECT_FALSE(stored(id).crop);
  const std::optional<QRectF> visible = preview->_visibleRect();
  ASSERT_TRUE(visible);
  const QRectF content = preview->content();
  // The content starts 16 board units outside the first card, which lies at 0, 0.
  EXPECT_EQ(content.topLeft(), QPointF(-16, -16));
  EXPECT_TRUE(visible->adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(content));
  // Which axis is filled depends on the shapes of content and window, so either one may match; the
  // other has spare room.
  EXPECT_TRUE(qFuzzyCompare(visible->width(), content.width()) ||
              qFuzzyCompare(visible->height(), content.height()))
      << "the content fills the window on one axis";
}

TEST_F(FramedPreviewTest, HidingKeepsTheCropAndMarksPreviewAndThumbnail) {
  const QString id = task();
  card(id, {0, 0});
  ContentFrame cropped;
  cropped.crop = CropRect{10, 10, 200, 120};
  // The crop is stored before the row exists, so the preview has to start from it.
  ASSERT_TRUE(repo().boards().setBoardFrame(id, cropped));
  auto row = unfolded(id);
  FramedPreview* preview = row->preview();
  EXPECT_FALSE(preview->showsNotInPdf());
  EXPECT_EQ(preview->pdfButton()->toolTip(), QStringLiteral("Keep it here, leave it out of the PDF"));
  preview->pdfButton()->click();
  drainEvents();
  EXPECT_TRUE(stored(id).hidden);
  ASSERT_TRUE(stored(id).crop);
  // CropRect holds edges, not a size: 10 to 200 and 10 to 120 read back as 190 by 110.
  EXPECT_EQ(stored(id).crop->toRectF(), QRectF(10, 10, 190, 110));
  EXPECT_TRUE(preview->showsNotInPdf());
  EXPECT_TRUE(preview->pdfButton()->isActive());
  EXPECT_EQ(preview->pdfButton()->toolTip(), QStringLiteral("Hidden from the PDF — show it again"));
}

TEST_F(FramedPreviewTest, ALockedTaskCannotBeOpenedButCanStillBeFramedAndHidden) {
  const QString id = task();
  card(id, {0, 0});
  auto row = unfolded(id, false);
  FramedPreview* preview = row->preview();
  EXPECT_FALSE(preview->openButton()->isTapEnabled());
  EXPECT_EQ(preview->openButton()->toolTip(),
            QStringLiteral("Locked while this task runs — tap Edit on the toolbar"));
  // Clicking must have no effect while the row is not openable: no board becomes the open one.
  preview->openButton()->click();
  drainEvents();
  EXPECT_EQ(container().read(openBoardBlockProvider), std::nullopt);
  preview->pdfButton()->click();
  // The pan comes after the hiding, so the checks below also prove that storing a new crop keeps
  // the hidden flag.
  press(*preview->viewer(), {100, 100}, {80, 90});
  EXPECT_TRUE(stored(id).hidden);
  EXPECT_TRUE(stored(id).crop);

  // The lock is lifted on the living row; the same preview and button have to follow without being
  // built again.
  row->setOpenable(true);
  EXPECT_EQ(preview->openButton()->toolTip(), QStringLiteral("Open full screen to work on it"));
  preview->openButton()->click();
  drainEvents();
  EXPECT_EQ(container().read(openBoardBlockProvider), std::optional(id));
}

TEST_F(FramedPreviewTest, DoneAndVanishingCardsFoldTheRowBackToItsThumbnail) {
  const QString id = task();
  card(id, {0, 0});
  auto row = unfolded(id);
  row->preview()->doneButton()->click();
  drainEvents();
  EXPECT_EQ(row->stage(), PreviewStage::thumbnail);
  // Folding back also undoes the 400 width given by the helper.
  EXPECT_EQ(row->size(), QSize(TaskBoardRow::kCardWidth, TaskBoardRow::kCardHeight));

  row = unfolded(id);
  const auto& items = container().read(boardItemsForBlockProvider(id));
  ASSERT_TRUE(items.hasValue());
  // The ids are gathered first, because deleting the cards changes the list they come from.
  QStringList ids;
  for (const BoardItem& item : items.value()) ids << item.id;
  ASSERT_TRUE(repo().boards().deleteBoardItems(ids));
  drainEvents();
  // With its last card gone the row drops the preview by itself, and has neither a surface nor a
  // caption beyond the plain one.
  EXPECT_EQ(row->preview(), nullptr);
  EXPECT_EQ(row->caption(), QStringLiteral("Visual board"));
  EXPECT_EQ(row->surface(), nullptr);
}

}  // namespace
}  // namespace nolvex

namespace nolvex {
namespace {

using testing::drainEvents;

// One zoom step of a gesture at a point of the window, and the end of that gesture.
struct ZoomGesture {
  const char* name;
  std::function<void(QWidget&, QPointF, bool zoomIn)> step;
  std::function<void(QWidget&, QPointF)> end;
};

// A gesture of two fingers whose scene position equals its local one. The value matters for zoom
// steps; begin and end pass 0.
void sendNativeGesture(QWidget& window, Qt::NativeGestureType type, QPointF at, double value) {
  QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at,
                            window.mapToGlobal(at), value, QPointF());
  QCoreApplication::sendEvent(&window, &event);
}

const ZoomGesture kPinch{
    "pinch",
    [](QWidget& window, QPointF at, bool zoomIn) {
      // The value is the relative change of this one step: positive zooms in, negative zooms out.
      sendNativeGesture(window, Qt::ZoomNativeGesture, at, zoomIn ? 0.5 : -0.4);
    },
    [](QWidget& window, QPointF at) { sendNativeGesture(window, Qt::EndNativeGesture, at, 0); }};

// The wheel has no end of its own: the frame follows once the wheel has rested.
const ZoomGesture kWheel{"wheel",
                         [](QWidget& window, QPointF at, bool zoomIn) {
                           // An angle of 120 is one notch of a common mouse wheel. Without pixel
                           // deltas and scroll phases the event looks like a plain wheel, which
                           // never announces that it has stopped.
                           QWheelEvent event(at, window.mapToGlobal(at), QPoint(),
                                             QPoint(0, zoomIn ? 120 : -120), Qt::NoButton,
                                             Qt::NoModifier, Qt::NoScrollPhase, false);
                           QCoreApplication::sendEvent(&window, &event);
                         },
                         [](QWidget&, QPointF) {}};

class FramedPreviewZoomTest : public testing::AppFixture {
 protected:
  // A preview of two cards on its own, laid out 400 wide, that counts the frames it commits.
  std::unique_ptr<FramedPreview> preview() {
    TaskRepository& repo = *container().read(taskRepositoryProvider);
    const auto task = repo.tasks().createUnscheduled(QStringLiteral("Trip"));
    EXPECT_TRUE(task);
    EXPECT_TRUE(repo.boards().addBoardItem({0, 0}, task.value().id, BoardItemKind::note));
    EXPECT_TRUE(repo.boards().addBoardItem({600, 300}, task.value().id, BoardItemKind::note));
    const auto items = repo.boards().boardItems(task.value().id);
    EXPECT_TRUE(items);
    FramedPreview::Actions actions;
    // Committed frames land in this list instead of the repository, so tests can count them. The
    // callback holds the fixture, which must outlive the preview.
    actions.frame = [this](const ContentFrame& frame) { commits.push_back(frame); };
    auto made = std::make_unique<FramedPreview>(
        container(), items.value(), std::vector<BoardConnection>(), QRectF(-16, -16, 900, 520),
        ContentFrame(), std::move(actions), true);
    made->resize(400, made->sizeHint().height());
    made->show();
    drainEvents();
    EXPECT_TRUE(made->windowSize());
    return made;
  }
  // The board point under a window point.
  static QPointF boardPointAt(const FramedPreview& preview, QPointF at) {
    // The view starts at the content's top left corner, so that corner is added after inverting.
    // At scale 0.5 without translation, window point 300, 80 maps to 600, 160 and with a corner of
    // -16, -16 to board point 584, 144.
    return preview.view().inverted().map(at) + preview.content().topLeft();
  }

  std::vector<ContentFrame> commits;
};

TEST_F(FramedPreviewZoomTest, PinchAndWheelZoomAroundThePointerAndCommitOnceAtTheEnd) {
  for (const ZoomGesture& gesture : {kPinch, kWheel}) {
    SCOPED_TRACE(gesture.name);
    // The fixture and its list are shared by both rounds; the pinch's commit would otherwise count
    // for the wheel.
    commits.clear();
    auto shown = preview();
    QWidget& window = *shown->viewer();
    const QPointF pointer(300, 80);
    const QPointF under = boardPointAt(*shown, pointer);
    const double before = shown->view().m11();
    // The steps are sent synchronously and the event loop does not run between them, so the wheel
    // cannot be taken as rested before the checks below.
    for (int i = 0; i < 3; ++i) gesture.step(window, pointer, true);
    EXPECT_GT(shown->view().m11(), before * 1.5);
    // Zooming around the pointer means that the board point beneath it stays put while the scale
    // changes.
    EXPECT_NEAR(boardPointAt(*shown, pointer).x(), under.x(), 1e-6);
    EXPECT_NEAR(boardPointAt(*shown, pointer).y(), under.y(), 1e-6);
    EXPECT_TRUE(commits.empty()) << "nothing is stored while the gesture goes on";

    gesture.end(window, pointer);
    // The wheel's frame comes only after a rest, so the loop is pumped until the first commit, for
    // at most two seconds.
    ASSERT_TRUE(testing::pumpUntil([&] { return !commits.empty(); }, 2000));
    // Events still queued run before the count, so that a second commit among them would show.
    drainEvents();
    ASSERT_EQ(commits.size(), 1u);
    ASSERT_TRUE(commits[0].crop);
    const std::optional<QRectF> visible = shown->_visibleRect();
    ASSERT_TRUE(visible);
    EXPECT_EQ(commits[0].crop->toRectF(), *visible);
  }
}

TEST_F(FramedPreviewZoomTest, ZoomStopsAtItsLimitsWithThePointerStillOverTheSamePoint) {
  struct LimitCase {
    const ZoomGesture& gesture;
    bool zoomIn;
    double limit;
  };
  const LimitCase cases[] = {{kPinch, true, FramedPreviewScale::kMax},
                             {kPinch, false, FramedPreviewScale::kMin},
                             {kWheel, true, FramedPreviewScale::kMax},
                             {kWheel, false, FramedPreviewScale::kMin}};
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(std::string(c.gesture.name) + (c.zoomIn ? " in" : " out"));
    auto shown = preview();
    const QPointF pointer(120, 200);
    const QPointF under = boardPointAt(*shown, pointer);
    // Far more steps than the range needs, so the last ones push against the limit. A step cut
    // short must move the view by the factor really applied: with a limit of 40, a step of 1.5
    // from 32 may use only 1.25, or the point under the pointer would drift.
    for (int i = 0; i < 80; ++i) c.gesture.step(*shown->viewer(), pointer, c.zoomIn);
    EXPECT_DOUBLE_EQ(shown->view().m11(), c.limit);
    EXPECT_DOUBLE_EQ(shown->view().m22(), c.limit);
    EXPECT_NEAR(boardPointAt(*shown, pointer).x(), under.x(), 1e-6);
    EXPECT_NEAR(boardPointAt(*shown, pointer).y(), under.y(), 1e-6);
  }
}

TEST_F(FramedPreviewZoomTest, ATapOrAGestureThatMovesNothingStoresNoFrame) {
  struct StillCase {
    const char* name;
    std::function<void(QWidget&)> act;
    // How many frames the whole act may commit.
    std::size_t stored;
  };
  const QPointF at(200, 100);
  const StillCase cases[] = {
      {"tap",
       [at](QWidget& window) {
         QMouseEvent down(QEvent::MouseButtonPress, at, window.mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(&window, &down);
         QMouseEvent up(QEvent::MouseButtonRelease, at, window.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
         QCoreApplication::sendEvent(&window, &up);
       },
       0},
      {"pinch begun and ended",
       [at](QWidget& window) {
         // A pinch without a single zoom step between its begin and its end.
         sendNativeGesture(window, Qt::BeginNativeGesture, at, 0);
         sendNativeGesture(window, Qt::EndNativeGesture, at, 0);
       },
       0},
      {"pinch further in at the largest scale",
       [at](QWidget& window) {
         // The first pinch reaches the largest scale and is stored. The second changes nothing at
         // that limit, so its end adds no frame and the count stays at 1.
         for (int i = 0; i < 80; ++i) kPinch.step(window, at, true);
         kPinch.end(window, at);
         kPinch.step(window, at, true);
         kPinch.end(window, at);
       },
       1},
  };
  for (const StillCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto shown = preview();
    // Cleared after the preview is laid out, so that only what the act itself commits is counted.
    commits.clear();
    const QTransform before = shown->view();
    c.act(*shown->viewer());
    drainEvents();
    EXPECT_EQ(commits.size(), c.stored) << "only a gesture that changed the view is stored";
    // The third case does change the view, so only the cases without a stored frame must leave it
    // untouched.
    if (c.stored == 0) {
      EXPECT_EQ(shown->view(), before);
    }
  }
}

}  // namespace
}  // namespace nolvex

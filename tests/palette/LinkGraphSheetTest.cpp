/*
 * Drives the link graph sheet through live widgets: tasks are created and linked in the
 * repository, the sheet opens over the test window, and synthetic mouse, wheel and key events act
 * on its canvas at points computed with GraphGeometry. Outcomes are read back from the sheet's
 * texts, the canvas's paint counters, and the selection and timeline viewport held in the shared
 * container. Sent events take effect before the call returns, whereas opening the sheet and
 * changing tasks are followed by a drain of the event loop before anything is checked.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <chrono>

#include "PaletteFixture.h"
#include "models/links/BlockLink.h"
#include "models/timeline/Instant.h"
#include "screens/HomeScreen.h"
#include "screens/TarpinApp.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskStore.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "widgets/palette/CommandPalette.h"
#include "widgets/palette/LinkGraphCanvas.h"
#include "widgets/palette/LinkGraphOverlay.h"
#include "widgets/palette/LinkGraphSheet.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/palette/SheetToggleChip.h"

namespace nolvex {
namespace {

using testing::drainEvents;

// Other starts are offsets in whole days from this one, so the distances between notes stay fixed
// whatever day the tests run on.
const QDateTime kGraphDay(QDate(2025, 6, 10), QTime(14, 0));

class LinkGraphSheetTest : public testing::PaletteFixture {
 protected:
  // Gives null when no overlay stands open after the drain, so callers assert on the result before
  // using it.
  LinkGraphSheet* open() {
    showLinkGraph(container(), &window());
    drainEvents();
    return graphSheet();
  }
  LinkGraphSheet* graphSheet() {
    // A dismissed overlay can remain a child of the window until its deferred deletion runs.
    // Skipping those that are closing lets a null result mean that the sheet was closed, even
    // before the widget is destroyed.
    for (auto* layer : window().findChildren<LinkGraphOverlay*>()) {
      if (!layer->isClosing()) return layer->sheet();
    }
    return nullptr;
  }
  void link(const TaskBlock& from, const TaskBlock& to) {
    // The token becomes the whole description, so a second link from the same task would replace
    // the first. The assertion returns from this helper alone; the calling test carries on after a
    // failure.
    ASSERT_TRUE(repo().fields().setDescription(from.id, BlockLink::token(to.title, to.id)));
    drainEvents();
  }
  QPointF centreOnScreen(LinkGraphCanvas* canvas, const QString& id) {
    // The point is in canvas coordinates and takes no account of zoom or pan, so use it while the
    // canvas is still untransformed. An unknown id fails the expectation and yields (0, 0), which
    // lets the test go on without dereferencing an empty node.
    const auto node = canvas->view().graph.nodeFor(id);
    EXPECT_TRUE(node) << id.toStdString();
    return node ? GraphGeometry::centreOf(*node, canvas->size()) : QPointF();
  }
  void moveTo(LinkGraphCanvas* canvas, QPointF at) {
    // With no button held, the canvas sees a hover and not a drag. Nothing is drained here, so
    // callers check the state the event leaves at once.
    QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
  }
  void clickAt(LinkGraphCanvas* canvas, QPointF at) {
    // Press and release share one point, so there is no travel that could make this a drag. The
    // release names the left button as its cause but reports none still held, as Qt does for a
    // real click.
    QMouseEvent down(QEvent::MouseButtonPress, at, canvas->mapToGlobal(at), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, canvas->mapToGlobal(at), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &up);
    drainEvents();
  }
  QString soleSelected() {
    // Reads as an empty string when the selection has no sole id, which lets tests compare ids
    // without unwrapping an optional.
    return container().read(selectionProvider).state().soleId().value_or(QString());
  }
  Instant viewCentre() {
    const TimelineViewport& view = container().read(timelineViewportProvider).state();
    // Half the visible width turned into time: 1200 pixels at 0.1 pixels per second span 12000
    // seconds, so the centre lies 6000 seconds, or 6000000 milliseconds, after the left edge.
    return view.viewStart + roundedMillis(view.viewportWidth / view.pixelsPerSecond / 2 * 1000);
  }
};

TEST_F(LinkGraphSheetTest, OneMentionDrawsTwoDotsOnOneStraightEdgeAndClickingOneOpensIt) {
  const TaskBlock plan = createTask("Plan", kGraphDay);
  // Three days away from the other note, so the viewport check at the end can tell which of the
  // two was opened.
  const TaskBlock notes = createTask("Notes", kGraphDay.addDays(-3));
  link(notes, plan);
  LinkGraphSheet* sheet = open();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->countLine(), "2 notes · 1 link");
  EXPECT_FALSE(sheet->unlinkedPill()->isOn());
  LinkGraphCanvas* canvas = sheet->canvas();
  ASSERT_TRUE(canvas->isVisible());
  const QPointF a = centreOnScreen(canvas, plan.id);
  const QPointF b = centreOnScreen(canvas, notes.id);
  // Equal x and different y put one dot above the other, and their midpoint must be the middle of
  // the canvas.
  EXPECT_DOUBLE_EQ(a.x(), b.x());
  EXPECT_NE(a.y(), b.y());
  EXPECT_EQ((a + b) / 2, QPointF(canvas->width() / 2.0, canvas->height() / 2.0));

  clickAt(canvas, a);
  EXPECT_EQ(soleSelected(), plan.id);
  EXPECT_FALSE(graphSheet());
  // The centre is derived from a pixel width and rounded to milliseconds, so it is compared within
  // a second and not for equality.
  EXPECT_LE(std::chrono::abs(viewCentre() - instantFrom(plan.start)), std::chrono::seconds(1));
}

TEST_F(LinkGraphSheetTest, AnUnscheduledNoteOpensWithoutMovingTheTimeline) {
  const TaskBlock tray = repo().tasks().createUnscheduled("Loose idea").value();
  drainEvents();
  // Taken before the sheet opens, so a shift caused by opening it would show up as well as one
  // caused by the click.
  const Instant before = viewCentre();
  LinkGraphSheet* sheet = open();
  ASSERT_TRUE(sheet);
  // No links anywhere: the unlinked notes are shown without asking.
  EXPECT_TRUE(sheet->unlinkedPill()->isOn());
  EXPECT_EQ(sheet->countLine(), "1 note · 0 links");
  clickAt(sheet->canvas(), centreOnScreen(sheet->canvas(), tray.id));
  EXPECT_EQ(soleSelected(), tray.id);
  EXPECT_FALSE(graphSheet());
  EXPECT_EQ(viewCentre(), before);
}

TEST_F(LinkGraphSheetTest, ANoteWhoseTaskIsGoneDoesNothing) {
  const TaskBlock a = createTask("Alpha", kGraphDay);
  LinkGraphSheet* sheet = open();
  ASSERT_TRUE(sheet);
  // Calls the opening step directly, since an id without a task has no dot to click. The sheet
  // must stay open and the selection empty.
  sheet->reveal(QStringLiteral("no-such-task"));
  EXPECT_TRUE(graphSheet());
  EXPECT_TRUE(soleSelected().isEmpty());
  static_cast<void>(a);
}

TEST_F(LinkGraphSheetTest, ThePillFlipsWhatIsShownAndAQueryKeepsIt) {
  const TaskBlock a = createTask("Alpha", kGraphDay);
  createTask("Beta", kGraphDay.addDays(1));
  LinkGraphSheet* sheet = open();
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->unlinkedPill()->isOn());
  sheet->unlinkedPill()->click();
  EXPECT_FALSE(sheet->unlinkedPill()->isOn());
  // Neither note has a link, so hiding the unlinked ones leaves nothing to count, and the empty
  // text stands in for the graph.
  EXPECT_EQ(sheet->countLine(), "0 notes · 0 links");
  EXPECT_EQ(sheet->emptyText(),
            "No notes yet.\n\nType [[ or @ inside any note to link blocks together, and their "
            "connections will appear here.");

  const TaskBlock c = createTask("Gamma", kGraphDay.addDays(2));
  // The sheet is still open here: the new link reaches it through the repository, and the pill
  // must stay off, as the click left it.
  link(c, a);
  EXPECT_FALSE(sheet->unlinkedPill()->isOn());
  sheet->unlinkedPill()->click();
  EXPECT_TRUE(sheet->unlinkedPill()->isOn());
  sheet->filterEdit()->setFocus();
  for (const QChar ch : QStringLiteral(" qq ")) {
    // Key code 0 with a text makes the line edit insert the character, so the query arrives one
    // letter at a time, as when typed.
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(sheet->filterEdit(), &key);
  }
  EXPECT_TRUE(sheet->unlinkedPill()->isOn());
  // The query is quoted with its outer spaces, exactly as entered.
  EXPECT_EQ(sheet->emptyText(), "No notes match \" qq \".");
  EXPECT_EQ(sheet->countLine(), "0 notes · 0 links");
}

TEST_F(LinkGraphSheetTest, HoverTracesANoteAndTheEdgeLayerRepaintsOnlyWhenItMustChange) {
  const TaskBlock plan = createTask("Plan", kGraphDay);
  ASSERT_TRUE(repo().fields().setTags(plan.id, {"a", "b"}));
  const TaskBlock b = createTask("Second", kGraphDay.addDays(1));
  const TaskBlock c = createTask("Third", kGraphDay.addDays(2));
  // The links form a chain, Third to Second to Plan, so Plan and Third are two steps apart with
  // Second between them.
  link(b, plan);
  link(c, b);
  LinkGraphSheet* sheet = open();
  ASSERT_TRUE(sheet);
  LinkGraphCanvas* canvas = sheet->canvas();
  // Grabbing renders the canvas immediately instead of waiting for a paint event. This first one
  // fills both layers, so the counts taken next are a settled baseline.
  canvas->grab();
  const int paints = canvas->edgeLayerPaints();
  const int layers = canvas->nodeLayerPaints();

  // A list emission that leaves the counts and the hovered id alone keeps the edge layer.
  ASSERT_TRUE(repo().fields().setTitle(c.id, "Third, renamed"));
  drainEvents();
  canvas->grab();
  EXPECT_EQ(canvas->edgeLayerPaints(), paints);

  moveTo(canvas, centreOnScreen(canvas, plan.id));
  EXPECT_EQ(sheet->footerText(), "Plan  ·  #a #b");
  ASSERT_TRUE(sheet->view().hovered);
  // Third is not a direct neighbour of Plan and fades, while Second, one link away, stays bright.
  // Hovering Second below brings Third back, since those two are linked.
  EXPECT_TRUE(graphNodeDimmed(sheet->view(), c.id));
  EXPECT_FALSE(graphNodeDimmed(sheet->view(), b.id));
  canvas->grab();
  // The faint layer, once; tracing another note reuses it.
  EXPECT_EQ(canvas->edgeLayerPaints(), paints + 1);
  moveTo(canvas, centreOnScreen(canvas, b.id));
  EXPECT_FALSE(graphNodeDimmed(sheet->view(), c.id));
  canvas->grab();
  EXPECT_EQ(canvas->edgeLayerPaints(), paints + 1);
  // The notes at rest are laid down again only when the graph itself changed (the rename).
  EXPECT_EQ(canvas->nodeLayerPaints(), layers + 1);

  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(canvas, &leave);
  EXPECT_FALSE(sheet->view().hovered);
  EXPECT_EQ(sheet->footerText(),
            "Scroll to zoom · drag to pan · hover to trace links · click to open");
}

TEST_F(LinkGraphSheetTest, HoverGrowthEasesOnTheFrameClockAndJumpsWithMotionOff) {
  const TaskBlock a = createTask("Alpha", kGraphDay);
  const TaskBlock b = createTask("Beta", kGraphDay.addDays(1));
  link(b, a);
  LinkGraphSheet* sheet = open();
  ASSERT_TRUE(sheet);
  LinkGraphCanvas* canvas = sheet->canvas();
  // Copied out of the view, so it stays usable for both measurements while hovering changes the
  // sheet's state.
  const GraphNode node = *sheet->view().graph.nodeFor(a.id);
  // Tests run with motion off: the dot stands at its grown size at once.
  moveTo(canvas, centreOnScreen(canvas, a.id));
  EXPECT_DOUBLE_EQ(canvas->shownDiameter(node), GraphGeometry::dotDiameter(node) + 3);
  // A point in the corner, away from both dots, which ends the hover without leaving the canvas.
  moveTo(canvas, QPointF(2, 2));
  EXPECT_DOUBLE_EQ(canvas->shownDiameter(node), GraphGeometry::dotDiameter(node));
}

TEST_F(LinkGraphSheetTest, WheelZoomAndDragStayWithinTheirBounds) {
  const TaskBlock a = createTask("Alpha", kGraphDay);
  LinkGraphSheet* sheet = open();
  ASSERT_TRUE(sheet);
  LinkGraphCanvas* canvas = sheet->canvas();
  const QPointF middle(canvas->width() / 2.0, canvas->height() / 2.0);
  // Each event is one wheel notch of 120 units, and 30 of them are enough to run into the upper
  // bound of 3.0.
  for (int i = 0; i < 30; ++i) {
    QWheelEvent wheel(middle, canvas->mapToGlobal(middle), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &wheel);
  }
  EXPECT_DOUBLE_EQ(canvas->zoom(), 3.0);
  // Twice as many notches, because the way down starts at the upper bound and has to reach the
  // lower one.
  for (int i = 0; i < 60; ++i) {
    QWheelEvent wheel(middle, canvas->mapToGlobal(middle), {}, QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &wheel);
  }
  EXPECT_DOUBLE_EQ(canvas->zoom(), 0.65);

  // A long drag to the right stops 120 pixels past the edge.
  const QPointF from(5, 5);
  QMouseEvent down(QEvent::MouseButtonPress, from, canvas->mapToGlobal(from), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(canvas, &down);
  // Asks for 1995 pixels of travel, far beyond what is allowed, so the resulting pan is the bound
  // itself.
  const QPointF to(2000, 5);
  QMouseEvent move(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::LeftButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(canvas, &move);
  QMouseEvent up(QEvent::MouseButtonRelease, to, canvas->mapToGlobal(to), Qt::LeftButton,
                 Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(canvas, &up);
  const double scaledWidth = canvas->width() * 0.65;
  // At zoom 0.65 an 800 pixel canvas gives 800 - 120 - 520 = 160, which wins over 120. At 600
  // pixels the same sum is 90, so 120 applies.
  EXPECT_DOUBLE_EQ(canvas->pan().x(), std::max(120.0, canvas->width() - 120 - scaledWidth));
  // The drag did not count as a click.
  EXPECT_TRUE(graphSheet());
  static_cast<void>(a);
}

TEST_F(LinkGraphSheetTest, ThePaletteCommandAndCtrlGOpenTheGraphSheet) {
  showCommandPalette(container(), &window());
  drainEvents();
  sheet<CommandPalette>()->queryChanged("Knowledge graph");
  sheet<CommandPalette>()->runHighlighted();
  drainEvents();
  EXPECT_TRUE(graphSheet());
  graphSheet()->closeRequested();
  // Deferred deletions are delivered by asking for that event type, so the closed overlay is
  // really gone before the app is built.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(graphSheet());

  // The app is a window of its own on the same container. The fixture's lookups search only the
  // test window, so the sheet is looked for under the app here.
  TarpinApp app(container());
  app.resize(1200, 800);
  app.show();
  drainEvents();
  auto* home = app.findChild<HomeScreen*>();
  ASSERT_TRUE(home);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_G, Qt::ControlModifier);
  QApplication::sendEvent(home, &press);
  drainEvents();
  EXPECT_TRUE(app.findChild<LinkGraphSheet*>());
}

}  // namespace
}  // namespace nolvex

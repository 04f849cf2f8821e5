/*
 * Sends real mouse and key events to the item widgets of a canvas section and checks both the
 * controller's content and the text handed to onChanged. The fixture builds the section from JSON,
 * finds item widgets by prefixed ids and lets time pass by advancing a shared clock, so save
 * delays are tested without waiting. Events are drained after steps whose effects arrive through
 * the event loop, such as focus. The last test takes the longer way, from the pane and its toolbar
 * to the stored row.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/cells/Container.h"
#include "models/canvas/CanvasContent.h"
#include "state/canvas/CanvasPageWrites.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/toolbar/ToolbarHandleCells.h"
#include "support/AppFixture.h"
#include "support/HandSaveTimer.h"
#include "widgets/inspector/canvas/CanvasEditorSurface.h"
#include "widgets/inspector/canvas/CanvasImageWidget.h"
#include "widgets/inspector/canvas/CanvasPane.h"
#include "widgets/inspector/canvas/CanvasTextWidget.h"
#include "widgets/inspector/canvas/DrawingCanvasSection.h"

namespace nolvex {
namespace {

// Delivers one event directly and returns when it has been handled. Qt describes a move with no
// button of its own and names the held ones in buttons, hence the distinction by type.
void sendMouseAt(QWidget* target, QEvent::Type type, QPointF local, QPointF global,
                 Qt::MouseButtons buttons) {
  QMouseEvent event(type, local, global,
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// A drag that stays with the widget that took the press, as the pointer grab would.
void dragOn(QWidget* target, QPointF from, std::initializer_list<QPointF> steps) {
  // The pointer is tracked in global coordinates and mapped back for each event, because the
  // target may move or grow while it is dragged. A fixed local position would then count the
  // movement twice. The steps are offsets from the previous point, not positions.
  const QPointF start = target->mapToGlobal(from);
  QPointF at = start;
  sendMouseAt(target, QEvent::MouseButtonPress, from, at, Qt::LeftButton);
  for (const QPointF& step : steps) {
    at += step;
    sendMouseAt(target, QEvent::MouseMove, target->mapFromGlobal(at), at, Qt::LeftButton);
  }
  sendMouseAt(target, QEvent::MouseButtonRelease, target->mapFromGlobal(at), at, Qt::NoButton);
}

class CanvasItemViewsTest : public testing::AppFixture {
 protected:
  CanvasItemViewsTest() : timers(std::make_shared<testing::HandSaveTimer::Clock>()) {}

  // Saves a real 64 by 48 picture under the fixture's root, in the format the file name's ending
  // asks for. The check is an EXPECT because a fatal assertion cannot be used in a function that
  // returns a value.
  QString writePicture(const QString& name) {
    const QString path = QDir(root()).filePath(name);
    QImage image(64, 48, QImage::Format_ARGB32);
    image.fill(Qt::red);
    EXPECT_TRUE(image.save(path));
    return path;
  }

  // May be called again within a test: the new section replaces the old one, and item widgets
  // fetched before must not be used any more. The last stored text and the store count carry over.
  void open(const QString& json) {
    DrawingCanvasInputs inputs;
    inputs.content = json;
    inputs.fullScreen = true;
    inputs.onChanged = [this](const std::optional<QString>& text) {
      stored = text;
      ++stores;
    };
    // The lambda holds its own share of the clock, so each timer it makes runs on the time the
    // test advances.
    inputs.makeTimer = [clock = timers] {
      return std::make_unique<testing::HandSaveTimer>(clock);
    };
    section = std::make_unique<DrawingCanvasSection>(container(), QStringLiteral("canvas-pane-t-1"),
                                                     std::move(inputs));
    section->resize(900, 600);
    section->show();
    // Keyboard focus is only given inside an active window, so the tests that look for the caret
    // depend on this.
    QApplication::setActiveWindow(section.get());
    testing::drainEvents();
  }
  CanvasController& canvas() { return section->controller(); }
  // Gives null when no such item is shown. The cast is unchecked and relies on the prefix
  // belonging to one kind of widget.
  CanvasImageWidget* image(const QString& id) {
    return static_cast<CanvasImageWidget*>(section->itemView(QStringLiteral("img-") + id));
  }
  CanvasTextWidget* text(const QString& id) {
    return static_cast<CanvasTextWidget*>(section->itemView(QStringLiteral("txt-") + id));
  }
  // Reads what was last handed over for storing, which can lag behind the controller's content.
  CanvasContent storedContent() { return CanvasContent::decode(stored).value(); }

  std::shared_ptr<testing::HandSaveTimer::Clock> timers;
  std::unique_ptr<DrawingCanvasSection> section;
  // Without a value both before the first store and after an empty canvas was stored. The counter
  // tells the two apart.
  std::optional<QString> stored;
  int stores = 0;
};

// The path is filled in last, so a percent sign in it is not taken for a place marker. It goes
// into the JSON as it is and must not need escaping.
QString imageJson(const QString& path, int w = 100, int h = 80) {
  return QStringLiteral(R"({"s":[],"t":[],"i":[{"id":"i1","x":100,"y":100,"w":%1,"h":%2,"p":"%3"}]})")
      .arg(w)
      .arg(h)
      .arg(path);
}

TEST_F(CanvasItemViewsTest, AnUnselectedImageIsOnlySelectedByADragAndASecondDragMovesIt) {
  open(imageJson(writePicture(QStringLiteral("a.png"))));
  canvas().toggleSelect();
  CanvasImageWidget* view = image(QStringLiteral("i1"));
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->showsPicture());
  const QPointF middle = QRectF(view->rect()).center();
  // This drag begins on an unselected image, so it selects it and leaves it at (100, 100).
  dragOn(view, middle, {{10, 0}, {20, 10}});
  EXPECT_EQ(canvas().selectedItem(), QStringLiteral("i1"));
  EXPECT_EQ(canvas().content().images[0].position, QPointF(100, 100));

  view = image(QStringLiteral("i1"));
  // Now selected, the image follows the sum of both steps: (100 + 10 + 20, 100 + 0 + 10) = (130,
  // 110). The widget's own offset has to be zero afterwards, or it would be added on top of the
  // new position.
  dragOn(view, QRectF(view->rect()).center(), {{10, 0}, {20, 10}});
  EXPECT_EQ(canvas().content().images[0].position, QPointF(130, 110));
  EXPECT_EQ(storedContent().images[0].position, QPointF(130, 110));
  EXPECT_EQ(view->dragOffset(), QPointF());
}

TEST_F(CanvasItemViewsTest, TheGripClampsTheSizeButNotItsDeltaAndResizesEachSideApart) {
  open(imageJson(writePicture(QStringLiteral("a.png"))));
  canvas().toggleSelect();
  canvas().selectItem(QStringLiteral("i1"));
  CanvasImageWidget* view = image(QStringLiteral("i1"));
  // The box is in surface coordinates, so the widget's corner is taken off to get a local point,
  // and 4 more units put it inside the grip.
  const QPointF grip = view->surfaceBox().bottomRight() - view->geometry().topLeft() - QPointF(4, 4);
  // The steps add up to (-80, -80), which makes 100 by 80 into 20 by 0 and is then raised to the
  // least size of 56 by 42. Had the first step been clamped at once, the second would have grown
  // the image to 76 by 62.
  dragOn(view, grip, {{-100, -100}, {20, 20}});
  EXPECT_EQ(canvas().content().images[0].size, QSizeF(56, 42));
  EXPECT_EQ(view->resizeDelta(), QSizeF(0, 0));

  view = image(QStringLiteral("i1"));
  const QPointF grip2 =
      view->surfaceBox().bottomRight() - view->geometry().topLeft() - QPointF(4, 4);
  // Only the width changes, 56 + 64 = 120, so the proportions are not kept.
  dragOn(view, grip2, {{64, 0}});
  EXPECT_EQ(canvas().content().images[0].size, QSizeF(120, 42));
  EXPECT_EQ(CanvasImageWidget::clampedSize(QSizeF(1000, 10)), QSizeF(640, 42));
}

TEST_F(CanvasItemViewsTest, AMovedAwayPictureShowsTheMissingLookUntilItComesBack) {
  const QString path = writePicture(QStringLiteral("b.png"));
  const QString away = path + QStringLiteral(".away");
  open(imageJson(path));
  EXPECT_TRUE(image(QStringLiteral("i1"))->showsPicture());
  ASSERT_TRUE(QFile::rename(path, away));
  // The picture file is looked at again when the item widgets are rebuilt, and any change of
  // content that redraws brings that about.
  canvas().togglePaper();  // any rebuild
  EXPECT_FALSE(image(QStringLiteral("i1"))->showsPicture());
  ASSERT_TRUE(QFile::rename(away, path));
  canvas().togglePaper();
  EXPECT_TRUE(image(QStringLiteral("i1"))->showsPicture());
  // A folder is no picture.
  open(imageJson(root()));
  EXPECT_FALSE(image(QStringLiteral("i1"))->showsPicture());
}

TEST_F(CanvasItemViewsTest, APipeOrADeviceIsNeverOpenedAsAPicture) {
  // A stored path may name a pipe with no writer, which would block the decoder for good.
  const QString fifo = QDir(root()).filePath(QStringLiteral("pipe.png"));
  // The path is turned into the byte form the system call expects. The assertion matters, since
  // without the pipe the test would only be looking at a missing file.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
    EXPECT_FALSE(CanvasPicture::regularFileAt(path));
    open(imageJson(path));
    EXPECT_FALSE(image(QStringLiteral("i1"))->showsPicture());
  }
  // An ordinary file has to pass the same check, otherwise one that refuses everything would
  // satisfy the loop above.
  EXPECT_TRUE(CanvasPicture::regularFileAt(writePicture(QStringLiteral("c.png"))));
}

TEST_F(CanvasItemViewsTest, OutsideSelectModeAClickOnANoteOrAnImageDrawsBeneath) {
  open(QStringLiteral(
      R"({"s":[],"t":[{"id":"t1","x":300,"y":100,"v":"Note","c":4287317238,"f":15}],"i":[{"id":"i1","x":100,"y":100,"w":100,"h":80,"p":"/none.png"}]})"));
  // The first point lies within the image, which spans (100, 100) to (200, 180), and the second on
  // the note that starts at (300, 100).
  for (const QPointF at : {QPointF(150, 140), QPointF(340, 125)}) {
    // A null child means that the bare surface is under the point, so the press goes to the
    // surface directly.
    QWidget* hit = section->surface()->childAt(at.toPoint());
    QWidget* target = hit ? hit : section->surface();
    const int before = static_cast<int>(canvas().content().strokes.size());
    // The press goes to whatever lies under the pointer and on to the surface when ignored; the
    // surface then holds the pointer.
    sendMouseAt(target, QEvent::MouseButtonPress, target->mapFrom(section->surface(), at.toPoint()),
                section->surface()->mapToGlobal(at), Qt::LeftButton);
    for (int i = 1; i <= 3; ++i) {
      const QPointF next = at + QPointF(10 * i, 5 * i);
      sendMouseAt(section->surface(), QEvent::MouseMove, next,
                  section->surface()->mapToGlobal(next), Qt::LeftButton);
    }
    sendMouseAt(section->surface(), QEvent::MouseButtonRelease, at + QPointF(30, 15),
                section->surface()->mapToGlobal(at + QPointF(30, 15)), Qt::NoButton);
    EXPECT_EQ(canvas().content().strokes.size(), before + 1) << at.x();
  }
  // The note's edit badge still answers.
  EXPECT_TRUE(text(QStringLiteral("t1"))->editBadge()->isVisible());
  // Asks the surface what a click would reach, because a visible badge could still be covered or
  // passed over.
  EXPECT_EQ(section->surface()->childAt(
                text(QStringLiteral("t1"))->editBadge()->mapTo(section->surface(), QPoint(5, 5))),
            text(QStringLiteral("t1"))->editBadge());
}

TEST_F(CanvasItemViewsTest, TheEditBadgeSelectsTheNoteAndPutsTheCaretInIt) {
  open(QStringLiteral(
      R"({"s":[],"t":[{"id":"t1","x":300,"y":100,"v":"Note","c":4287317238,"f":15}],"i":[]})"));
  CanvasTextWidget* note = text(QStringLiteral("t1"));
  note->editBadge()->click();
  // The focus is checked only after the pending events have run. The widget is also looked up
  // anew, since selecting the note may rebuild its view.
  testing::drainEvents();
  EXPECT_TRUE(canvas().selectMode());
  EXPECT_EQ(canvas().selectedItem(), QStringLiteral("t1"));
  EXPECT_TRUE(text(QStringLiteral("t1"))->editor()->hasFocus());
  EXPECT_FALSE(text(QStringLiteral("t1"))->editBadge()->isVisible());
}

TEST_F(CanvasItemViewsTest, TypingSavesOnce400MsAfterTheLastKeyAsTyped) {
  open(QStringLiteral(
      R"({"s":[],"t":[{"id":"t1","x":300,"y":100,"v":"","c":4287317238,"f":15}],"i":[]})"));
  CanvasTextWidget* note = text(QStringLiteral("t1"));
  testing::drainEvents();
  EXPECT_TRUE(note->editor()->hasFocus());  // a new empty note takes the caret
  const int before = stores;
  // Each key restarts the delay. Although 500 ms pass in the loop, just 100 of them follow the
  // last key, so 299 more make 399 and the final one completes the 400.
  for (const char* key : {" ", "a", "b", "c", " "}) {
    QTest::keyClicks(note->editor(), QString::fromLatin1(key));
    timers->advance(100);
  }
  EXPECT_EQ(stores, before);
  timers->advance(299);
  EXPECT_EQ(stores, before);
  timers->advance(1);
  EXPECT_EQ(stores, before + 1);
  // The blanks at both ends are stored too: typed text is not trimmed.
  EXPECT_EQ(storedContent().texts[0].text, QStringLiteral(" abc "));
}

TEST_F(CanvasItemViewsTest, BlankNotesAreRemovedWhenTheyLoseTheFocus) {
  // Covers a note that was never typed into and one holding only spaces. Both count as blank.
  for (const char* blank : {"", "   "}) {
    SCOPED_TRACE(blank);
    open(QStringLiteral(R"({"s":[],"t":[],"i":[]})"));
    canvas().addText();
    ASSERT_EQ(canvas().content().texts.size(), 1);
    const QString id = canvas().content().texts[0].id;
    testing::drainEvents();
    CanvasTextWidget* note = text(id);
    ASSERT_TRUE(note);
    ASSERT_TRUE(note->editor()->hasFocus());
    QTest::keyClicks(note->editor(), QString::fromLatin1(blank));
    // Moving the focus to the surface is what triggers the removal. The clock is not advanced, so
    // the save delay plays no part in it.
    section->surface()->setFocus();
    testing::drainEvents();
    EXPECT_TRUE(canvas().content().texts.isEmpty());
    EXPECT_FALSE(text(id));
    // Having stored nothing is as good as having stored a canvas without texts.
    EXPECT_FALSE(stored && !storedContent().texts.isEmpty());
  }
}

TEST_F(CanvasItemViewsTest, BringToFrontLiftsANoteOverOtherNotesOnly) {
  open(QStringLiteral(
      R"({"s":[],"t":[{"id":"t1","x":100,"y":100,"v":"One","c":4287317238,"f":15},{"id":"t2","x":110,"y":110,"v":"Two","c":4287317238,"f":15}],"i":[{"id":"i1","x":90,"y":90,"w":200,"h":200,"p":"/none.png"}]})"));
  canvas().toggleSelect();
  canvas().selectItem(QStringLiteral("t1"));
  CanvasTextWidget* one = text(QStringLiteral("t1"));
  // The front button sits left of the close button in the handle row.
  const QRectF box = one->surfaceBox().translated(-QPointF(one->geometry().topLeft()));
  // The point is 2 + 12 + 2 + 6 = 22 left of the box's right edge and 8 below its top. A change to
  // the layout of the handle row has to be repeated here.
  const QPointF front(box.right() - 2 - 12 - 2 - 6, box.top() + 8);
  sendMouseAt(one, QEvent::MouseButtonPress, front, one->mapToGlobal(front), Qt::LeftButton);
  sendMouseAt(one, QEvent::MouseButtonRelease, front, one->mapToGlobal(front), Qt::NoButton);
  ASSERT_EQ(canvas().content().texts.size(), 2);
  EXPECT_EQ(canvas().content().texts.last().id, QStringLiteral("t1"));
  // Qt keeps sibling widgets in stacking order among the children, so a higher index lies further
  // in front. The expected order is image, second note, first note, although the image is as large
  // as 200 by 200 and overlaps both.
  const QObjectList order = section->surface()->children();
  const auto at = [&](QObject* o) { return order.indexOf(o); };
  EXPECT_GT(at(text(QStringLiteral("t1"))), at(text(QStringLiteral("t2"))));
  EXPECT_GT(at(text(QStringLiteral("t2"))), at(image(QStringLiteral("i1"))));
}

TEST_F(CanvasItemViewsTest, ANoteTypedJustBeforeDoneIsStored) {
  const QString id =
      container().read(taskRepositoryProvider)->tasks().createUnscheduled("Shop").value().id;
  // The open canvas is set before the pane is built for the same task and page. The 1 is used
  // again below to read that page back.
  container().set(openCanvasProvider, std::optional<OpenCanvas>(OpenCanvas{id, 1}));
  auto pane = std::make_unique<CanvasPane>(container(), OpenCanvas{id, 1});
  pane->resize(900, 600);
  pane->show();
  QApplication::setActiveWindow(pane.get());
  // The section appears only after some events have been handled. The limit of 20 rounds keeps a
  // failure from hanging the test.
  for (int i = 0; i < 20 && !pane->section(); ++i) testing::drainEvents();
  testing::drainEvents();
  ASSERT_TRUE(container().read(canvasToolbarProvider));
  // Through the toolbar this only arms the text tool. The click on the surface that follows places
  // the note.
  container().read(canvasToolbarProvider)->addText();
  testing::drainEvents();
  QTest::mouseClick(pane->section()->surface(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
  testing::drainEvents();
  const QString noteId = pane->section()->controller().content().texts.at(0).id;
  auto* note =
      static_cast<CanvasTextWidget*>(pane->section()->itemView(QStringLiteral("txt-") + noteId));
  ASSERT_TRUE(note);
  QTest::keyClicks(note->editor(), QStringLiteral("Buy milk"));
  // Nothing waits for the typing delay here, so the text still pending has to be written when the
  // pane is finished and destroyed. The row is read afterwards from the repository's side, not
  // from the controller.
  pane->doneButton()->click();
  pane.reset();
  testing::drainEvents();
  const auto& row = container().read(blockStreamProvider(id));
  ASSERT_TRUE(row.hasValue() && row.value());
  const auto json = pageCanvasJson(*row.value(), 1);
  ASSERT_TRUE(json);
  const CanvasContent content = CanvasContent::decode(json).value();
  ASSERT_EQ(content.texts.size(), 1);
  EXPECT_EQ(content.texts[0].text, QStringLiteral("Buy milk"));
}

}  // namespace
}  // namespace nolvex

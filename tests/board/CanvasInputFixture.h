#pragma once
// An offscreen moodboard canvas at scale 1 with no offset, fed synthetic mouse events under a
// modifier state the test sets.

#include <QCoreApplication>
#include <QMouseEvent>
#include <memory>

#include "BoardFixture.h"
#include "state/board/MoodboardController.h"
#include "widgets/board/MoodboardCanvas.h"

namespace nolvex::testing {

class CanvasInputFixture : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    canvas = std::make_unique<MoodboardCanvas>(container());
    canvas->setModifierSource([this] { return held; });
    canvas->canvasState()._fitted = true;
    canvas->resize(1200, 800);
    canvas->show();
    drainEvents();
    controller().fitTo(std::nullopt);
    controller().panBy(-controller().state().viewport.offset);
  }
  void TearDown() override {
    canvas.reset();
    BoardFixture::TearDown();
  }
  MoodboardController& controller() { return container().read(moodboardControllerProvider); }
  void mouse(QEvent::Type type, QPointF at, ulong ms) {
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, canvas->mapToGlobal(at), Qt::LeftButton, buttons, held);
    event.setTimestamp(ms);
    QCoreApplication::sendEvent(canvas.get(), &event);
  }
  // Pressed at once into a drag, the press never reports a tap-down of its own.
  void drag(QPointF from, QPointF to) {
    mouse(QEvent::MouseButtonPress, from, 1000);
    mouse(QEvent::MouseMove, (from + to) / 2, 1010);
    mouse(QEvent::MouseMove, to, 1020);
    mouse(QEvent::MouseButtonRelease, to, 1030);
    drainEvents();
  }
  void tap(QPointF at) {
    mouse(QEvent::MouseButtonPress, at, 2000);
    mouse(QEvent::MouseButtonRelease, at, 2010);
    drainEvents();
  }

  std::unique_ptr<MoodboardCanvas> canvas;
  Qt::KeyboardModifiers held = Qt::NoModifier;
};

}  // namespace nolvex::testing

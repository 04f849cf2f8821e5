#pragma once
// A journey: the planner started with the start-up wiring of the program itself on a temporary
// data folder, driven only by key and mouse events at what is on screen, found by visible text,
// tooltip or accessible name, and checked by what the user sees and what the database holds.

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "data/tables/TaskBlocks.h"
#include "journeys/ScreenChanges.h"
#include "journeys/ScreenControls.h"
#include "support/AppFixture.h"
#include "support/FakeAudio.h"
#include "support/FakeFilePicker.h"
#include "support/FakeMedia.h"
#include "support/FakeSpeechRecognition.h"

class QWidget;
class QWindow;

namespace nolvex::plugins {
class QtWindowManager;
}

namespace nolvex::testing {

class Journey : public AppFixture {
 public:
  // The steps below are public, so that tables of journeys can be written as free functions.

  // The planner's window, shown and active.
  QWidget& window() const;

  // Runs the event loop until nothing is pending.
  void settle();

  // What a screen reader finds in the window now (popups over it included).
  std::vector<ScreenControl> onScreen() const;
  // The controls inside the element a user would call this (the "Toolbar", a sheet): what has a
  // pressable role or shows the pointing hand.
  std::vector<ScreenControl> controlsIn(const QString& area) const;
  // The one visible element a user would call this; fails the test (and answers none) when there
  // is none or more than one.
  std::optional<ScreenControl> find(const QString& name) const;
  // Every visible element a user would call this, where several are (told apart by place).
  std::vector<ScreenControl> findAll(const QString& name) const;
  // Whether an element a user would call this is on screen.
  bool sees(const QString& name) const;

  // Whether all of the element shows: inside its window and every pane and scroll area around
  // it.
  bool inView(const ScreenControl& control) const;

  // The element, wheeled into view over its page's scroll bar first when it lies scrolled away,
  // as a user would; answered as it is then.
  ScreenControl bringIntoView(const ScreenControl& control);

  // A click with the left button at the middle of the element a user would call this, brought
  // into view first.
  void click(const QString& name);
  // The same, for the control of that name inside an area ("Toolbar") when others share it.
  void clickIn(const QString& area, const QString& name);
  void click(const ScreenControl& control, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void doubleClick(const ScreenControl& control);
  // The mouse rests where it shows nothing on hover (over the wordmark), as a hand off the mouse.
  void restMouse();
  // The mouse brought to the dashboard's top right corner, where its buttons show on hover.
  void hoverTheDashboardCorner();
  // The mouse wheel turned over the middle of the element (120 a notch; x: sideways), or over a
  // point of the screen; what the widget there leaves goes on to its parents.
  void wheel(const ScreenControl& over, const QPoint& angleDelta);
  void wheel(const QPoint& global, const QPoint& angleDelta);
  // That many notches over a point of the screen; positive ones scroll down, as when the user
  // pulls the wheel towards them.
  void wheel(const QPoint& global, int notches);
  // A drag with the left button from one point of the window to another, in small steps.
  void drag(const QPoint& from, const QPoint& to);
  // A click at a point of the window.
  void clickAt(const QPoint& inWindow);
  // A finger's tap at a point of the window, from a touch screen.
  void tapAt(const QPoint& inWindow);
  // The left button pressed on the element, moved by the offset in steps, and let go.
  void drag(const ScreenControl& from, const QPoint& offset);
  // Keys as the window receives them from the keyboard: to whatever has the focus.
  void press(const QKeySequence& keys);
  void type(const QString& text);

  // A command of the palette run by its name, as a user does: Ctrl+K, the name, Enter.
  void runCommand(const QString& command);
  // A task made with quick capture: Ctrl+N, the text, Enter.
  void capture(const QString& text);
  // Another view of the planner chosen from the toolbar's view switch ("Board", "Gallery", …).
  void switchView(const QString& view);
  // Tab pressed until the control of that name has the keyboard, at most `limit` times; whether
  // it got there.
  bool tabTo(const QString& name, int limit = 200);

  // The widget that has the keyboard focus, if any.
  QWidget* focused() const;
  // The accessible name of what has the focus ("" when nothing has).
  QString focusedName() const;

  // The live tasks as the database holds them, by start.
  std::vector<TaskBlock> tasks();
  // The live task with this title.
  std::optional<TaskBlock> taskTitled(const QString& title);

  // What the user sees now, to compare with what follows an action.
  ScreenState screenState();

  FakeFilePicker& filePicker() const { return *filePicker_; }
  FakeAudio& audio() { return audio_; }

 protected:
  Journey();
  ~Journey() override;

 private:
  QWindow* handle() const;

  std::shared_ptr<plugins::QtWindowManager> windowManager_;
  std::shared_ptr<FakeFilePicker> filePicker_;
  std::shared_ptr<FakeMediaPlayer> media_;
  std::shared_ptr<FakeSpeechRecognition> speech_;
  FakeAudio audio_;
  int writes_ = 0;
  QObject writeWatch_;  // ends the count of writes with the journey
};

}  // namespace nolvex::testing

#pragma once
// A journey: the planner started with the start-up wiring of the program itself on a temporary
// data folder, driven only by key and mouse events at what is on screen, found by visible text,
// tooltip or accessible name, and checked by what the user sees and what the database holds.

#include <QKeySequence>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "data/tables/TaskBlocks.h"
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
  // The one visible element a user would call this; fails the test (and answers none) when there
  // is none or more than one.
  std::optional<ScreenControl> find(const QString& name) const;
  // Whether an element a user would call this is on screen.
  bool sees(const QString& name) const;

  // A click with the left button at the middle of the element a user would call this.
  void click(const QString& name);
  void click(const ScreenControl& control);
  void doubleClick(const ScreenControl& control);
  // A click at a point of the window.
  void clickAt(const QPoint& inWindow);
  // Keys as the window receives them from the keyboard: to whatever has the focus.
  void press(const QKeySequence& keys);
  void type(const QString& text);

  // A command of the palette run by its name, as a user does: Ctrl+K, the name, Enter.
  void runCommand(const QString& command);
  // A task made with quick capture: Ctrl+N, the text, Enter.
  void capture(const QString& text);

  // The widget that has the keyboard focus, if any.
  QWidget* focused() const;
  // The accessible name of what has the focus ("" when nothing has).
  QString focusedName() const;

  // The live tasks as the database holds them, by start.
  std::vector<TaskBlock> tasks();
  // The live task with this title.
  std::optional<TaskBlock> taskTitled(const QString& title);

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
};

}  // namespace nolvex::testing

#pragma once
// A window to open quick sheets over, on a fresh container with a repository in a temporary
// folder and the fixed test clock.

#include <QWidget>
#include <memory>

#include "state/repository/TaskRepository.h"
#include "support/AppFixture.h"
#include "widgets/palette/PaletteOverlay.h"

namespace nolvex::testing {

class PaletteFixture : public AppFixture {
 protected:
  PaletteFixture();

  QWidget& window() { return *window_; }
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  // The open overlay over the window, or none.
  PaletteOverlay* overlay() const;
  // The sheet of that type in the open overlay, or none.
  template <class Sheet>
  Sheet* sheet() const {
    PaletteOverlay* open = overlay();
    return open ? open->findChild<Sheet*>() : nullptr;
  }
  // A task created through the repository (placed like any new task).
  TaskBlock createTask(const QString& title, const QDateTime& start, int minutes = 60);
  // Sends a key press to the focused widget of the window.
  void press(int key);

 private:
  std::unique_ptr<QWidget> window_;
};

}  // namespace nolvex::testing

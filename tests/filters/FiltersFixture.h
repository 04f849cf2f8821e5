#pragma once
// A shown window to open the filter dialogs over, on a fresh container with a repository in a
// temporary folder and the fixed test clock, and helpers to write tasks and lanes directly.

#include <QWidget>
#include <functional>
#include <memory>

#include "data/DatabaseProvider.h"
#include "state/repository/TaskRepository.h"
#include "support/AppFixture.h"
#include "widgets/common/dialog/DialogLayer.h"

namespace nolvex::testing {

class FiltersFixture : public AppFixture {
 protected:
  FiltersFixture();

  QWidget& window() { return *window_; }
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  AppDatabase& db() { return *container().read(databaseProvider); }

  // A task written directly (no placement, no undo), starting hours after the fixed now; adjust
  // changes the row before it is written.
  TaskBlock task(const QString& title, double hours = 1,
                 const std::function<void(TaskBlock&)>& adjust = {});
  Track lane(const QString& id, const QString& name, qint64 position);

  // The topmost open dialog layer over the window, or none.
  DialogLayer* topLayer() const;
  // The content of the topmost open layer when it is a Dialog, else none.
  template <class Dialog>
  Dialog* top() const {
    DialogLayer* layer = topLayer();
    return layer ? qobject_cast<Dialog*>(layer->content()) : nullptr;
  }

 private:
  std::unique_ptr<QWidget> window_;
};

}  // namespace nolvex::testing

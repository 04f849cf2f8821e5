/*
 * Rebuilds the whole tool row on a change instead of patching single buttons. Listeners on the
 * controller, items, connections and open board lead to rebuild(), which keeps buildRow() from
 * running inside itself. buildRow() reads those cells, stores what it found in finds_ and
 * shownRow_, and fills a fresh row with the middle section that shownRow_ selects. Taps do not
 * rely on that snapshot: they go through the controller or read the cells again.
 */
#include "widgets/board/MoodboardTools.h"

#include <QHBoxLayout>

#include "core/cells/Container.h"
#include "models/board/BoardLayout.h"
#include "models/task/TaskBlockX.h"
#include "state/board/BoardCells.h"
#include "state/board/MoodboardController.h"
#include "state/board/OpenBoard.h"
#include "state/repository/TaskCells.h"
#include "widgets/board/MoodboardLayersPanel.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/common/toolbar/AbovePopover.h"

namespace nolvex {

namespace {

// The two factors are inverses, 0.8 * 1.25 = 1, so one step out followed by one step in multiplies
// the scale by exactly 1.
constexpr double kRailZoomOut = 0.8;
constexpr double kRailZoomIn = 1.25;

const BoardConnections& railConnections(Container& container) {
  // Static because the function returns a reference. While the connections are loading or have
  // failed, the rail sees a board without strings.
  static const BoardConnections kNone;
  const auto& value = container.read(boardConnectionsProvider);
  if (value.status() != AsyncValue<BoardConnections>::Status::Data) return kNone;
  return value.value();
}

const BoardItems& railItems(Container& container) {
  static const BoardItems kNone;
  const BoardItems* items = currentBoardItems(container);
  return items ? *items : kNone;
}

}  // namespace

MoodboardTools::MoodboardTools(Container& container, ToolbarBuilders makers, QWidget* parent)
    : QWidget(parent), container_(container), makers_(std::move(makers)) {
  setObjectName(QStringLiteral("MoodboardTools"));
  line_ = new QHBoxLayout(this);
  line_->setContentsMargins(0, 0, 0, 0);
  line_->setSpacing(0);
  // A generic lambda, so one callback serves providers that hand over different types.
  const auto again = [this](const auto&) { rebuild(); };
  container_.listen(moodboardControllerProvider, this, again);
  container_.listen(boardItemsProvider, this, again);
  container_.listen(boardConnectionsProvider, this, again);
  container_.listen(openBoardBlockProvider, this, [this](const auto&) {
    // The watch moves to the new task before the row is built, so a change to that task's row
    // already leads to another rebuild.
    watchOpenTask();
    rebuild();
  });
  watchOpenTask();
  rebuild();
}

QWidget* MoodboardTools::tool(const QString& tooltip) const {
  if (!row_) return nullptr;
  // Searches the present row only, by object name, which is the tooltip text. The pointer belongs
  // to that row, so look it up again after a rebuild instead of keeping it.
  return row_->findChild<QWidget*>(tooltip, Qt::FindDirectChildrenOnly);
}

AbovePopover* MoodboardTools::layersPopover() const { return layers_.data(); }

QList<Artboard> MoodboardTools::_pagesOf(const std::optional<QString>& taskId) const {
  if (!taskId) return {};
  const auto& row = container_.read(blockStreamProvider(*taskId));
  // A row still loading, a failed read and a task that does not exist all give the same empty
  // list.
  if (row.status() != AsyncValue<std::optional<TaskBlock>>::Status::Data || !row.value()) {
    return {};
  }
  return TaskBlockX::boardLayout(*row.value()).artboards;
}

void MoodboardTools::watchOpenTask() {
  const std::optional<QString> taskId = container_.read(openBoardBlockProvider);
  // Assigning replaces the watch on the previous task. With no open task an empty Subscription
  // takes its place.
  openTaskWatch_ = taskId ? container_.subscribe(blockStreamProvider(*taskId),
                                                 [this](const auto&) { rebuild(); })
                          : Subscription();
}

bool MoodboardTools::stillShown() const { return isVisible(); }

void MoodboardTools::addTool(const QString& icon, const QString& tooltip,
                             std::function<void()> onTap, bool active) {
  rowLine_->addWidget(makers_.button(
      {.icon = icon, .tooltip = tooltip, .onTap = std::move(onTap), .active = active}));
}

void MoodboardTools::addDivider() { rowLine_->addWidget(makers_.divider()); }

void MoodboardTools::rebuild() {
  // Reading a cell while building may publish at once: build again after this build instead of
  // inside it.
  if (building_) {
    // Several requests during one build collapse into a single further pass.
    buildAgain_ = true;
    return;
  }
  building_ = true;
  do {
    // Cleared before the build, not after it, so that a request made inside buildRow() is still
    // set when the loop tests it.
    buildAgain_ = false;
    buildRow();
  } while (buildAgain_);
  building_ = false;
}

void MoodboardTools::buildRow() {
  if (row_) {
    // The old row may hold the button whose tap led here.
    line_->removeWidget(row_);
    retireWidget(row_);
  }
  row_ = new QWidget(this);
  row_->setObjectName(QStringLiteral("MoodboardToolsRow"));
  rowLine_ = new QHBoxLayout(row_);
  rowLine_->setContentsMargins(0, 0, 0, 0);
  rowLine_->setSpacing(0);
  line_->addWidget(row_);

  const MoodboardState& state = container_.read(moodboardControllerProvider).state();
  const BoardItems& items = railItems(container_);
  finds_ = findRailSelection(state, items, railConnections(container_));
  shownRow_ = railRowFor(state, finds_);

  MoodboardController* controller = &container_.read(moodboardControllerProvider);
  addTool(QStringLiteral("near_me"), QStringLiteral("Select — move and resize"),
          [controller] {
            // Reads the state at the moment of the tap. The check matters because the call is a
            // toggle: a tap on Select while it is already active must not switch connecting on.
            if (controller->state().connecting) controller->toggleConnecting();
          },
          !state.connecting);
  addDivider();
  switch (shownRow_) {
    case MoodboardRailRow::creation:
      _creationTools();
      break;
    case MoodboardRailRow::selection:
      _selectionTools();
      break;
    case MoodboardRailRow::multiSelection:
      _multiSelectionTools();
      break;
  }
  addDivider();
  addTool(QStringLiteral("remove"), QStringLiteral("Zoom out"),
          [controller] { controller->zoomFromCentre(kRailZoomOut); });
  addTool(QStringLiteral("add"), QStringLiteral("Zoom in"),
          [controller] { controller->zoomFromCentre(kRailZoomIn); });
  addTool(QStringLiteral("center_focus_strong"), fitTooltipFor(state, finds_), [this] { fit(); });
  // With no items the tool gets an empty callback, so no panel is opened for an empty board. The
  // tooltip is also the key _showLayers() uses to find this button, so both texts must stay
  // identical.
  addTool(QStringLiteral("layers"), QStringLiteral("Layers — everything on this board, by name"),
          items.empty() ? std::function<void()>() : [this] { _showLayers(); });
  // Shown last, with its tools in place: a child created under a visible parent starts out hidden.
  row_->show();
}

void MoodboardTools::fit() {
  MoodboardController& controller = container_.read(moodboardControllerProvider);
  const BoardItems& items = railItems(container_);
  // Searched afresh rather than taken from finds_, so the rectangle matches the state and items at
  // the moment of the tap.
  const MoodboardRailFinds finds =
      findRailSelection(controller.state(), items, railConnections(container_));
  controller.fitTo(fitRectFor(controller.state(), finds, items));
}

void MoodboardTools::_showLayers() {
  QWidget* control = tool(QStringLiteral("Layers — everything on this board, by name"));
  const int count = static_cast<int>(railItems(container_).size());
  // The panel's callback may run after the rail is gone, or before layers_ is set below. It
  // therefore holds a guarded pointer and tests both.
  QPointer<MoodboardTools> guard(this);
  const int height = layersPopoverHeight(count);
  auto* panel = new _LayersPanel(container_, makers_, [guard] {
    if (guard && guard->layers_) guard->layers_->dismiss();
  });
  panel->setFixedHeight(height);
  // The popover gets the same height the panel was fixed to, so change the two together.
  layers_ = showAbovePopover(container_, control, panel, height);
}

}  // namespace nolvex

/*
 * Builds the shortcut table and holds the actions behind its rows. Each action receives the
 * container when it runs and reads the current state from it, so the table can be built once and
 * hold no state of its own. Actions on a selection try the visible board's cards first and turn to
 * the timeline's tasks only when there are none. Changes to cards and tasks go through the task
 * repository, while other rows emit a shell request or act on the viewport.
 */
#include "widgets/home/ShortcutTable.h"

#include "core/cells/Container.h"
#include "models/board/BoardItemX.h"
#include "models/timeline/ZoomScale.h"
#include "state/board/BoardCells.h"
#include "state/board/MoodboardController.h"
#include "state/board/OpenBoard.h"
#include "state/dashboard/HeroCells.h"
#include "state/game/GameHubActions.h"
#include "state/repository/BoardStore.h"
#include "state/repository/TaskMoveStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/Selection.h"
#include "state/shell/ShellRequests.h"
#include "state/shell/TitleTyping.h"
#include "state/timeline/TimelineModeCells.h"
#include "state/timeline/TimelineViewportNotifier.h"

namespace nolvex {

namespace {

using Action = std::function<void(Container&)>;

// Rows are grouped by comparing these texts, so rows that share a constant fall under one heading.
const QString kCreating = QStringLiteral("Creating");
const QString kEditing = QStringLiteral("Editing");
const QString kMoving = QStringLiteral("Moving");
const QString kGettingAround = QStringLiteral("Getting around");

// The signal is a template argument, a pointer to a member of the shell requests object, so the
// returned function captures nothing and looks that object up when it runs.
template <auto Signal>
Action request() {
  return [](Container& c) { emit(c.read(shellRequestsProvider).*Signal)(); };
}

void createUnscheduledNote(Container& c) {
  auto created = c.read(taskRepositoryProvider)->tasks().createUnscheduled();
  // If creation fails there is no id to open, and the key press ends without effect.
  if (created.ok()) openForTyping(c, created.value().id);
}

// The moodboard's selected cards while the board is on screen; else none, so the keys act on the
// timeline's tasks.
QStringList boardSelection(Container& c) {
  if (!c.read(boardIsOnScreenProvider)) return {};
  return c.read(moodboardControllerProvider).state().selectedItemIds;
}

// Moves the selected cards of the open board by (dx, dy) board units as one step; nothing while
// the board's cards are still loading.
void nudgeBoardSelection(Container& c, QPointF delta) {
  const QStringList ids = boardSelection(c);
  if (ids.isEmpty()) return;
  const BoardItems* items = currentBoardItems(c);
  if (!items) return;
  BoardPositions moves;
  for (const BoardItem& item : *items) {
    // Selected ids with no matching item are passed over; if that leaves no moves, nothing is sent
    // to the store.
    if (ids.contains(item.id)) moves.emplace_back(item.id, BoardItemX::position(item) + delta);
  }
  if (moves.empty()) return;
  (void)c.read(taskRepositoryProvider)
      ->boards()
      .moveBoardItems(moves, QStringLiteral("Nudge card"));
}

// Negative dy moves cards up, as the Up rows pass -1 and -5. Unlike the sideways nudge this has no
// timeline counterpart, so it does nothing without a board selection.
Action nudgeBoardBy(double dy) {
  return [dy](Container& c) { nudgeBoardSelection(c, {0, dy}); };
}

// Moves the board selection n units sideways when there is one; otherwise the selected tasks by
// n snapping units of the current zoom, as one step, refused whole when a task would land on a
// busy lane.
Action nudgeSelection(int steps) {
  // Only the step count is fixed when the table is built. Which selection to move is decided at
  // each press, so one row serves both the board and the timeline.
  return [steps](Container& c) {
    if (!boardSelection(c).isEmpty()) {
      nudgeBoardSelection(c, {static_cast<double>(steps), 0});
      return;
    }
    const QStringList ids = c.read(selectionProvider).state().ids();
    if (ids.isEmpty()) return;
    // The step follows the zoom: were the unit 15 minutes, steps of -5 would shift the tasks 75
    // minutes earlier.
    const auto unit = snapUnitForZoom(c.read(timelineViewportProvider).state().pixelsPerSecond);
    const auto shift = std::chrono::duration_cast<TaskMoveStore::Shift>(unit * steps);
    (void)c.read(taskRepositoryProvider)
        ->moves()
        .moveMany(QSet<QString>(ids.begin(), ids.end()), shift);
  };
}

// Deletes the selected board cards with their connections as one undo step, or else sends the
// selected tasks to the trash as one step; without asking, then clears that selection.
void deleteSelection(Container& c) {
  const QStringList cards = boardSelection(c);
  if (!cards.isEmpty()) {
    // The selection is cleared only after a successful delete, so a failure leaves the cards
    // selected for another try.
    if (c.read(taskRepositoryProvider)->boards().deleteBoardItems(cards).ok())
      c.read(moodboardControllerProvider).clearSelection();
    // Returning even after a failure keeps a press meant for cards from also deleting tasks that
    // are selected on the timeline.
    return;
  }
  const QStringList ids = c.read(selectionProvider).state().ids();
  if (ids.isEmpty()) return;
  if (c.read(taskRepositoryProvider)->trash().deleteBlocks(ids).ok())
    c.read(selectionProvider).clear();
}

// Copies the one selected board card, or else the one selected task, and selects the copy.
void duplicateSelection(Container& c) {
  const QStringList cards = boardSelection(c);
  if (!cards.isEmpty()) {
    // Several selected cards end the action here; falling through would duplicate a task instead.
    if (cards.size() != 1) return;
    auto copy = c.read(taskRepositoryProvider)->boards().duplicateBoardItem(cards.front());
    // Success can still come without a card, so both the result and the optional inside it are
    // checked before the id is read.
    if (copy.ok() && copy.value()) c.read(moodboardControllerProvider).selectItem(copy.value()->id);
    return;
  }
  const QStringList ids = c.read(selectionProvider).state().ids();
  // An empty selection and one of several tasks are both turned away here, which makes front()
  // valid below.
  if (ids.size() != 1) return;
  auto copy = c.read(taskRepositoryProvider)->trash().duplicateBlock(ids.front());
  if (copy.ok()) c.read(selectionProvider).selectOnly(copy.value().id);
}

// The key texts hold arrows and a minus sign outside ASCII, hence the UTF-8 conversion. Leaving
// out the action gives an empty function, which must be tested for before it is called.
ShortcutEntry row(Qt::Key key, Qt::KeyboardModifiers mods, bool typingSafe, const char* keys,
                  const char* description, const QString& group, Action action = {}) {
  return ShortcutEntry{KeyActivator{key, mods, typingSafe}, QString::fromUtf8(keys),
                       QString::fromUtf8(description), group, std::move(action)};
}

// Rows without Ctrl are typing-safe, since those keys edit text or move the caret in a field; Ctrl
// rows work there too. One key may appear in several rows because modifiers must match exactly:
// Ctrl+Z undoes and Ctrl+Shift+Z redoes. The order of rows also sets the order of the groups.
QVector<ShortcutEntry> buildTable() {
  constexpr auto kNone = Qt::NoModifier;
  constexpr auto kCtrl = Qt::ControlModifier;
  constexpr auto kShift = Qt::ShiftModifier;
  const auto kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
  return {
      row(Qt::Key_N, kCtrl, false, "Ctrl+N", "New task, typed in plain language", kCreating,
          requestQuickCapture),
      row(Qt::Key_F, kCtrl, false, "Ctrl+F", "Start a focus session", kCreating,
          request<&ShellRequests::focusTemplatesRequested>()),
      row(Qt::Key_P, kCtrl, false, "Ctrl+P", "Plan today", kCreating,
          request<&ShellRequests::dayPlanRequested>()),
      row(Qt::Key_D, kCtrl, false, "Ctrl+D", "Duplicate the selected task", kCreating,
          duplicateSelection),
      row(Qt::Key_Z, kCtrl, false, "Ctrl+Z", "Undo", kEditing,
          [](Container& c) { c.read(taskRepositoryProvider)->undoManager().undo(); }),
      row(Qt::Key_Z, kCtrlShift, false, "Ctrl+Shift+Z", "Redo", kEditing,
          [](Container& c) { c.read(taskRepositoryProvider)->undoManager().redo(); }),
      row(Qt::Key_Y, kCtrl, false, "Ctrl+Y", "Redo (the other one)", kEditing,
          [](Container& c) { c.read(taskRepositoryProvider)->undoManager().redo(); }),
      row(Qt::Key_Delete, kNone, true, "Delete", "Delete what's selected", kEditing,
          deleteSelection),
      row(Qt::Key_Backspace, kNone, true, "Backspace", "Delete what's selected", kEditing,
          deleteSelection),
      row(Qt::Key_Left, kNone, true, "←", "Nudge one grid step earlier", kMoving,
          nudgeSelection(-1)),
      row(Qt::Key_Right, kNone, true, "→", "Nudge one grid step later", kMoving, nudgeSelection(1)),
      row(Qt::Key_Left, kShift, true, "Shift+←", "Nudge five steps earlier", kMoving,
          nudgeSelection(-5)),
      row(Qt::Key_Right, kShift, true, "Shift+→", "Nudge five steps later", kMoving,
          nudgeSelection(5)),
      row(Qt::Key_Up, kNone, true, "↑", "Nudge a card up (board)", kMoving, nudgeBoardBy(-1)),
      row(Qt::Key_Down, kNone, true, "↓", "Nudge a card down (board)", kMoving, nudgeBoardBy(1)),
      row(Qt::Key_Up, kShift, true, "Shift+↑", "Nudge a card up five (board)", kMoving,
          nudgeBoardBy(-5)),
      row(Qt::Key_Down, kShift, true, "Shift+↓", "Nudge a card down five (board)", kMoving,
          nudgeBoardBy(5)),
      row(Qt::Key_K, kCtrl, false, "Ctrl+K", "Search and commands", kGettingAround,
          request<&ShellRequests::commandPaletteRequested>()),
      row(Qt::Key_G, kCtrl, false, "Ctrl+G", "Knowledge graph", kGettingAround,
          request<&ShellRequests::linkGraphRequested>()),
      row(Qt::Key_N, kCtrlShift, false, "Ctrl+Shift+N", "New unscheduled note", kCreating,
          createUnscheduledNote),
      row(Qt::Key_T, kNone, true, "T", "Back to today", kGettingAround,
          [](Container& c) { c.read(timelineViewportProvider).jumpToToday(); }),
      row(Qt::Key_Equal, kCtrl, false, "Ctrl+=", "Zoom in", kGettingAround,
          [](Container& c) { c.read(timelineViewportProvider).zoomInStep(); }),
      row(Qt::Key_Minus, kCtrl, false, "Ctrl+−", "Zoom out", kGettingAround,
          [](Container& c) { c.read(timelineViewportProvider).zoomOutStep(); }),
      row(Qt::Key_Escape, kNone, true, "Esc", "Deselect everything", kGettingAround,
          deselectEverything),
  };
}

}  // namespace

const QVector<ShortcutEntry>& kShortcuts() {
  // A function-local static is initialised on the first call and lives until the program exits, so
  // callers may keep references to its entries.
  static const QVector<ShortcutEntry> table = buildTable();
  return table;
}

QStringList shortcutGroups() {
  QStringList groups;
  for (const ShortcutEntry& entry : kShortcuts()) {
    // Only the first occurrence adds a group, giving Creating, Editing, Moving, Getting around.
    // The later Ctrl+Shift+N row belongs to Creating and adds no second heading.
    if (!groups.contains(entry.group)) groups.append(entry.group);
  }
  return groups;
}

// Has the signature of a row's action, so the Esc row uses it directly. All the steps run on each
// call, without first checking what is selected or open.
void deselectEverything(Container& container) {
  container.read(selectionProvider).clear();
  // An empty optional stands for no selection in this cell and the next.
  container.set(selectedPingIdProvider, std::optional<QString>());
  container.set(heroSelectedTileProvider, std::optional<HeroTile>());
  closeBoard(container);
  leaveGames(container);
}

}  // namespace nolvex

/*
 * Edits the page layout of a task's board as read, change, store. The public edits each hand a
 * small function to editBoardLayout, which loads the layout through storedLayoutOf, lets the
 * function alter a copy and writes the whole layout back. Read errors pass straight to the caller
 * before any write, and boardBackground uses the same read without storing.
 */
#include "state/board/BoardPageEdits.h"

#include <functional>

#include "core/Ids.h"
#include "models/board/BoardLayout.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/BoardStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

namespace nolvex {

namespace {

// The layout as stored; a missing row gives none. Text that cannot be read is a failure, so a
// board whose pages we cannot see is never replaced by an empty one.
Result<std::optional<BoardLayout>> storedLayoutOf(TaskRepository& repository,
                                                  const QString& taskId) {
  using Outcome = Result<std::optional<BoardLayout>>;
  auto row = repository.tasks().getBlock(taskId);
  if (!row) return Outcome::failure(row.error());
  // A missing row is a success holding none, kept apart from the failures around it:
  // editBoardLayout reports it as unchanged and boardBackground as no colour.
  if (!row.value()) return Outcome::success(std::nullopt);
  auto layout = TaskBlockX::storedBoardLayout(**row);
  if (!layout) return Outcome::failure(layout.error());
  return Outcome::success(std::move(layout.value()));
}

// Reads, lets change edit the layout (false: nothing to change) and stores it.
Result<BoardPageEdit> editBoardLayout(TaskRepository& repository, const QString& taskId,
                                      const std::function<bool(BoardLayout&)>& change) {
  using Outcome = Result<BoardPageEdit>;
  auto layout = storedLayoutOf(repository, taskId);
  if (!layout) return Outcome::failure(layout.error());
  if (!layout.value()) return Outcome::success(BoardPageEdit::unchanged);
  // The first star opens the Result and the second the optional inside it; both were checked
  // above, and the order of those checks matters.
  BoardLayout edited = **layout;
  // Leaving here skips the store, so an edit with nothing to do adds no step.
  if (!change(edited)) return Outcome::success(BoardPageEdit::unchanged);
  auto stored = repository.boards().setBoardLayout(taskId, edited);
  if (!stored) return Outcome::failure(stored.error());
  // A store that succeeds but answers false also counts as unchanged, so callers see stored only
  // when the repository says so.
  return Outcome::success(stored.value() ? BoardPageEdit::stored : BoardPageEdit::unchanged);
}

}  // namespace

Result<BoardPageEdit> addBoardPage(TaskRepository& repository, const QString& taskId) {
  return editBoardLayout(repository, taskId, [](BoardLayout& layout) {
    Artboard page;
    page.id = newId();
    // Worked out before the append, so the new page is not counted among the pages it has to be
    // placed after.
    page.position = nextArtboardPosition(layout.artboards);
    layout.artboards.append(page);
    return true;
  });
}

Result<BoardPageEdit> turnLastBoardPage(TaskRepository& repository, const QString& taskId) {
  return editBoardLayout(repository, taskId, [](BoardLayout& layout) {
    if (layout.artboards.isEmpty()) return false;
    Artboard& last = layout.artboards.last();
    last = last.copyWith({.landscape = !last.landscape});
    return true;
  });
}

Result<BoardPageEdit> dropLastBoardPage(TaskRepository& repository, const QString& taskId) {
  return editBoardLayout(repository, taskId, [](BoardLayout& layout) {
    // removeLast needs a non-empty list, so this check must stay ahead of it.
    if (layout.artboards.isEmpty()) return false;
    layout.artboards.removeLast();
    return true;
  });
}

Result<BoardPageEdit> setBoardBackground(TaskRepository& repository, const QString& taskId,
                                         std::optional<quint32> color) {
  // Always asks for a store, even when the colour equals the present one; whether that counts as
  // stored is the repository's answer.
  return editBoardLayout(repository, taskId, [color](BoardLayout& layout) {
    layout.backgroundColor = color;
    return true;
  });
}

Result<std::optional<quint32>> boardBackground(TaskRepository& repository, const QString& taskId) {
  using Outcome = Result<std::optional<quint32>>;
  auto layout = storedLayoutOf(repository, taskId);
  if (!layout) return Outcome::failure(layout.error());
  if (!layout.value()) return Outcome::success(std::nullopt);
  return Outcome::success((*layout)->backgroundColor);
}

}  // namespace nolvex

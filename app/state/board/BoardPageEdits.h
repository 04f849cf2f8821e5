#pragma once
// The edits of a task board's pages and background: each reads the stored layout, changes one
// part and stores it as one "Board pages" step, never writing over a layout it could not read.

#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/Result.h"

namespace nolvex {

class TaskRepository;

// What an edit did: stored the changed layout, or left the row alone (no such task, nothing to
// change).
enum class BoardPageEdit { stored, unchanged };

// Appends a portrait page, without a name, where the next page goes.
Result<BoardPageEdit> addBoardPage(TaskRepository& repository, const QString& taskId);
// Flips the last page between portrait and landscape; no pages changes nothing.
Result<BoardPageEdit> turnLastBoardPage(TaskRepository& repository, const QString& taskId);
// Removes the last page; no pages changes nothing.
Result<BoardPageEdit> dropLastBoardPage(TaskRepository& repository, const QString& taskId);
// None clears the background colour; the rest of the layout stays.
Result<BoardPageEdit> setBoardBackground(TaskRepository& repository, const QString& taskId,
                                         std::optional<quint32> color);
// The stored background colour of the task's board; none for no colour or no such task.
Result<std::optional<quint32>> boardBackground(TaskRepository& repository, const QString& taskId);

}  // namespace nolvex

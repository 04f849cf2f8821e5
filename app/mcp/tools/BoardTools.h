#pragma once
// The board tools of the core list: reading a task's board or the moodboard as text, adding a
// card and removing one.

#include <QString>
#include <memory>

#include "core/Json.h"
#include "mcp/McpTool.h"
#include "models/board/BoardItemKind.h"

namespace nolvex {

class TaskRepository;
struct BoardItem;

namespace BoardTools {

using Repository = std::shared_ptr<TaskRepository>;

McpTool getBoard(Repository repository);
McpTool addBoardItem(Repository repository);
McpTool removeBoardItem(Repository repository);

// "  [<id>] <kind> — <label: ><content> at (<x>, <y>)", the content written by kind.
QString _describeBoardItem(const BoardItem& card);
// "kind": exactly one of note, link, task, image, file, section, comment.
BoardItemKind _requiredBoardItemKind(const Json& args);

}  // namespace BoardTools
}  // namespace nolvex

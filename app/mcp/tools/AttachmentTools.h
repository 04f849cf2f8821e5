#pragma once
// The attachment tools of the page family: listing, attaching and detaching a task's files.

#include <memory>

#include "mcp/McpTool.h"

namespace nolvex {

class AppFolders;
class TaskRepository;

namespace AttachmentTools {

using Repository = std::shared_ptr<TaskRepository>;

McpTool getAttachments(Repository repository);
McpTool addAttachment(Repository repository, std::shared_ptr<const AppFolders> folders);
McpTool removeAttachment(Repository repository);

}  // namespace AttachmentTools
}  // namespace nolvex

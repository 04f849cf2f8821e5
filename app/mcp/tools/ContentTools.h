#pragma once
// The content tool family: a task's voice note, saved checklist templates, the notes, checklist
// and shown sections of any page, the board's place in exports, saved drafts and task links.

#include <QList>
#include <memory>
#include <vector>

#include "core/Json.h"
#include "mcp/McpTool.h"
#include "models/page/PageSection.h"
#include "models/task/ChecklistItem.h"

namespace nolvex {

class AppFolders;
class Clock;
class TaskRepository;

// The fifteen content tools in their fixed order, writing through the repository; voice notes are
// counted in the given folders.
std::vector<McpTool> buildTarpinContentTools(const std::shared_ptr<TaskRepository>& repository,
                                             std::shared_ptr<const AppFolders> folders);

namespace ContentTools {

using Repository = std::shared_ptr<TaskRepository>;

McpTool setVoiceNote(Repository repository);
// Counts the files of the voice folder, so it needs the folders and not the repository.
McpTool getVoiceStorageUsage(std::shared_ptr<const AppFolders> folders);
McpTool listChecklistSnippets(Repository repository);
McpTool saveChecklistSnippet(Repository repository);
McpTool deleteChecklistSnippet(Repository repository);
McpTool insertChecklistSnippet(Repository repository);
McpTool setPageNotes(Repository repository);
McpTool setPageChecklist(Repository repository);
McpTool getPageSections(Repository repository);
McpTool setPageSectionVisibility(Repository repository);
McpTool setBoardExportVisibility(Repository repository);
McpTool getContentVersions(Repository repository);
McpTool restoreContentVersion(Repository repository);
McpTool getBacklinks(Repository repository);
McpTool getOutboundLinks(Repository repository);

// "section": any of the eleven section names, although only six are offered; another text is
// refused with the six.
PageSection _requiredSection(const Json& args);
// A step made from an agent's text: id "<microseconds since the epoch>-<position>" on the clock
// read now, unticked unless done, no effort, parent or target time.
ChecklistItem _agentStep(const Clock& clock, int position, const QString& text, bool done = false);

}  // namespace ContentTools
}  // namespace nolvex

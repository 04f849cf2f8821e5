/*
 * Builds three tools that list, add and remove the file paths recorded on a task. Each handler
 * finds its task through TaskTools::requireBlock, and the two that change something store the
 * whole path list again through the repository's field store. Listing and removing return their
 * text directly. Adding checks its arguments, hands the copy to AttachmentStore::keep, and answers
 * through the finish callback once the kept path arrives.
 */
#include "mcp/tools/AttachmentTools.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>

#include "data/TaskQueries.h"
#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "models/task/TaskBlockX.h"
#include "platform/AppFolders.h"
#include "state/attachments/AttachmentStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex::AttachmentTools {

using ToolSchema::property;

namespace {

// Keeps only the last component, so "/a/b/c.pdf" is shown as "c.pdf". It works on the text of the
// path, so a missing file still gets its name.
QString attachedFileName(const QString& path) {
  return QFileInfo(path).fileName();
}

// Appends the kept path to the task's attachments as they are now, after the copy. When it
// cannot be recorded (the task gone meanwhile, a failed write) a copy made for it is removed
// again; the user's own file, recorded when no copy could be made, never is.
QString recordAttachment(TaskRepository& repository, const Json& args, const QString& sourcePath,
                         const QString& keptPath) {
  // Declared outside the try block because the reply below still needs the task's title.
  std::optional<TaskBlock> task;
  try {
    // setAttachments replaces the whole list, so a list read before the copy began would drop any
    // path added in the meantime.
    task = TaskTools::requireBlock(repository, args);
    QStringList paths = TaskBlockX::attachments(*task);
    paths << keptPath;
    okOrThrow(repository.fields().setAttachments(task->id, paths));
  } catch (...) {
    if (keptPath != sourcePath) QFile::remove(keptPath);
    // Passed on so that the callback in addAttachment can turn it into a refusal or a failure.
    throw;
  }
  return QStringLiteral("Attached %1 to \"%2\".").arg(attachedFileName(keptPath), task->title);
}

}  // namespace

McpTool getAttachments(Repository repository) {
  return McpTool{
      QStringLiteral("get_attachments"),
      QStringLiteral("List the files attached to a task, and whether each one can still be found "
                     "on disk."),
      ToolSchema::object({{"id", property("string", "The task id.")}}, {"id"}),
      McpToolAccess::reads, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const QStringList paths = TaskBlockX::attachments(task);
        if (paths.isEmpty()) return QStringLiteral("No files attached to \"%1\".").arg(task.title);
        QStringList lines{QStringLiteral("Files on \"%1\":").arg(task.title)};
        for (const QString& path : paths) {
          // The full path is printed in brackets because remove_attachment asks for exactly that
          // text; two attachments may share a file name.
          lines << QStringLiteral("  ") + attachedFileName(path) + QStringLiteral(" — ") +
                       (AttachmentStore::exists(path) ? QStringLiteral("found")
                                                      : QStringLiteral("missing")) +
                       QStringLiteral("  [") + path + QLatin1Char(']');
        }
        return lines.join(QLatin1Char('\n'));
      }};
}

// The handler holds its own shared pointers, so the repository and the folders live at least as
// long as the tool.
McpTool addAttachment(Repository repository, std::shared_ptr<const AppFolders> folders) {
  return McpTool{
      QStringLiteral("add_attachment"),
      QStringLiteral("Attach a local file to a task. The file is copied into Nolvex's own storage, "
                     "the same as picking it in the app, so the task keeps its own copy rather "
                     "than a pointer to somewhere it could later be moved out from under it. Give "
                     "an absolute path to a file this machine can read."),
      ToolSchema::object({{"id", property("string", "The task id.")},
                          {"path", property("string", "Absolute path to the file on disk.")}},
                         {"id", "path"}),
      McpToolAccess::changes,
      {},
      [repository, folders](const Json& args, McpToolFinish finish) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const QString path = requiredString(args, "path");
        // Up to here a refusal leaves the handler as an exception. Once the copy has started, the
        // answer has to go through finish.
        if (!AttachmentStore::exists(path))
          throw RpcInvalidParams(QStringLiteral("No file at \"%1\".").arg(path));
        // The copy runs in a worker; this object only carries its answer back and goes with it.
        auto* copying = new QObject();
        // The callback can run after this handler has returned, so it captures the repository
        // pointer, the arguments, the path and finish by value.
        AttachmentStore::keep(
            *folders, path, task.id, copying,
            [repository, args, path, finish, copying](const QString& keptPath) {
              // Done first so that it happens on every outcome. deleteLater, unlike delete, keeps
              // the object alive until control is back in the event loop, which matters while a
              // callback tied to it is still running.
              copying->deleteLater();
              try {
                finish({McpToolOutcome::Kind::reply,
                        recordAttachment(*repository, args, path, keptPath)});
              } catch (const RpcInvalidParams& refusal) {
                // This handler stands before the one for std::exception so that a bad argument
                // keeps its own kind of answer.
                finish({McpToolOutcome::Kind::refusal, refusal.message()});
              } catch (const std::exception& error) {
                finish({McpToolOutcome::Kind::failure, QString::fromUtf8(error.what())});
              }
            });
      }};
}

McpTool removeAttachment(Repository repository) {
  return McpTool{
      QStringLiteral("remove_attachment"),
      QStringLiteral("Detach a file from a task — only the record; the file itself is left where "
                     "it is. Use get_attachments first to get the exact stored path."),
      ToolSchema::object({{"id", property("string", "The task id.")},
                          {"path", property("string", "The stored path, from get_attachments.")}},
                         {"id", "path"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const QString path = requiredString(args, "path");
        QStringList paths = TaskBlockX::attachments(task);
        // The whole path is compared, case included, so "c.pdf" does not find "/a/b/c.pdf". A path
        // that is not recorded gives -1.
        const qsizetype at = paths.indexOf(path);
        if (at < 0) {
          throw RpcInvalidParams(QStringLiteral("\"%1\" has no attachment at \"%2\". Use "
                                                "get_attachments to find one.")
                                     .arg(task.title, path));
        }
        // Only the first match goes: with the paths a, b, a, removing a leaves b, a.
        paths.removeAt(at);
        okOrThrow(repository->fields().setAttachments(task.id, paths));
        return QStringLiteral("Removed %1 from \"%2\".").arg(attachedFileName(path), task.title);
      }};
}

}  // namespace nolvex::AttachmentTools

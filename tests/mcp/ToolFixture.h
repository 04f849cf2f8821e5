#pragma once
// Fixture for tool tests: a temporary database, a fixed clock, and a tool called by name through
// the tool server's "tools/call" with its reply text and error flag back.

#include <QString>
#include <memory>

#include "core/Json.h"
#include "support/AppFixture.h"

namespace nolvex {

class AppDatabase;
class McpServer;
class TaskRepository;
class UndoManager;
struct TaskBlock;

namespace testing {

class ToolFixture : public AppFixture {
 protected:
  struct Reply {
    QString text;
    // The tool refused the call (a result with "isError": true).
    bool isError = false;
    // The server answered with an internal error, not a tool result.
    bool internalError = false;
  };

  ToolFixture();
  ~ToolFixture() override;

  std::shared_ptr<TaskRepository> repository();
  AppDatabase& db();
  UndoManager& undo();

  // Calls the tool with the arguments given as a JSON object text.
  Reply call(const QString& name, const char* argumentText);
  Reply call(const QString& name, const Json& arguments = Json::object());

  // The id in the last square brackets of a reply line ("Created \"x\" [id]").
  static QString idIn(const QString& reply);
  // {"id": id} with the other arguments after it.
  static Json with(const QString& id, Json more = Json::object());

  // A new task in the tray with that title.
  TaskBlock task(const QString& title);
  // The task as stored now.
  TaskBlock reread(const QString& id);

 private:
  std::unique_ptr<McpServer> server_;
};

}  // namespace testing
}  // namespace nolvex

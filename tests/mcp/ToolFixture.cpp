/*
 * Runs tools the way a client would, by building a JSON-RPC "tools/call" request, handing it to an
 * in-process server and pumping the event loop until the answer arrives. The server is built from
 * the container's repository on the first call and reused by later ones. The task helpers go to
 * the repository and database directly, so a test can check stored state apart from what a tool
 * replies.
 */
#include "ToolFixture.h"

#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "mcp/McpServer.h"
#include "mcp/TarpinTools.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "support/EventLoopWait.h"

namespace nolvex::testing {

// Defined here rather than in the header, where McpServer is only forward declared: destroying the
// unique_ptr to it needs the complete type.
ToolFixture::ToolFixture() = default;
ToolFixture::~ToolFixture() = default;

std::shared_ptr<TaskRepository> ToolFixture::repository() {
  return container().read(taskRepositoryProvider);
}

AppDatabase& ToolFixture::db() {
  return *container().read(databaseProvider);
}

UndoManager& ToolFixture::undo() {
  return repository()->undoManager();
}

ToolFixture::Reply ToolFixture::call(const QString& name, const char* argumentText) {
  return call(name, Json::parse(argumentText));
}

ToolFixture::Reply ToolFixture::call(const QString& name, const Json& arguments) {
  if (!server_)
    server_ = std::make_unique<McpServer>(
        buildTarpinTools(repository(), container().read(appFoldersProvider)));
  const Json request = {{"jsonrpc", "2.0"},
                        {"id", 1},
                        {"method", "tools/call"},
                        {"params", {{"name", toUtf8(name)}, {"arguments", arguments}}}};
  // A tool that waits (for a copy in a worker) answers through the event loop.
  std::optional<std::optional<Json>> answered;
  // The outer optional tells whether the callback ran, the inner one whether it brought a reply; a
  // callback with nullopt still ends the wait.
  server_->handle(request, [&answered](const std::optional<Json>& reply) { answered = reply; });
  EXPECT_TRUE(pumpUntil([&] { return answered.has_value(); }))
      << "no answer from " << name.toStdString();
  const std::optional<Json> reply = answered.value_or(std::nullopt);
  if (!reply) {
    ADD_FAILURE() << "no reply to " << name.toStdString();
    return {};
  }
  // A JSON-RPC error sets both flags, so a test that must tell it from a tool's refusal has to
  // look at internalError.
  if (reply->contains("error")) {
    return {fromUtf8((*reply)["error"].value("message", std::string())), true, true};
  }
  const Json& result = (*reply)["result"];
  return {fromUtf8(result["content"][0].value("text", std::string())),
          result.value("isError", false), false};
}

TaskBlock ToolFixture::task(const QString& title) {
  return repository()->tasks().createUnscheduled(title).value();
}

TaskBlock ToolFixture::reread(const QString& id) {
  return db().getBlock(id).value().value();
}

QString ToolFixture::idIn(const QString& reply) {
  // For `Created "x" [id]` the first section leaves `id]` and the second cuts it to `id`; brackets
  // earlier in the line, as in a title, do no harm.
  return reply.section(QLatin1Char('['), -1).section(QLatin1Char(']'), 0, 0);
}

Json ToolFixture::with(const QString& id, Json more) {
  Json all = {{"id", toUtf8(id)}};
  // An "id" in the other arguments replaces the one given first.
  for (const auto& [key, value] : more.items()) all[key] = value;
  return all;
}

}  // namespace nolvex::testing

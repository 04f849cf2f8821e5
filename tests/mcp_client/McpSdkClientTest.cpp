// The tool server as a real agent meets it: the published MCP client library, run with the
// machine's Node.js, connects with the token from the endpoint file, lists the tools, creates a
// task and reads it back, drops a marker and reads it back, and schedules a task from the tray.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include "core/Json.h"
#include "data/DatabaseProvider.h"
#include "mcp/McpCells.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

// Where the test set-up installed the client library next to the client script.
QString clientFolder() {
  return qEnvironmentVariable("NOLVEX_MCP_CLIENT_DIR");
}

class McpSdkClientTest : public testing::AppFixture {
 protected:
  McpSdkClientTest() {
    container().overrideWith(
        mcpSettingsStoreProvider,
        std::shared_ptr<McpSettingsStore>(std::make_shared<MemoryMcpSettingsStore>()));
  }

  // Runs the client script against the endpoint file while this thread serves its requests.
  Json runClient() {
    QProcess node;
    node.setWorkingDirectory(clientFolder());
    node.start(QStringLiteral("node"),
               {QStringLiteral("client.mjs"),
                QDir(supportFolder()).filePath(QStringLiteral("mcp_endpoint.json"))});
    QElapsedTimer waited;
    waited.start();
    while (node.state() != QProcess::NotRunning && waited.elapsed() < 120'000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (node.state() != QProcess::NotRunning) {
      node.kill();
      node.waitForFinished();
      ADD_FAILURE() << "the client did not finish within two minutes";
      return {};
    }
    const QByteArray out = node.readAllStandardOutput();
    EXPECT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
    QString error;
    Json parsed =
        parseJson(std::string_view(out.constData(), static_cast<size_t>(out.size())), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString() << ": " << out.toStdString();
    return parsed;
  }
};

TEST_F(McpSdkClientTest, PublishedClientListsToolsCreatesATaskAndReadsItBack) {
  ASSERT_FALSE(clientFolder().isEmpty()) << "NOLVEX_MCP_CLIENT_DIR names no client folder";
  ASSERT_TRUE(container().read(mcpControllerProvider).enable());

  const Json seen = runClient();
  ASSERT_TRUE(seen.is_object());

  EXPECT_EQ(seen["server"]["name"], "nolvex");
  const auto& tools = seen["tools"];
  ASSERT_TRUE(tools.is_array());
  ASSERT_GE(tools.size(), 11u);
  EXPECT_EQ(tools[0], "list_tasks");
  EXPECT_NE(std::find(tools.begin(), tools.end(), "create_task"), tools.end());

  EXPECT_FALSE(seen["createdIsError"].get<bool>());
  EXPECT_TRUE(seen["created"].get<std::string>().starts_with("Created: Water the plants"))
      << seen["created"];
  const QString id = QString::fromStdString(seen["id"].get<std::string>());
  EXPECT_FALSE(seen["fetchedIsError"].get<bool>());
  EXPECT_TRUE(seen["fetched"].get<std::string>().starts_with("Water the plants  [" +
                                                             id.toStdString() + "]"))
      << seen["fetched"];

  const auto stored = container().read(databaseProvider)->getBlock(id);
  ASSERT_TRUE(stored.ok() && stored->has_value());
  EXPECT_EQ((*stored)->title, QStringLiteral("Water the plants"));

  const std::string marker = seen["marker"].get<std::string>();
  ASSERT_TRUE(marker.starts_with("Added a marker at Mar 5, 2026  [")) << marker;
  const std::string markerId = marker.substr(marker.rfind('[') + 1, 36);
  EXPECT_EQ(seen["markers"], "Dentist at Mar 5, 2026 09:00  [" + markerId + "]");

  EXPECT_FALSE(seen["scheduledIsError"].get<bool>());
  EXPECT_EQ(seen["scheduled"], "Scheduled \"Call the bank\" for Mar 5, 2026 11:00–11:30.");
  const auto scheduled = container().read(databaseProvider)->getBlock(
      QString::fromStdString(seen["trayId"].get<std::string>()));
  ASSERT_TRUE(scheduled.ok() && scheduled->has_value());
  EXPECT_FALSE((*scheduled)->unscheduled);
}

}  // namespace
}  // namespace nolvex

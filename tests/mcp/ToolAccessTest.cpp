#include <gtest/gtest.h>

#include <set>

#include "ToolFixture.h"
#include "data/AppDatabase.h"
#include "data/tables/TaskBlocks.h"
#include "mcp/TarpinTools.h"
#include "platform/PlatformCells.h"

namespace nolvex {
namespace {

// The tools that only read, by name: every tool states its access itself, and this list holds
// each to what agents, the read-only guard and the workers have always been told about it.
const std::set<QString>& toolsThatOnlyRead() {
  static const std::set<QString> names = [] {
    const QStringList listed =
        QStringLiteral(
            "build_pack_from get_attachments get_backlinks get_best_streak get_board get_canvas "
            "get_chronically_pushed_tasks get_combined_streak get_content_versions "
            "get_daily_activity get_daily_note get_focus_session_progress get_habit_stack_tasks "
            "get_insights get_live_focus_session get_occasions_due get_on_this_day "
            "get_outbound_links get_page_blocks get_page_sections get_scheduled_load "
            "get_settings get_summary get_task get_task_progress get_task_repeat_family "
            "get_task_segments get_task_streak get_task_weekly_progress get_task_weekly_streak "
            "get_time_capsule_candidates get_voice_storage_usage get_weekday_pattern "
            "list_checklist_snippets list_focus_templates list_habit_stacks list_markers "
            "list_occasions list_pages list_pins list_properties_in_use list_rewards "
            "list_saved_selections list_stored_files list_subtasks list_tags_in_use list_tasks "
            "list_tasks_tagged list_tracks list_trash resolve_saved_selection search_everything "
            "search_tasks suggest_energy_order")
            .split(QLatin1Char(' '));
    return std::set<QString>(listed.begin(), listed.end());
  }();
  return names;
}

class ToolAccessTest : public testing::ToolFixture {
 protected:
  std::vector<McpTool> tools() {
    return buildTarpinTools(repository(), container().read(appFoldersProvider));
  }
  qint64 rowsChangedSoFar() {
    return db().selectValue(QStringLiteral("SELECT total_changes()")).value().toInteger();
  }
  // Arguments a schema takes: each required property filled with a plain value of its type, an
  // id with the sample task's.
  static Json sampleArguments(const Json& schema, const QString& taskId) {
    Json args = Json::object();
    if (!schema.contains("required")) return args;
    for (const Json& key : schema["required"]) {
      const std::string name = key.get<std::string>();
      const Json& property = schema["properties"][name];
      const std::string type = property.value("type", "string");
      if (property.contains("enum")) {
        args[name] = property["enum"][0];
      } else if (type == "integer" || type == "number") {
        args[name] = 1;
      } else if (type == "boolean") {
        args[name] = false;
      } else if (type == "array") {
        args[name] = Json::array();
      } else if (type == "object") {
        args[name] = Json::object();
      } else if (name.find("id") != std::string::npos || name.find("Id") != std::string::npos) {
        args[name] = toUtf8(taskId);
      } else if (name.find("date") != std::string::npos || name.find("day") != std::string::npos) {
        args[name] = "2026-03-05";
      } else {
        args[name] = "Plan";
      }
    }
    return args;
  }
};

TEST_F(ToolAccessTest, EveryToolStatesWhetherItOnlyReadsAsItAlwaysHas) {
  std::set<QString> reading;
  for (const McpTool& tool : tools()) {
    SCOPED_TRACE(tool.name.toStdString());
    EXPECT_NE(tool.access, McpToolAccess::unstated);
    if (tool.readsOnly()) reading.insert(tool.name);
    if (tool.reader) {
      EXPECT_TRUE(tool.readsOnly());
    }
    EXPECT_EQ(tool.toJson()["annotations"]["readOnlyHint"], tool.readsOnly());
  }
  EXPECT_EQ(reading, toolsThatOnlyRead());
}

// Each tool that only reads, run with arguments its schema takes against a planner with a task,
// changes no row of any table.
TEST_F(ToolAccessTest, AToolThatOnlyReadsChangesNoRow) {
  const TaskBlock sample = task(QStringLiteral("Plan"));
  int answered = 0;
  for (const McpTool& tool : tools()) {
    if (!tool.readsOnly()) continue;
    SCOPED_TRACE(tool.name.toStdString());
    const qint64 before = rowsChangedSoFar();
    const Reply reply = call(tool.name, sampleArguments(tool.inputSchema, sample.id));
    EXPECT_FALSE(reply.internalError);
    if (!reply.isError) ++answered;
    EXPECT_EQ(rowsChangedSoFar(), before);
  }
  // Most answer for real with these arguments, not only refuse them.
  EXPECT_GT(answered, static_cast<int>(toolsThatOnlyRead().size()) / 2);
}

}  // namespace
}  // namespace nolvex

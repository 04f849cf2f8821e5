/*
 * Checks how four families of planner tools appear to a client: their place in the tool list,
 * their behaviour hints and their input schemas. The fixture turns the built tools into JSON
 * before each test and keeps a list of names beside the entries; the tests find tools through that
 * list. No tool is run here, so the checks rest on the listing alone.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "ToolFixture.h"
#include "mcp/McpTool.h"
#include "mcp/TarpinTools.h"

namespace nolvex {
namespace {

// Positions are found by name, so families added beside these ones do not move what is checked.
class PlanningFamiliesTest : public testing::ToolFixture {
 protected:
  void SetUp() override {
    for (const McpTool& tool : buildTarpinTools(repository(), container().read(appFoldersProvider)))
      listed_.push_back(tool.toJson());
    for (const Json& entry : listed_) names_ << fromUtf8(entry["name"].get<std::string>());
  }
  // Gives -1 for a name that is not listed, which sorts before every real position.
  qsizetype at(const char* name) const { return names_.indexOf(QLatin1String(name)); }
  // The name must be listed, because the -1 that indexOf gives for an unknown one is no valid
  // index.
  const Json& entry(const QString& name) const { return listed_[names_.indexOf(name)]; }

  // Runs parallel to names_: the entry at an index belongs to the name at the same index, so the
  // two must keep the same length and order.
  std::vector<Json> listed_;
  QStringList names_;
};

// The order counts here and in the lists below, since each family is compared as one unbroken run
// of the tool list.
const QStringList kBoardFamily = {"move_board_item",
                                  "resize_board_item",
                                  "set_board_item_text",
                                  "bring_board_item_to_front",
                                  "set_board_item_color",
                                  "connect_board_items",
                                  "set_board_connection_label",
                                  "set_board_connection_color",
                                  "delete_board_connection"};
const QStringList kFocusFamily = {"log_time",
                                  "list_focus_templates",
                                  "start_focus_session",
                                  "get_focus_session_progress",
                                  "get_live_focus_session",
                                  "extend_focus_session",
                                  "finalize_focus_session",
                                  "discard_focus_session"};
const QStringList kWorkspaceFamily = {"list_pins",         "add_pin",           "set_pin_text",
                                      "set_pin_color",     "set_pin_collapsed", "delete_pin",
                                      "search_everything", "list_tracks",       "add_track",
                                      "rename_track",      "delete_track"};
const QStringList kHabitsFamily = {"set_task_parent",
                                   "list_subtasks",
                                   "add_subtask",
                                   "list_habit_stacks",
                                   "create_habit_stack",
                                   "add_to_habit_stack",
                                   "remove_from_habit_stack",
                                   "delete_habit_stack",
                                   "get_habit_stack_tasks",
                                   "list_rewards",
                                   "add_reward",
                                   "remove_reward",
                                   "redeem_reward",
                                   "reset_hero_layout"};

TEST_F(PlanningFamiliesTest, EachFamilyIsListedWholeInItsPlace) {
  for (const QStringList* family :
       {&kBoardFamily, &kFocusFamily, &kWorkspaceFamily, &kHabitsFamily}) {
    const qsizetype first = names_.indexOf(family->front());
    // Stops the test when the family's first name is missing, before -1 is used as the start of
    // the slice.
    ASSERT_GE(first, 0) << family->front().toStdString();
    EXPECT_EQ(names_.mid(first, family->size()), *family);
  }
  // The call returns how many names it removed. Zero means that no tool is listed twice and that
  // names_ is unchanged for the position checks below.
  EXPECT_EQ(names_.removeDuplicates(), 0);
  // Board and focus sit between the page and content families; workspace after content, and
  // habits after workspace.
  EXPECT_LT(at("remove_attachment"), at("move_board_item"));
  EXPECT_LT(at("delete_board_connection"), at("log_time"));
  EXPECT_LT(at("discard_focus_session"), at("set_voice_note"));
  EXPECT_LT(at("get_outbound_links"), at("list_pins"));
  EXPECT_LT(at("delete_track"), at("set_task_parent"));
}

TEST_F(PlanningFamiliesTest, HintsFollowWhatEachToolDoes) {
  QStringList all = kBoardFamily + kFocusFamily + kWorkspaceFamily + kHabitsFamily;
  for (const QString& name : all) {
    const Json& hints = entry(name)["annotations"];
    // The expected hint is derived from the name. "search_everything" is spelled out because it
    // reads but has neither of the two prefixes.
    const bool reads =
        name.startsWith("list_") || name.startsWith("get_") || name == "search_everything";
    EXPECT_EQ(hints["readOnlyHint"], reads) << name.toStdString();
    if (reads) continue;
    // Among changing tools, setting a value counts as repeatable and the rest do not:
    // "set_pin_text" expects true, while "add_pin" and "move_board_item" expect false.
    EXPECT_EQ(hints["idempotentHint"], name.startsWith("set_")) << name.toStdString();
  }
  // These are named one by one because no prefix decides the hint: deleting, discarding, removing
  // and resetting all count as destructive.
  for (const char* name : {"delete_board_connection", "delete_pin", "delete_track",
                           "discard_focus_session", "remove_reward", "reset_hero_layout"})
    EXPECT_EQ(entry(name)["annotations"]["destructiveHint"], true) << name;
  for (const char* name : {"move_board_item", "add_pin", "start_focus_session", "add_subtask"})
    EXPECT_EQ(entry(name)["annotations"]["destructiveHint"], false) << name;
}

TEST_F(PlanningFamiliesTest, OnlyToolsWithARequiredArgumentListOne) {
  // With no required argument the key is left out of the schema altogether, rather than given as
  // an empty array.
  for (const char* name : {"start_focus_session", "add_pin", "add_track", "list_pins",
                           "list_focus_templates", "reset_hero_layout"})
    EXPECT_FALSE(entry(name)["inputSchema"].contains("required")) << name;
  // Three plain strings make a JSON array, so both the names and their order are compared.
  EXPECT_EQ(entry("move_board_item")["inputSchema"]["required"], Json({"itemId", "x", "y"}));
  EXPECT_EQ(entry("create_habit_stack")["inputSchema"]["properties"]["ids"],
            Json::parse(R"({"type":"array","items":{"type":"string"},)"
                        R"("description":"The task ids to include."})"));
  EXPECT_EQ(entry("start_focus_session")["inputSchema"]["properties"].size(), 6);
}

}  // namespace
}  // namespace nolvex

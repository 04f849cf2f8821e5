// The registry's families in their fixed order, counted from whichever families are present, so
// that adding a family moves no expectation of another.

#include <gtest/gtest.h>

#include "ToolFixture.h"
#include "mcp/TarpinTools.h"

namespace nolvex {
namespace {

// Each family after the core tools, in registry order, by its first tool and its size.
struct FamilyLeader {
  const char* family;
  const char* firstTool;
  qsizetype size;
};
constexpr FamilyLeader kFamilyLeaders[] = {{"page", "list_pages", 9},
                                           {"lifecycle", "mark_missed", 28},
                                           {"recurrence", "duplicate_task", 20},
                                           {"board", "move_board_item", 9},
                                           {"focus", "log_time", 8},
                                           {"content", "set_voice_note", 15},
                                           {"workspace", "list_pins", 11},
                                           {"schedule", "list_markers", 19},
                                           {"habits", "set_task_parent", 14},
                                           {"experimental", "suggest_energy_order", 7},
                                           {"insights", "list_stored_files", 9},
                                           {"settings", "get_settings", 9}};
constexpr qsizetype kCoreToolCount = 18;

class ToolFamilyOrderTest : public testing::ToolFixture {};

TEST_F(ToolFamilyOrderTest, PresentFamiliesFollowOneAnotherWholeAndInOrder) {
  QStringList names;
  for (const McpTool& tool : buildTarpinTools(repository(), container().read(appFoldersProvider)))
    names << tool.name;
  EXPECT_EQ(names.removeDuplicates(), 0);

  // Each present family starts where the one before it ends; the last runs to the end.
  qsizetype expected = kCoreToolCount;
  bool everyFamily = true;
  for (const FamilyLeader& leader : kFamilyLeaders) {
    const qsizetype at = names.indexOf(QLatin1String(leader.firstTool));
    if (at < 0) {
      everyFamily = false;
      continue;
    }
    EXPECT_EQ(at, expected) << leader.family;
    expected = at + leader.size;
  }
  EXPECT_EQ(names.size(), expected);

  if (everyFamily) {
    // One-based positions 56–75 and 119–137 of the full list.
    EXPECT_EQ(names.indexOf("duplicate_task"), 55);
    EXPECT_EQ(names.indexOf("review_task"), 74);
    EXPECT_EQ(names.indexOf("list_markers"), 118);
    EXPECT_EQ(names.indexOf("relocate_task"), 136);
    EXPECT_EQ(names.size(), 176);
  }
}

}  // namespace
}  // namespace nolvex

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QTest>

#include "journeys/Journey.h"

namespace nolvex::testing {
namespace {

// A way a user makes an untitled task that opens at once, and a way the typing ends.
struct MadeAndTyped {
  const char* name;
  std::function<void(Journey&)> make;
  QKeySequence end;
};

class TypingAfterMaking : public Journey, public ::testing::WithParamInterface<MadeAndTyped> {};

// What the user types right after making the task is its title, however the typing ends.
TEST_P(TypingAfterMaking, TheNextTypingIsTheNewTasksTitle) {
  GetParam().make(*this);
  ASSERT_EQ(tasks().size(), 1u);
  EXPECT_EQ(focusedName(), QStringLiteral("Title"));
  type(QStringLiteral("Call the plumber"));
  press(GetParam().end);

  // Enter saves the title at once; Escape leaves the field's own short pause to save it.
  const auto titled = [this] {
    const std::vector<TaskBlock> all = tasks();
    return all.size() == 1 && all.front().title == QStringLiteral("Call the plumber");
  };
  EXPECT_TRUE(QTest::qWaitFor(titled, 5000)) << "stored title: \""
                                             << tasks().front().title.toStdString() << '"';
}

void newNoteByKeys(Journey& j) {
  j.press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
}

void newNoteFromThePalette(Journey& j) {
  j.runCommand(QStringLiteral("New note"));
}

void newCollectionFromThePalette(Journey& j) {
  j.runCommand(QStringLiteral("New collection"));
}

void newBlockFromTheToolbar(Journey& j) {
  j.click(QStringLiteral("Create a 30-minute block starting now"));
}

const QKeySequence kEnter(Qt::Key_Return);
const QKeySequence kEscape(Qt::Key_Escape);

const MadeAndTyped kMadeAndTyped[] = {
    {"CtrlShiftNThenEnter", newNoteByKeys, kEnter},
    {"CtrlShiftNThenEscape", newNoteByKeys, kEscape},
    {"PaletteNewNoteThenEscape", newNoteFromThePalette, kEscape},
    {"PaletteNewCollectionThenEnter", newCollectionFromThePalette, kEnter},
    {"ToolbarBlockThenEscape", newBlockFromTheToolbar, kEscape},
};

INSTANTIATE_TEST_SUITE_P(MadeThenTyped, TypingAfterMaking, ::testing::ValuesIn(kMadeAndTyped),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nolvex::testing

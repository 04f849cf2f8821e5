/*
 * Opens each pane, sheet, overlay and game in a table, closes it by Escape or by its own button,
 * then tries three home-screen shortcuts without clicking anything in between. closings() expands
 * the table into one tuple per way of closing, and the test body takes its steps and expected
 * texts from that tuple. A screen name proves both that the thing opened and that it went away, so
 * a failure is reported at the step where it happened. What is under test is where keyboard input
 * goes after the close, which is why a click before the shortcuts would defeat the check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "journeys/Journey.h"

namespace nolvex::testing {
namespace {

// Declared ahead because Closable's opener takes the fixture by reference, while the fixture's
// parameter type in turn contains a Closable.
class ClosingJourney;

// Something that opens over the home screen or in one of its panes, how a user opens it, a name
// on screen only while it is open, and its own close button (none: it closes by Escape or a click
// beside it only).
struct Closable {
  const char* name;
  std::function<void(ClosingJourney&)> open;
  // Looked up twice, present after opening and absent after closing, so a text that also stands on
  // the home screen cannot serve here.
  const char* shownWhileOpen;
  const char* closeButton;
};

enum class CloseBy { Escape, OwnButton };

class ClosingJourney : public Journey,
                       public ::testing::WithParamInterface<std::tuple<Closable, CloseBy>> {};

// The lambdas call members of ClosingJourney, so the table has to come after the complete class.
const Closable kClosables[] = {
    {"CommandPalette", [](ClosingJourney& j) { j.press(QKeySequence(Qt::CTRL | Qt::Key_K)); },
     "Search tasks, or run a command…", nullptr},
    {"QuickCapture", [](ClosingJourney& j) { j.press(QKeySequence(Qt::CTRL | Qt::Key_N)); },
     "review notes tomorrow 2pm for 90m", nullptr},
    {"ShortcutSheet", [](ClosingJourney& j) { j.press(QKeySequence(Qt::Key_F1)); },
     "Keyboard shortcuts", nullptr},
    {"DayPlan", [](ClosingJourney& j) { j.press(QKeySequence(Qt::CTRL | Qt::Key_P)); },
     "Today · Jun 10", nullptr},
    {"FocusPicker", [](ClosingJourney& j) { j.press(QKeySequence(Qt::CTRL | Qt::Key_F)); },
     "Pomodoro", nullptr},
    {"KnowledgeGraph", [](ClosingJourney& j) { j.press(QKeySequence(Qt::CTRL | Qt::Key_G)); },
     "Show unlinked", "Close"},
    {"Files", [](ClosingJourney& j) { j.click(QStringLiteral("Files")); }, "Search your files…",
     nullptr},
    {"VoiceCapture", [](ClosingJourney& j) { j.click(QStringLiteral("Voice")); },
     "Stop and create task", "Discard"},
    {"Quotes", [](ClosingJourney& j) { j.click(QStringLiteral("Quotes")); }, "Shuffle every",
     "Done"},
    {"Settings", [](ClosingJourney& j) { j.click(QStringLiteral("Settings")); }, "APPEARANCE",
     "Close"},
    {"SignIn", [](ClosingJourney& j) { j.click(QStringLiteral("Log in")); },
     "Continue with Google", "Close"},
    {"Inspector", [](ClosingJourney& j) { j.capture(QStringLiteral("Water the plants 11am")); }, "Title", "Close"},
    {"GameHub", [](ClosingJourney& j) { j.runCommand(QStringLiteral("Play a game")); },
     "Pick a game", "Close"},
    {"BubblePop",
     [](ClosingJourney& j) {
       // A game is reached through the hub, whose entry bears the same text that marks the game as
       // open. After the close that text must be gone, so neither the game nor the hub's entry may
       // remain on screen.
       j.runCommand(QStringLiteral("Play a game"));
       j.click(QStringLiteral("Bubble Pop"));
     },
     "Bubble Pop", "Close"},
    {"DodgeWork",
     [](ClosingJourney& j) {
       j.runCommand(QStringLiteral("Play a game"));
       j.click(QStringLiteral("Dodge Work"));
     },
     "Dodge Work", "Close"},
    {"Tour", [](ClosingJourney& j) { j.runCommand(QStringLiteral("Take the tour")); },
     "Show me", "Skip"},
    {"Rewards", [](ClosingJourney& j) { j.runCommand(QStringLiteral("Rewards")); }, "Rewards",
     nullptr},
    {"Recap", [](ClosingJourney& j) { j.runCommand(QStringLiteral("Recap")); }, "Recap", "Close"},
    {"Trash", [](ClosingJourney& j) { j.runCommand(QStringLiteral("Trash")); }, "Trash", "Close"},
    {"SavedSelections",
     [](ClosingJourney& j) { j.runCommand(QStringLiteral("Saved selections")); },
     "Saved selections", "Close"},
    {"Suggestions", [](ClosingJourney& j) { j.runCommand(QStringLiteral("Suggestions")); },
     "Suggestions", nullptr},
};

// Whatever closed, and however: the home screen's shortcuts work at once, with no click first.
TEST_P(ClosingJourney, AfterClosingTheHomeScreensShortcutsWorkAtOnce) {
  const auto& [closable, by] = GetParam();
  closable.open(*this);
  // Fatal, because closing something that never opened would make the rest of the case pass
  // without testing anything.
  ASSERT_TRUE(sees(QString::fromUtf8(closable.shownWhileOpen))) << "it did not open";
  if (by == CloseBy::Escape) {
    press(QKeySequence(Qt::Key_Escape));
  } else {
    click(QString::fromUtf8(closable.closeButton));
  }
  ASSERT_FALSE(sees(QString::fromUtf8(closable.shownWhileOpen))) << "it did not close";

  // The command palette is itself in the table, so in its case this also checks that it opens a
  // second time.
  press(QKeySequence(Qt::CTRL | Qt::Key_K));
  EXPECT_TRUE(sees(QStringLiteral("Search tasks, or run a command…"))) << "Ctrl+K did nothing";
  // Each layer is dismissed before the next shortcut, so F1 and later Ctrl+N start from the home
  // screen again.
  press(QKeySequence(Qt::Key_Escape));
  press(QKeySequence(Qt::Key_F1));
  EXPECT_TRUE(sees(QStringLiteral("Keyboard shortcuts"))) << "F1 did nothing";
  press(QKeySequence(Qt::Key_Escape));
  press(QKeySequence(Qt::CTRL | Qt::Key_N));
  EXPECT_TRUE(sees(QStringLiteral("review notes tomorrow 2pm for 90m"))) << "Ctrl+N did nothing";
}

// Everything gets an Escape case; a null closeButton leaves out the second one. "Settings"
// therefore gives two tuples and "Files" one, and the test body never converts a null button name.
std::vector<std::tuple<Closable, CloseBy>> closings() {
  std::vector<std::tuple<Closable, CloseBy>> all;
  for (const Closable& closable : kClosables) {
    all.emplace_back(closable, CloseBy::Escape);
    if (closable.closeButton) all.emplace_back(closable, CloseBy::OwnButton);
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(EveryPaneSheetOverlayAndGame, ClosingJourney,
                         ::testing::ValuesIn(closings()), [](const auto& info) {
                           // The suffix keeps two cases of one entry apart, as gtest needs unique
                           // names: SettingsByEscape and SettingsByItsButton.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == CloseBy::Escape ? "ByEscape"
                                                                              : "ByItsButton");
                         });

}  // namespace
}  // namespace nolvex::testing

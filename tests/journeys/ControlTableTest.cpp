/*
 * Presses toolbar controls and runs palette commands, one per test case, and checks that each
 * leaves the kind of change its table line promises. A toolbar case brings up a row, runs any
 * preparation, finds the control by its label and hands it to expectOutcome(), which compares the
 * screen state before and after the click. Palette cases make the same comparison around
 * runCommand(). Two further tests go the other way, from the controls and commands that exist back
 * to the tables, so an addition without a line fails. The tables are thus both the list of cases
 * and the record of what is covered.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>
#include <functional>
#include <string>

#include "journeys/Journey.h"
#include "widgets/palette/PaletteCommands.h"

namespace nolvex::testing {
namespace {

// What pressing a control leaves for the user to see.
enum class Outcome {
  Opens,             // a sheet, popover or menu
  AsksForAFile,      // a file dialog
  ChangesTheScreen,  // a pane, a cell or a tool's look
  StoresARow,        // a stored row, shown on screen
  TakesTheKeyboard,  // a field, ready for typing
  EditsTheText,      // the text of the field being typed in, which keeps the keyboard
  Disabled,          // nothing to act on yet: disabled, its tooltip says what it needs
};

using Steps = std::function<void(Journey&)>;

// A toolbar row and how a user brings it up.
struct ToolbarRow {
  const char* name;
  // Runs on a fresh journey; the timeline's is an empty lambda because that row shows with nothing
  // selected.
  Steps enter;
};

// A captured task stays selected, so Escape clears that first. The plain click then selects one
// task and the Ctrl+click adds the other; a second plain click would replace the selection instead
// of extending it.
void selectTwoTasks(Journey& j) {
  j.capture(QStringLiteral("Water the plants 11am"));
  j.capture(QStringLiteral("Feed the cat 2pm"));
  j.press(QKeySequence(Qt::Key_Escape));
  j.click(QStringLiteral("Water the plants"));
  if (const auto cat = j.find(QStringLiteral("Feed the cat"))) j.click(*cat, Qt::ControlModifier);
}

// No click follows, because capturing a task already leaves it selected with its inspector open.
// Rows and preparations that need a task build on this.
void openATask(Journey& j) {
  j.capture(QStringLiteral("Water the plants 11am"));
}

void tabToAndPress(Journey& j, const QString& name) {
  j.tabTo(name, 60);
  j.press(QKeySequence(Qt::Key_Return));
}

// These names are keys as well as test names: ToolbarControl::rows refers to them in a list
// separated by spaces, and gtest takes them unchanged. Keep them to letters and digits, and don't
// use "every", which stands for all rows. The timeline must stay first, since rowNamed() falls
// back to the first element.
const ToolbarRow kRows[] = {
    {"timeline", [](Journey&) {}},
    {"task", openATask},
    {"typing",
     [](Journey& j) {
       openATask(j);
       j.click(QStringLiteral("Notes"));
     }},
    {"pageBlock",
     [](Journey& j) {
       openATask(j);
       j.click(QStringLiteral("Title here block"));
     }},
    {"canvas",
     [](Journey& j) {
       openATask(j);
       j.click(QStringLiteral("Open canvas"));
     }},
    {"multi", selectTwoTasks},
    {"ping",
     [](Journey& j) {
       // Choosing the tool is not enough for this row: the click in the middle of the timeline
       // places a ping, and the row belongs to that selected ping.
       j.click(QStringLiteral("Ping"));
       if (const auto lanes = j.find(QStringLiteral("Timeline"))) {
         // The accessible rectangle is in global coordinates, while clickAt() takes a point within
         // the window.
         j.clickAt(j.window().mapFromGlobal(lanes->rect.center()));
       }
     }},
    {"tile", [](Journey& j) { tabToAndPress(j, QStringLiteral("Timer")); }},
    {"moodboard",
     [](Journey& j) {
       openATask(j);
       j.click(QStringLiteral("Visual board"));
     }},
};

// Returns a reference into the static table, so it stays valid for the whole run. A name that
// matches no row yields the timeline's.
const ToolbarRow& rowNamed(const std::string& name) {
  for (const ToolbarRow& row : kRows) {
    if (name == row.name) return row;
  }
  return kRows[0];
}

// Most rows also show the trailing cluster; its controls are listed once, under "every", and
// pressed on the timeline's row.
constexpr const char* kEveryRow = "every";

struct ToolbarControl {
  // Separated by spaces. "task typing pageBlock canvas" counts as listed on four rows, but is
  // pressed on the task row alone.
  const char* rows;  // the rows that show it, by name; it is pressed on the first
  // Either the whole label or its beginning up to a space, as calledAs() decides, so a label whose
  // ending varies needs only its fixed part here.
  const char* name;
  Outcome outcome;
  // Runs after the row is up and before the control is looked up. Left empty when the row's own
  // state is enough; callers test it before calling, as calling an empty std::function throws.
  Steps before = {};  // what makes the press show something (the state it acts on)
};

// Going to today shows nothing while today is already in view, so the timeline is scrolled
// sideways first.
void panAway(Journey& j) {
  if (const auto lanes = j.find(QStringLiteral("Timeline"))) j.wheel(*lanes, QPoint(-1200, 0));
}

// Makes a preparation that clicks another control, for tools that are already active when their
// row appears: "Select" changes the look only after "Split" has taken over. The lambda keeps the
// bare pointer, so pass a string literal or something else that outlives the table.
Steps pressFirst(const char* name) {
  return [name](Journey& j) { j.click(QString::fromUtf8(name)); };
}

// The same name may occur on several rows with different outcomes: "Undo" stores a row in the
// trailing cluster but is disabled on a fresh canvas. Each line is pressed on its own first row,
// so the two do not interfere.
const ToolbarControl kToolbarControls[] = {
    // The trailing cluster, on every row but the canvas's and the moodboard's own.
    {kEveryRow, "Today", Outcome::ChangesTheScreen, panAway},
    {kEveryRow, "Timeline view — switch view", Outcome::Opens},
    {kEveryRow, "Files", Outcome::Opens},
    {kEveryRow, "Knowledge graph", Outcome::Opens},
    {kEveryRow, "Search", Outcome::Opens},
    {kEveryRow, "Undo", Outcome::StoresARow, openATask},
    {kEveryRow, "Redo", Outcome::StoresARow,
     [](Journey& j) {
       // Redo needs something that was undone, so the capture is made and then taken back.
       openATask(j);
       j.press(QKeySequence(Qt::CTRL | Qt::Key_Z));
     }},
    {kEveryRow, "Recap — flex your streak, consistency, and top moments", Outcome::Opens},
    {"task typing pageBlock canvas", "Share, export, or back up this task", Outcome::Opens},
    // Nothing selected: the timeline's tools.
    {"timeline", "Create a 30-minute block starting now", Outcome::StoresARow},
    {"timeline", "Focus session — pick a length, get sprints and breaks (Ctrl+F)", Outcome::Opens},
    {"timeline", "Voice", Outcome::Opens},
    {"timeline", "Day Plan", Outcome::Opens},
    {"timeline", "Hookwork — select a task first", Outcome::Disabled},
    {"timeline", "Quotes", Outcome::Opens},
    {"timeline", "Lock timeline", Outcome::ChangesTheScreen},
    {"timeline", "Select", Outcome::ChangesTheScreen, pressFirst("Split")},
    {"timeline", "Split", Outcome::ChangesTheScreen},
    {"timeline", "Cut", Outcome::ChangesTheScreen},
    {"timeline", "Ping", Outcome::ChangesTheScreen},
    {"timeline", "Gaps", Outcome::ChangesTheScreen},
    // One task selected.
    {"task", "Duplicate", Outcome::StoresARow},
    {"task", "Page layout — leave sections out", Outcome::Opens},
    {"task", "Open canvas", Outcome::ChangesTheScreen},
    {"task", "Watch and take notes — opens the canvas at a compact size, timeline still visible",
     Outcome::ChangesTheScreen},
    {"task", "Hookwork", Outcome::ChangesTheScreen},
    {"task", "Gaps", Outcome::ChangesTheScreen},
    {"task", "Theme", Outcome::Opens},
    {"task", "No priority", Outcome::Opens},
    {"task", "Set a deadline", Outcome::Opens},
    {"task", "Repeat more often", Outcome::Disabled},
    {"task", "Repeat less often", Outcome::StoresARow},
    {"task", "Repeat on chosen days", Outcome::Opens},
    {"task", "Never let this go overdue", Outcome::StoresARow},
    {"task", "Tomorrow", Outcome::StoresARow},
    {"task", "Unschedule", Outcome::StoresARow},
    {"task", "Complete", Outcome::Opens},
    {"task", "Incomplete", Outcome::Opens},
    {"task", "Reopen", Outcome::Disabled},
    {"task", "Delete", Outcome::StoresARow},
    {"task", "Recipes", Outcome::Opens},
    // Typing in the notes: the marks go into the text.
    {"typing", "Bold", Outcome::EditsTheText},
    {"typing", "Italic", Outcome::EditsTheText},
    {"typing", "Strikethrough", Outcome::EditsTheText},
    {"typing", "Highlight", Outcome::EditsTheText},
    {"typing", "Code", Outcome::EditsTheText},
    {"typing", "Bullet list", Outcome::EditsTheText},
    {"typing", "Numbered list", Outcome::EditsTheText},
    {"typing", "Checklist", Outcome::EditsTheText},
    {"typing", "Quote", Outcome::EditsTheText},
    {"typing", "Large heading", Outcome::EditsTheText},
    {"typing", "Medium heading", Outcome::EditsTheText},
    {"typing", "Small heading", Outcome::EditsTheText},
    {"typing", "Normal text size", Outcome::EditsTheText, pressFirst("Large heading")},
    // A block of the page selected.
    {"pageBlock", "Move up", Outcome::Disabled},
    {"pageBlock", "Move down", Outcome::StoresARow},
    {"pageBlock", "Move into the group above", Outcome::Disabled},
    {"pageBlock", "Wrap this in a new group", Outcome::StoresARow},
    {"pageBlock", "Keep on the page, leave out of the PDF", Outcome::StoresARow},
    {"pageBlock", "Duplicate this block", Outcome::StoresARow},
    {"pageBlock", "Remove this block", Outcome::StoresARow},
    {"pageBlock", "Done", Outcome::ChangesTheScreen},
    // The page's drawing canvas.
    {"canvas", "Select", Outcome::ChangesTheScreen},
    {"canvas", "Draw", Outcome::ChangesTheScreen, pressFirst("Line")},
    {"canvas", "Line", Outcome::ChangesTheScreen},
    {"canvas", "Arrow", Outcome::ChangesTheScreen},
    {"canvas", "Box", Outcome::ChangesTheScreen},
    {"canvas", "Circle", Outcome::ChangesTheScreen},
    {"canvas", "Erase", Outcome::ChangesTheScreen},
    {"canvas", "Eyedropper — pick up a stroke's colour", Outcome::ChangesTheScreen},
    {"canvas", "Text", Outcome::ChangesTheScreen},
    {"canvas", "Page", Outcome::StoresARow},
    {"canvas", "Image", Outcome::AsksForAFile},
    {"canvas", "Video", Outcome::AsksForAFile},
    {"canvas", "Audio", Outcome::AsksForAFile},
    {"canvas", "Ruled", Outcome::StoresARow},
    {"canvas", "Ink colour", Outcome::Opens},
    {"canvas", "Canvas background", Outcome::Opens},
    {"canvas", "Thinner", Outcome::ChangesTheScreen},
    {"canvas", "Thicker", Outcome::ChangesTheScreen},
    {"canvas", "Undo", Outcome::Disabled},
    {"canvas", "Clear", Outcome::Disabled},
    {"canvas", "Done", Outcome::ChangesTheScreen},
    // Several tasks selected.
    {"multi", "Theme", Outcome::Opens},
    {"multi", "Priority for all", Outcome::Opens},
    {"multi", "Group", Outcome::StoresARow},
    {"multi", "Routine", Outcome::Opens},
    {"multi", "Pack", Outcome::Opens},
    {"multi", "Delete All", Outcome::StoresARow},
    {"multi", "Recipes", Outcome::Opens},
    // A ping on the timeline selected.
    {"ping", "Select", Outcome::ChangesTheScreen},
    {"ping", "Ping", Outcome::TakesTheKeyboard},
    {"ping", "Reminder on — tap to turn off", Outcome::StoresARow},
    {"ping", "Delete", Outcome::StoresARow},
    // A dashboard tile selected.
    {"tile", "Done", Outcome::ChangesTheScreen},
    {"tile", "Shrink to an icon", Outcome::StoresARow},
    {"tile", "Dock", Outcome::StoresARow},
    // A task's visual board.
    {"moodboard", "Select — move and resize", Outcome::ChangesTheScreen, pressFirst("Connect")},
    {"moodboard", "Page", Outcome::StoresARow},
    {"moodboard", "Note", Outcome::StoresARow},
    {"moodboard", "Comment", Outcome::StoresARow},
    {"moodboard", "Section — a labelled region to organise a cluster", Outcome::StoresARow},
    {"moodboard", "Images", Outcome::AsksForAFile},
    {"moodboard", "Sticker — animated, fetched from the web", Outcome::Opens},
    {"moodboard", "Link", Outcome::Opens},
    {"moodboard", "File", Outcome::AsksForAFile},
    {"moodboard", "Paste", Outcome::Opens},
    {"moodboard", "Connect", Outcome::ChangesTheScreen},
    {"moodboard", "Board background", Outcome::Opens},
    {"moodboard", "Zoom out", Outcome::ChangesTheScreen},
    {"moodboard", "Zoom in", Outcome::ChangesTheScreen},
    {"moodboard", "Fit everything", Outcome::ChangesTheScreen,
     [](Journey& j) {
       // A note gives the board something to fit, and zooming in moves the view off the fitted
       // state, so that the press has a visible effect.
       j.click(QStringLiteral("Note"));
       j.click(QStringLiteral("Zoom in"));
     }},
    {"moodboard", "Layers — everything on this board, by name", Outcome::Disabled},
};

// The controls of the strip a user would call this, by name: exactly, or with what follows it
// ("Undo Create block" for "Undo").
bool calledAs(const ScreenControl& control, const QString& name) {
  // The space is part of the prefix, so only whole words match: "Page" accepts "Page layout —
  // leave sections out" but would refuse "Pages".
  return control.label() == name || control.label().startsWith(name + QLatin1Char(' '));
}

// Two passes, so that an exact label wins wherever it stands on the strip. With both "Hookwork —
// select a task first" and "Hookwork" present, asking for "Hookwork" gives the second, though a
// single pass would stop at the first. The result is a copy, as the vector it comes from is local.
std::optional<ScreenControl> toolbarControl(Journey& j, const QString& name) {
  const std::vector<ScreenControl> controls = j.controlsIn(QStringLiteral("Toolbar"));
  for (const ScreenControl& c : controls) {
    if (c.label() == name) return c;
  }
  for (const ScreenControl& c : controls) {
    if (calledAs(c, name)) return c;
  }
  return std::nullopt;
}

// Never an empty list, since QString::split() returns at least one element; that is why callers
// may take front() directly.
QStringList rowsOf(const ToolbarControl& entry) {
  return QString::fromUtf8(entry.rows).split(QLatin1Char(' '));
}

// The reverse of toolbarControl(): from a control on screen to its line in the table, or null if
// there is none. An exact name returns at once, while the first prefix match is only remembered,
// so a longer, exact entry further down still wins. "Undo Create block" has no exact entry and
// ends up at "Undo".
const ToolbarControl* tableEntryFor(const std::string& row, const ScreenControl& control) {
  const ToolbarControl* prefixed = nullptr;
  for (const ToolbarControl& entry : kToolbarControls) {
    const QStringList rows = rowsOf(entry);
    // Lines marked "every" are candidates on all rows, including those without the trailing
    // cluster. That does no harm as long as the caller asks only whether an entry exists, and not
    // for its outcome.
    if (!rows.contains(QString::fromStdString(row)) && !rows.contains(QString::fromUtf8(kEveryRow))) {
      continue;
    }
    if (control.label() == QString::fromUtf8(entry.name)) return &entry;
    if (!prefixed && calledAs(control, QString::fromUtf8(entry.name))) prefixed = &entry;
  }
  return prefixed;
}

// The change on screen an outcome that leaves one shows.
Shows showsFor(Outcome outcome) {
  // The default covers ChangesTheScreen. The keyboard, text and disabled outcomes would also land
  // there, but expectOutcome() returns before asking about them.
  switch (outcome) {
    case Outcome::Opens:
      return Shows::Layer;
    case Outcome::AsksForAFile:
      return Shows::FileDialog;
    case Outcome::StoresARow:
      return Shows::Stored;
    default:
      return Shows::Screen;
  }
}

// The first four borrow the wording of the check that judges them, so the message and the
// comparison cannot drift apart. There is no default case, which lets the compiler warn when a new
// outcome has no wording.
QString describe(Outcome outcome) {
  switch (outcome) {
    case Outcome::Opens:
    case Outcome::AsksForAFile:
    case Outcome::ChangesTheScreen:
    case Outcome::StoresARow:
      return nameOf(showsFor(outcome));
    case Outcome::TakesTheKeyboard:
      return QStringLiteral("takes the keyboard");
    case Outcome::EditsTheText:
      return QStringLiteral("edits the text being typed");
    case Outcome::Disabled:
      return QStringLiteral("is disabled");
  }
  return {};
}

// What the widget holds as assistive technology reads it (a field's text); empty for none.
QString valueOf(QWidget* widget) {
  // Tolerates a null widget, as when nothing has the focus, and a widget without an accessible
  // interface; both give an empty string.
  QAccessibleInterface* node = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
  return node ? node->text(QAccessible::Value) : QString();
}

// Presses the control after `before` and checks what follows; the message says what it did not.
void expectOutcome(Journey& j, const ScreenControl& control, Outcome outcome) {
  // Built before the click, because the press may change the control's label or remove it.
  const QString what = control.label() + QStringLiteral(" ") + describe(outcome);
  EXPECT_FALSE(control.name.isEmpty()) << "a control without a name: " << control.describe().toStdString();
  EXPECT_TRUE(isPressableRole(control.role)) << control.describe().toStdString();
  // A disabled control is never clicked; its state is the whole outcome.
  if (outcome == Outcome::Disabled) {
    EXPECT_FALSE(control.enabled) << what.toStdString();
    return;
  }
  // A fatal assertion leaves only this helper, not the test that called it. The toolbar test calls
  // it as its last step, so nothing runs on after a failure here; a caller that goes on would have
  // to check for that.
  ASSERT_TRUE(control.enabled) << what.toStdString() << ": it is disabled";
  // Done before both snapshots, so that the pointer lying over the clicked control is not itself
  // taken for the change.
  j.restMouse();
  // The field and its text are read before the click, since afterwards the focus may have moved
  // and the old text is gone.
  QWidget* typing = j.focused();
  const QString text = valueOf(typing);
  const ScreenState before = j.screenState();
  j.click(control);
  j.restMouse();
  const ScreenState after = j.screenState();
  if (outcome == Outcome::EditsTheText) {
    // Without this, a row with no focused field would compare null with null below and pass the
    // keyboard check.
    ASSERT_TRUE(typing);
    EXPECT_EQ(j.focused(), typing) << what.toStdString() << ": the field lost the keyboard";
    // Reads the field remembered from before the click, not whichever widget has the focus now, so
    // the two texts belong to the same widget.
    EXPECT_NE(valueOf(typing), text) << what.toStdString();
    return;
  }
  if (outcome == Outcome::TakesTheKeyboard) {
    // The focus must be on the very control that was pressed, as with the "Ping" entry of the ping
    // row, which is a field to type in.
    EXPECT_EQ(j.focused(), control.object.data()) << what.toStdString();
    return;
  }
  QString why;
  // showsChange() fills in why, so a failure reports what was observed next to what was expected.
  EXPECT_TRUE(showsChange(before, after, showsFor(outcome), &why)) << what.toStdString() << ": " << why.toStdString();
}

class ToolbarControlPressed : public Journey, public ::testing::WithParamInterface<ToolbarControl> {};

// Every button of every toolbar row shows the user something: what the table says.
TEST_P(ToolbarControlPressed, ShowsWhatTheTableSays) {
  const ToolbarControl& entry = GetParam();
  const QString first = rowsOf(entry).front();
  // "every" is not a row that can be entered, so those lines are pressed on the timeline's; "task
  // typing pageBlock canvas" becomes "task".
  const std::string row = first == QString::fromUtf8(kEveryRow) ? "timeline" : first.toStdString();
  rowNamed(row).enter(*this);
  if (entry.before) entry.before(*this);
  // Looked up only after the preparation, which can rebuild the strip: openATask() turns the
  // timeline row into the task row, and "Undo" may by then carry the name of the step it undoes.
  const auto control = toolbarControl(*this, QString::fromUtf8(entry.name));
  ASSERT_TRUE(control) << "not on the " << row << " row";
  expectOutcome(*this, *control, entry.outcome);
}

// Turns a label into a name gtest accepts, using letters and digits only. A space capitalizes the
// next word, other ASCII punctuation is dropped, and an opening bracket or any non-ASCII byte ends
// the name. "Create a 30-minute block starting now" becomes CreateA30minuteBlockStartingNow, and
// "Timeline view — switch view" stops at the dash as TimelineView.
std::string testName(const char* text) {
  std::string name;
  bool upper = true;
  for (const char* c = text; *c; ++c) {
    // The casts matter: passing a negative char, such as a UTF-8 byte where char is signed, to
    // these functions is undefined behaviour.
    if (std::isalnum(static_cast<unsigned char>(*c))) {
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
      upper = false;
    } else if (*c == ' ') {
      upper = true;
    } else if (static_cast<unsigned char>(*c) >= 0x80 || *c == '(') {
      break;
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(TheTableOfControls, ToolbarControlPressed,
                         ::testing::ValuesIn(kToolbarControls), [](const auto& info) {
                           // The index keeps names unique even where two labels shorten to the
                           // same words. The sixth line of the table becomes Every_Undo_5.
                           // Inserting a line shifts the numbers of those after it, which matters
                           // to test filters that spell out a full name.
                           return testName(rowsOf(info.param).front().toUtf8().constData()) +
                                  "_" + testName(info.param.name) + "_" +
                                  std::to_string(info.index);
                         });

class ToolbarRowShown : public Journey, public ::testing::WithParamInterface<ToolbarRow> {};

// A control added to a row later, without a line in the table (and so without a check that it
// does something), fails here; so does one that a screen reader cannot name.
TEST_P(ToolbarRowShown, EveryControlOnTheRowIsInTheTable) {
  GetParam().enter(*this);
  const std::vector<ScreenControl> controls = controlsIn(QStringLiteral("Toolbar"));
  // Guards the loop below, which would pass without checking anything if the strip were empty or
  // not found.
  EXPECT_GT(controls.size(), 3u);
  for (const ScreenControl& control : controls) {
    EXPECT_FALSE(control.name.isEmpty()) << control.describe().toStdString();
    EXPECT_TRUE(isPressableRole(control.role)) << control.describe().toStdString();
    // Non-fatal, like the other checks in the loop, so one run reports every control the table
    // lacks. Only the presence of a line is tested here; its outcome is checked where the control
    // is pressed.
    EXPECT_TRUE(tableEntryFor(GetParam().name, control))
        << "not in the table of controls: " << control.describe().toStdString() << " on the "
        << GetParam().name << " row";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryToolbarRow, ToolbarRowShown, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Like ToolbarControl without the rows, since a command is run from wherever the preparation
// leaves the screen.
struct PaletteEntry {
  const char* label;
  Outcome outcome;
  Steps before = {};
};

const PaletteEntry kPaletteCommands[] = {
    {"New task…", Outcome::Opens},
    {"New note…", Outcome::StoresARow},
    {"New collection…", Outcome::StoresARow},
    {"Speak a task…", Outcome::Opens},
    {"Plan today…", Outcome::Opens},
    {"Start a focus session…", Outcome::Opens},
    {"Suggestions…", Outcome::Opens},
    {"Jump to today", Outcome::ChangesTheScreen, panAway},
    {"Zoom in", Outcome::ChangesTheScreen},
    {"Zoom out", Outcome::ChangesTheScreen},
    {"Undo", Outcome::StoresARow,
     [](Journey& j) {
       // The capture is the change to take back. Escape then clears the selection it leaves, so
       // the command starts with the inspector closed.
       openATask(j);
       j.press(QKeySequence(Qt::Key_Escape));
     }},
    {"Redo", Outcome::StoresARow,
     [](Journey& j) {
       openATask(j);
       j.press(QKeySequence(Qt::Key_Escape));
       // Takes the capture back, leaving one step for Redo to repeat.
       j.press(QKeySequence(Qt::CTRL | Qt::Key_Z));
     }},
    {"Clear selection", Outcome::ChangesTheScreen, openATask},
    {"Keyboard shortcuts", Outcome::Opens},
    {"Rewards", Outcome::Opens},
    {"Recap", Outcome::Opens},
    {"Knowledge graph", Outcome::Opens},
    {"Trash", Outcome::Opens},
    {"Saved selections", Outcome::Opens},
    {"Export everything as JSON", Outcome::AsksForAFile},
    {"Export everything as CSV", Outcome::AsksForAFile},
    {"Export everything as Markdown", Outcome::AsksForAFile},
    {"Export as calendar", Outcome::AsksForAFile},
    {"Import calendar", Outcome::AsksForAFile},
    {"Import notes from another app", Outcome::AsksForAFile},
    {"Take the tour", Outcome::ChangesTheScreen},
    {"Play a game", Outcome::ChangesTheScreen},
    {"Settings", Outcome::ChangesTheScreen},
};

class PaletteCommandRun : public Journey, public ::testing::WithParamInterface<PaletteEntry> {};

// Every command of the palette, run as a user runs it (Ctrl+K, its name, Enter), shows the user
// something: what the table says.
TEST_P(PaletteCommandRun, ShowsWhatTheTableSays) {
  const PaletteEntry& entry = GetParam();
  // Must come before the first snapshot, or the preparation's own changes would be credited to the
  // command.
  if (entry.before) entry.before(*this);
  restMouse();
  // Taken before runCommand() opens the palette, so the comparison is between the screen without
  // it and whatever stands there once the command has run.
  const ScreenState before = screenState();
  runCommand(QString::fromUtf8(entry.label));
  restMouse();
  const ScreenState after = screenState();
  QString why;
  // There is no separate branch here for the disabled, keyboard and text outcomes. A palette line
  // using one of them would be judged as a plain screen change, so keep to the four that
  // showsFor() tells apart.
  EXPECT_TRUE(showsChange(before, after, showsFor(entry.outcome), &why))
      << entry.label << " " << describe(entry.outcome).toStdString() << ": " << why.toStdString();
}

// Names carry no index here, so two labels must not shorten to the same one: "New task…" already
// takes NewTask, and gtest rejects duplicates.
INSTANTIATE_TEST_SUITE_P(TheTableOfCommands, PaletteCommandRun,
                         ::testing::ValuesIn(kPaletteCommands),
                         [](const auto& info) { return testName(info.param.label); });

// A command added to the palette later without a line in the table fails here.
TEST(PaletteCommandTable, EveryCommandOfThePaletteIsInTheTable) {
  // Labels are compared whole, including a trailing "…", so renaming a command means changing its
  // line in the table as well.
  QStringList listed;
  for (const PaletteEntry& entry : kPaletteCommands) listed << QString::fromUtf8(entry.label);
  for (const PaletteCommandEntry& command : paletteCommands()) {
    EXPECT_TRUE(listed.contains(command.label)) << command.label.toStdString();
  }
}

}  // namespace
}  // namespace nolvex::testing

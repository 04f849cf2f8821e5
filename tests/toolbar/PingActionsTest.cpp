/*
 * Checks the toolbar row that edits the selected ping: its label field, reminder switch and delete
 * button, and how it lets go of a ping that no longer exists. A test stores a marker, selects it
 * by id and builds the row, which works from that selection. Results are read back through the
 * provider that lists all markers, so an edit has to travel from the row through the store and out
 * again. Events must be drained for that round trip to finish.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QApplication>
#include <QKeyEvent>

#include "core/cells/Container.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskRepository.h"
#include "state/timeline/AllMarkers.h"
#include "state/timeline/TimelineModeCells.h"
#include "support/AppFixture.h"
#include "theme/ThemeColors.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/toolbar/PingActions.h"

namespace nolvex {
namespace {

using testing::drainEvents;

// A key typed into the field as the keyboard would.
void typeKey(QWidget* field, int key, const QString& text = {}) {
  // The line edit inserts the event's text, not its key code, so a letter needs both; Backspace is
  // known by its key and needs no text.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(field, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(field, &release);
}

class PingActionsTest : public testing::AppFixture {
 protected:
  MarkerStore& markers() { return container().read(taskRepositoryProvider)->markers(); }

  QString addPing(const QString& label, bool notify = false) {
    auto made = markers().addMarker(clock().now(), label, notify);
    EXPECT_TRUE(made);
    return made->id;
  }

  // Drains events first, so callers see the latest list. The result is empty both when the list
  // has not loaded and when the id is not in it.
  std::optional<Marker> stored(const QString& id) {
    drainEvents();
    const Markers* all = container().read(allMarkersProvider).valueOrNull();
    if (!all) return std::nullopt;
    for (const Marker& m : *all) {
      if (m.id == id) return m;
    }
    return std::nullopt;
  }

  // The selection is set before the row is built. The row has no parent, so the caller owns it.
  std::unique_ptr<PingActions> open(const QString& id) {
    container().set(selectedPingIdProvider, std::optional<QString>(id));
    auto row = std::make_unique<PingActions>(container());
    row->show();
    drainEvents();
    return row;
  }
};

TEST_F(PingActionsTest, TypingStoresEveryKeystrokeAndKeepsTheCaret) {
  const QString id = addPing("");
  auto row = open(id);
  QLineEdit* field = row->field();
  field->setFocus();
  const QStringList expected = {"P", "Pi", "Pin"};
  for (int i = 0; i < 3; ++i) {
    const QChar letter = QStringLiteral("Pin").at(i);
    typeKey(field, letter.toUpper().unicode(), letter);
    ASSERT_TRUE(stored(id));
    EXPECT_EQ(stored(id)->label, expected[i]);
  }
  EXPECT_EQ(field->text(), "Pin");
  // The caret is put after "P", so "x" gives "Pxin" with the caret at 2. Refilling the field with
  // setText() on each stored change would throw it to the end, at 4.
  field->setCursorPosition(1);
  typeKey(field, Qt::Key_X, QStringLiteral("x"));
  drainEvents();
  EXPECT_EQ(stored(id)->label, "Pxin");
  EXPECT_EQ(field->text(), "Pxin");
  EXPECT_EQ(field->cursorPosition(), 2);

  field->selectAll();
  typeKey(field, Qt::Key_Backspace);
  // An emptied label is stored as empty; "Ping" is only the placeholder and never becomes the
  // label.
  EXPECT_EQ(stored(id)->label, "");
  EXPECT_EQ(field->placeholderText(), "Ping");
}

TEST_F(PingActionsTest, LabelFieldLiesOnTheStripInTheThemesColours) {
  auto row = open(addPing("Call"));
  const TarpinColors& colors = container().read(themeColorsProvider).state();
  const QPalette& p = row->field()->palette();
  // A fully transparent base lets the strip behind the field show through.
  EXPECT_EQ(p.color(QPalette::Base).alpha(), 0);
  EXPECT_EQ(p.color(QPalette::Text), QColor::fromRgba(colors.text));
  EXPECT_EQ(p.color(QPalette::PlaceholderText), QColor::fromRgba(colors.textMuted));
}

TEST_F(PingActionsTest, ReminderSwitchFlipsAndNamesItsState) {
  const QString id = addPing("Call", false);
  auto row = open(id);
  EXPECT_EQ(row->reminderButton()->options().tooltip,
            QString::fromUtf8("Reminder off \u2014 tap to turn on"));
  row->reminderButton()->click();
  // stored() also drains events, so the button has caught up before its tooltip is read.
  EXPECT_TRUE(stored(id)->notify);
  EXPECT_EQ(row->reminderButton()->options().tooltip,
            QString::fromUtf8("Reminder on \u2014 tap to turn off"));
  EXPECT_TRUE(row->reminderButton()->options().active);
}

TEST_F(PingActionsTest, DeleteRemovesThePingAndEndsEditing) {
  const QString id = addPing("Gone");
  // The ping tool is chosen first, so that the return to the select tool below is a real change.
  container().set(timelineToolProvider, TimelineTool::ping);
  auto row = open(id);
  EXPECT_EQ(row->field()->text(), "Gone");
  row->deleteButton()->click();
  EXPECT_FALSE(stored(id));
  EXPECT_FALSE(container().read(selectedPingIdProvider));
  EXPECT_EQ(container().read(timelineToolProvider), TimelineTool::select);
}

TEST_F(PingActionsTest, PingDeletedElsewhereDeselectsItself) {
  const QString id = addPing("Elsewhere");
  auto row = open(id);
  EXPECT_EQ(container().read(selectedPingIdProvider), std::optional<QString>(id));
  // The marker is removed through the store, not the row's button, so the row can learn of it only
  // from the changed list.
  ASSERT_TRUE(markers().deleteMarker(id));
  // The first round can deliver the shorter list, the second the deselection that follows from it.
  drainEvents();
  drainEvents();
  EXPECT_FALSE(container().read(selectedPingIdProvider));
}

TEST_F(PingActionsTest, UnknownPingStaysSelectedWhileTheMarkersAreLoading) {
  std::optional<Emitter<Markers>> markersOut;
  // The factory keeps the emitter and sends nothing, which holds the provider in its loading state
  // until the test emits. It is set before the row is built, so the row meets that state.
  container().overrideFactory(allMarkersProvider,
                              [&markersOut](Ref&, Emitter<Markers> out) { markersOut = out; });
  container().set(selectedPingIdProvider, std::optional<QString>("not-loaded"));
  PingActions row(container());
  drainEvents();
  ASSERT_TRUE(container().read(allMarkersProvider).isLoading());
  EXPECT_EQ(container().read(selectedPingIdProvider), std::optional<QString>("not-loaded"));

  ASSERT_TRUE(markersOut);
  // An empty list is a real answer: the id is now known to be missing, where before it was merely
  // not yet found.
  markersOut->value(Markers{});
  // Cleared after the turn that delivered the list, not within it.
  EXPECT_EQ(container().read(selectedPingIdProvider), std::optional<QString>("not-loaded"));
  drainEvents();
  EXPECT_FALSE(container().read(selectedPingIdProvider));
}

}  // namespace
}  // namespace nolvex

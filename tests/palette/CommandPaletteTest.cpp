/*
 * Checks the command palette from typing to result. Text goes in through queryChanged, which ranks
 * the commands and asks the search gateway for tasks and other hits; runHighlighted then acts on
 * the highlighted row. Most tests look at the overlay to see whether the palette closed, and at a
 * provider or a newly opened sheet to see what the command did. Some commands act at once, while
 * others open their target after the palette has closed, so those tests drain the events first.
 * Tests that need fixed search results replace the gateway before they open the palette.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "PaletteFixture.h"
#include "data/DatabaseProvider.h"
#include "models/links/SearchHit.h"
#include "state/palette/PaletteSearch.h"
#include "state/repository/NoteCells.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/Selection.h"
#include "state/shell/TourCells.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/palette/CommandPalette.h"
#include "widgets/palette/PaletteField.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/palette/PaletteListBody.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/palette/PaletteShell.h"
#include "widgets/palette/QuickCapture.h"
#include "widgets/palette/ShortcutSheet.h"
#include "widgets/palette/VoiceCapture.h"
#include "widgets/share/RecapSheet.h"

namespace nolvex {
namespace {

// Searches that answer only when the test says so, in any order.
struct HeldSearches {
  // One task search that has been asked for but not yet answered, with the callback that will
  // deliver its result.
  struct Pending {
    QString query;
    PaletteSearch::TasksAnswer answer;
  };
  std::vector<Pending> pending;

  // The task search is held back, while the other hits are answered at once. The functions capture
  // this object, so it must live as long as the palette can search.
  PaletteSearch gateway() {
    return PaletteSearch{
        [this](const QString& query, const QSet<QString>&, PaletteSearch::TasksAnswer answer) {
          pending.push_back({query, std::move(answer)});
        },
        [](const QString& query, const PaletteSearch::HitsAnswer& answer) {
          // The hit of kind task is there to be left out: tasks arrive through the other callback,
          // and the expected lists below contain no "dropped".
          answer(Result<std::vector<SearchHit>>::success(
              {SearchHit{SearchHitKind::task, "dropped", {}, {}, {}},
               SearchHit{SearchHitKind::pin, "Pin of " + query.trimmed(), {}, {}, {}}}));
        }};
  }
  // Answers each held search with exactly this query text. Entries stay in the list afterwards, so
  // a second call with the same text would answer them again. The callback must not start a new
  // search, since adding to the vector could invalidate this loop.
  void answer(const QString& query, const TaskBlocks& tasks) {
    for (Pending& p : pending) {
      if (p.query == query) p.answer(Result<TaskBlocks>::success(tasks));
    }
  }
};

class CommandPaletteTest : public testing::PaletteFixture {
 protected:
  CommandPalette* open() {
    showCommandPalette(container(), &window());
    return sheet<CommandPalette>();
  }
  // Takes the labels from the command table itself, so the order checks follow the table when
  // commands are added or moved.
  static QStringList commandLabels() {
    QStringList labels;
    for (const auto& entry : paletteCommands()) labels.append(entry.label);
    return labels;
  }
};

TEST_F(CommandPaletteTest, OpensWithTheCommandsInTableOrderAndNewTaskHighlighted) {
  CommandPalette* palette = open();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->visibleLabels(), commandLabels());
  EXPECT_EQ(palette->visibleLabels().size(), 28);
  EXPECT_EQ(palette->visibleLabels().front(), "New task…");
  EXPECT_EQ(palette->highlight(), 0);
  EXPECT_EQ(palette->footer()->text(), "↑↓ to move · Enter to run · Esc to close");
  EXPECT_EQ(palette->field()->edit()->placeholderText(), "Search tasks, or run a command…");

  const QRect card = overlay()->shell()->geometry();
  // The size is checked as an upper limit, because the card may be smaller than 560 by 460.
  EXPECT_LE(card.width(), 560);
  EXPECT_LE(card.height(), 460);
  EXPECT_EQ(card.center().x(), window().rect().center().x());
  // Vertical alignment -0.62: the top sits at 19% of the free height.
  EXPECT_EQ(card.top(), static_cast<int>((800 - card.height()) * 0.38 / 2));
}

TEST_F(CommandPaletteTest, RanksCommandsAndShowsNothingMatches) {
  CommandPalette* palette = open();
  palette->queryChanged("zo");
  EXPECT_EQ(palette->visibleLabels(), QStringList({"Zoom in", "Zoom out"}));

  // The blanks around the query are dropped both for matching and in the message shown.
  palette->queryChanged("  qqq ");
  EXPECT_TRUE(palette->visibleLabels().isEmpty());
  EXPECT_TRUE(palette->body()->showsEmptyText());
  EXPECT_EQ(palette->body()->emptyText(), "Nothing matches \"qqq\"");
  EXPECT_EQ(palette->footer()->text(), "↑↓ to move · Enter to run · Esc to close");
  // With no rows there is nothing to run, and the palette has to stay open instead of closing
  // without a result.
  palette->runHighlighted();
  EXPECT_NE(overlay(), nullptr);

  palette->queryChanged("");
  EXPECT_EQ(palette->visibleLabels(), commandLabels());
}

TEST_F(CommandPaletteTest, AnOlderSearchFinishingLastIsDropped) {
  HeldSearches held;
  // Replaced before the palette opens, so that its searches go to the held gateway from the first
  // query on.
  container().overrideWith(paletteSearchProvider, held.gateway());
  const TaskBlock meeting = createTask("Team meeting", testing::defaultTestNow().addSecs(3600));
  const TaskBlock memo = createTask("Memo", testing::defaultTestNow().addSecs(3 * 3600));
  CommandPalette* palette = open();

  palette->queryChanged("mee");
  palette->queryChanged("meeting");
  // The answers arrive in the reverse order of the questions. The late one for "mee" would bring
  // in "Memo" if the palette did not match answers to its current query.
  held.answer("meeting", {meeting});
  held.answer("mee", {memo, meeting});
  EXPECT_EQ(palette->visibleLabels(), QStringList({"Team meeting", "Pin of meeting"}));

  // Clearing the field empties the hits at once, even with a search still out.
  palette->queryChanged("mem");
  palette->queryChanged("");
  held.answer("mem", {memo});
  EXPECT_EQ(palette->visibleLabels(), commandLabels());
}

TEST_F(CommandPaletteTest, TaskHitsRevealTheTask) {
  // The blank title lets one task check the substitute label as well. The start is two hours after
  // the test's 10:15, which gives the 12:15 in the hint.
  const TaskBlock task = createTask("  ", testing::defaultTestNow().addSecs(7200));
  container().overrideWith(paletteSearchProvider,
                           PaletteSearch{[task](const QString&, const QSet<QString>&,
                                                const PaletteSearch::TasksAnswer& answer) {
                                           answer(Result<TaskBlocks>::success({task}));
                                         },
                                         [](const QString&, const PaletteSearch::HitsAnswer& a) {
                                           a(Result<std::vector<SearchHit>>::success({}));
                                         }});
  CommandPalette* palette = open();
  // No command matches this text, so the single row must come from the search.
  palette->queryChanged("qqq");
  ASSERT_EQ(palette->visibleLabels(), QStringList({"Untitled block"}));
  EXPECT_EQ(palette->body()->list()->rows()[0].hint, "Jun 10 · 12:15–13:15 · Upcoming");
  palette->runHighlighted();
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{task.id});
}

TEST_F(CommandPaletteTest, ADailyNoteHitShowsThatDaysNote) {
  // The hit carries this day, and running it must put the same value into the provider.
  const QDateTime day(QDate(2025, 6, 3), QTime(0, 0));
  container().overrideWith(
      paletteSearchProvider,
      PaletteSearch{[](const QString&, const QSet<QString>&,
                       const PaletteSearch::TasksAnswer& answer) {
                      answer(Result<TaskBlocks>::success({}));
                    },
                    [day](const QString&, const PaletteSearch::HitsAnswer& a) {
                      a(Result<std::vector<SearchHit>>::success(
                          {SearchHit{SearchHitKind::dailyNote, "Jun 3", {}, {}, day}}));
                    }});
  CommandPalette* palette = open();
  palette->queryChanged("jun");
  ASSERT_EQ(palette->visibleLabels(), QStringList({"Jun 3"}));
  palette->runHighlighted();
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(container().read(dailyNoteDayProvider), day);
}

TEST_F(CommandPaletteTest, ArrowsClampWithoutWrapping) {
  CommandPalette* palette = open();
  emit palette->field()->up();
  EXPECT_EQ(palette->highlight(), 0);
  // Forty steps are more than the 28 rows, so the highlight has to stop at the last index, 27, and
  // not start again at 0.
  for (int i = 0; i < 40; ++i) emit palette->field()->down();
  EXPECT_EQ(palette->highlight(), 27);
  // A new query changes the rows, so the highlight returns to the first one instead of keeping an
  // index that may no longer exist.
  palette->queryChanged("z");
  EXPECT_EQ(palette->highlight(), 0);
}

TEST_F(CommandPaletteTest, EscapeAndBackdropClose) {
  open();
  // sendEvent delivers the event directly and does not take ownership, so it can live on the stack
  // and the result can be checked on the next line.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(sheet<CommandPalette>()->field()->edit(), &escape);
  EXPECT_EQ(overlay(), nullptr);

  open();
  // The point lies below the card. Its top is at 19% of the free height, so even a card 460 high
  // ends near 525, well above 790.
  QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 790), QPointF(5, 790), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(overlay(), &click);
  EXPECT_EQ(overlay(), nullptr);
}

TEST_F(CommandPaletteTest, CommandsThatLeadElsewhereCloseThenOpenAfterTheFrame) {
  CommandPalette* palette = open();
  palette->queryChanged("New task");
  palette->runHighlighted();
  // The palette is gone as soon as the command runs, before any event is handled. The new sheet
  // appears with the next events, so the two never share the overlay.
  EXPECT_EQ(overlay(), nullptr);
  testing::drainEvents();
  EXPECT_NE(sheet<QuickCapture>(), nullptr);
  // Closes the sheet so that the next palette starts with a free overlay.
  overlay()->dismiss();

  open()->queryChanged("keyboard");
  sheet<CommandPalette>()->runHighlighted();
  testing::drainEvents();
  EXPECT_NE(sheet<ShortcutSheet>(), nullptr);
  overlay()->dismiss();

  // Without a microphone the capture sheet says so instead of recording.
  open()->queryChanged("Speak a task");
  sheet<CommandPalette>()->runHighlighted();
  testing::drainEvents();
  auto* capture = sheet<VoiceCapture>();
  ASSERT_NE(capture, nullptr);
  EXPECT_EQ(capture->statusText(), "Could not start recording — no microphone found");
  overlay()->dismiss();
}

TEST_F(CommandPaletteTest, PlayAGameClosesThePaletteAndOpensTheGameHub) {
  open()->queryChanged("Play a game");
  sheet<CommandPalette>()->runHighlighted();
  testing::drainEvents();
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_TRUE(container().read(gameHubOpenProvider));
}

TEST_F(CommandPaletteTest, RecapClosesThePaletteAndOpensTheRecapSheet) {
  open()->queryChanged("Recap");
  sheet<CommandPalette>()->runHighlighted();
  testing::drainEvents();
  EXPECT_EQ(sheet<CommandPalette>(), nullptr);
  // The recap is searched for in the whole window, since it sits in a dialog layer and not in the
  // palette's overlay.
  auto* recap = window().findChild<RecapSheet*>();
  ASSERT_NE(recap, nullptr);
  EXPECT_EQ(recap->period(), RecapPeriod::week);
  if (auto* layer = window().findChild<DialogLayer*>()) layer->dismiss();
  testing::drainEvents();
}

TEST_F(CommandPaletteTest, TakeTheTourAndSettingsCloseThePaletteAndDoTheirThing) {
  // The tour is requested by raising a counter, so the test compares with the value before and
  // does not assume that it starts at zero.
  const int before = container().read(proTourRequestProvider);
  open()->queryChanged("Take the tour");
  sheet<CommandPalette>()->runHighlighted();
  testing::drainEvents();
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(container().read(proTourRequestProvider), before + 1);

  open()->queryChanged("Settings");
  sheet<CommandPalette>()->runHighlighted();
  testing::drainEvents();
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_TRUE(container().read(settingsOpenProvider));
}

TEST_F(CommandPaletteTest, TrashAndSavedSelectionsOpenTheirDialogs) {
  const std::pair<const char*, const char*> cases[] = {
      {"Trash", "TrashDialog"},
      {"Saved selections", "SavedSelectionsDialog"},
  };
  for (const auto& [label, dialog] : cases) {
    open()->queryChanged(label);
    sheet<CommandPalette>()->runHighlighted();
    testing::drainEvents();
    DialogLayer* layer = nullptr;
    for (auto* open : window().findChildren<DialogLayer*>()) {
      // Layers dismissed in an earlier round can still be children of the window while they close,
      // so they are skipped. The loop variable hides the fixture's open() inside this loop.
      if (!open->isClosing()) layer = open;
    }
    ASSERT_NE(layer, nullptr) << label;
    EXPECT_EQ(layer->content()->objectName(), dialog);
    layer->dismiss();
  }
}

TEST_F(CommandPaletteTest, NewNoteSelectsTheNewTaskAndUndoWithNothingJustCloses) {
  open()->queryChanged("new note");
  sheet<CommandPalette>()->runHighlighted();
  // No events are drained here: the note is stored, selected and the palette closed within the
  // call.
  EXPECT_EQ(overlay(), nullptr);
  const TaskBlocks all = repo().tasks().getAllBlocks().value();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_TRUE(all[0].unscheduled);
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{all[0].id});

  // The first undo takes back the new note and the second finds nothing left. The palette's own
  // undo then runs on an empty history and must still close.
  container().read(undoManagerProvider).undo();
  container().read(undoManagerProvider).undo();
  open()->queryChanged("undo");
  sheet<CommandPalette>()->runHighlighted();
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_TRUE(repo().tasks().getAllBlocks().value().empty());
}

TEST_F(CommandPaletteTest, AFailedNoteSaysSoAndKeepsThePaletteOpen) {
  // Without the table the insert fails, which is the simplest way to reach the error path. The
  // palette must then keep its overlay and show the reason in the footer.
  container().read(databaseProvider)->execute("DROP TABLE task_blocks").value();
  CommandPalette* palette = open();
  palette->queryChanged("new note");
  palette->runHighlighted();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_TRUE(palette->footer()->showsProblem());
  EXPECT_EQ(palette->footer()->text(), "The note could not be saved.");
}

}  // namespace
}  // namespace nolvex

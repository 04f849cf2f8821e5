/*
 * Covers sealing from the emoji pad up to the home screen. The pad collects keys into a code and
 * submits it, the sealed view reports a wrong code or a wait, and a match adds the task to a set
 * of unsealed ids in the container, which the panels on that container follow. Checking a code
 * does not finish within the click, so the tests use confirmAndWait, and the wait between tries
 * runs on the fixture's clock. Panels are first asserted to be sealed, since sealedView is null
 * otherwise.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/cells/Container.h"
#include "data/DatabaseProvider.h"
#include "platform/PlatformCells.h"
#include "screens/HomeScreen.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/settings/SettingsBindings.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/SealedTasks.h"
#include "state/shell/Selection.h"
#include "support/AppFixture.h"
#include "support/FakeHttpClient.h"
#include "support/SealWaits.h"
#include "utils/SealCode.h"
#include "widgets/common/EmojiCodePad.h"
#include "widgets/home/PaneOutline.h"
#include "widgets/home/PlaceholderPane.h"
#include "widgets/inspector/InspectorPanel.h"
#include "widgets/inspector/SealedTaskView.h"

namespace nolvex {
namespace {

// 🍕 🎸 🌙 are the first three keys.
const QString kRightCode = EmojiCodePad::keys()[0] + EmojiCodePad::keys()[1] + EmojiCodePad::keys()[2];

// Clears what is left from an earlier entry first, because the pad keeps its sequence after a
// submit. The clicks then go through the real key buttons.
void enter(EmojiCodePad& pad, std::initializer_list<int> keys) {
  while (!pad.sequence().isEmpty()) pad.removeLast();
  for (int key : keys) QTest::mouseClick(pad.keyButton(key), Qt::LeftButton);
}

class SealedViewTest : public testing::AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }

  // A completed task sealed with the code of keys 1-3, sealed at once.
  TaskBlock sealedTask() {
    // The task lies in the past, from two hours to one hour ago on the fixture's clock.
    auto created =
        repo().tasks().createBlock(clock().now().addSecs(-7200), clock().now().addSecs(-3600),
                                   {.title = QStringLiteral("Secret")});
    EXPECT_TRUE(created);
    EXPECT_TRUE(testing::sealAndWait(repo().fields(), created->id, kRightCode, 0));
    // Completing can fail or yield no task, so the result is wrapped twice and needs two
    // dereferences below.
    auto done = repo().completion().complete(created->id);
    EXPECT_TRUE(done && done->has_value());
    return **done;
  }
};

TEST_F(SealedViewTest, ThePadHasItsKeysInOrderAndNeedsThreeEmoji) {
  const QList<char32_t> expected = {0x1F355, 0x1F3B8, 0x1F319, 0x1F525, 0x1F427, 0x1F3AF,
                                    0x1F335, 0x1F984, 0x26A1,  0x1F369, 0x1F388, 0x1F422,
                                    0x1F30A, 0x1F3B2, 0x1F340, 0x1F6F8, 0x1FA90, 0x1F383,
                                    0x1F41D, 0x1F344, 0x1F381, 0x1F42C, 0x1F308, 0x1F951};
  for (int i = 0; i < EmojiCodePad::kKeyCount; ++i) {
    // Counted in code points, because an emoji above U+FFFF takes two QChars. A size of 1 also
    // shows that no variation selector follows, which would make the same picture a different
    // code.
    const QList<uint> points = EmojiCodePad::keys()[i].toUcs4();
    ASSERT_EQ(points.size(), 1) << i;
    EXPECT_EQ(points[0], expected[i]) << i;
  }
  EXPECT_EQ(EmojiCodePad::keys()[8], QString(QChar(0x26A1)));

  QStringList submitted;
  EmojiCodePad pad(container(), QStringLiteral("Unseal"),
                   [&](const QString& code) { submitted.append(code); });
  EXPECT_FALSE(pad.hintLabel()->isHidden());
  EXPECT_TRUE(pad.backspaceButton()->isHidden());
  // The same key may be used twice; the button counts taps, not different emoji.
  enter(pad, {4, 4});
  EXPECT_FALSE(pad.confirmButton()->isEnabled());
  QTest::mouseClick(pad.keyButton(4), Qt::LeftButton);
  EXPECT_TRUE(pad.confirmButton()->isEnabled());
  QTest::mouseClick(pad.confirmButton(), Qt::LeftButton);
  ASSERT_EQ(submitted.size(), 1);
  EXPECT_EQ(submitted[0], EmojiCodePad::keys()[4].repeated(3));
  // The sequence stays after a submit.
  EXPECT_EQ(pad.sequence().size(), 3);
  // One key is enough to bring up the backspace button, and removing it brings back the hint.
  enter(pad, {8});
  EXPECT_FALSE(pad.backspaceButton()->isHidden());
  QTest::mouseClick(pad.backspaceButton(), Qt::LeftButton);
  EXPECT_TRUE(pad.sequence().isEmpty());
  EXPECT_FALSE(pad.hintLabel()->isHidden());
  EXPECT_TRUE(pad.backspaceButton()->isHidden());
}

TEST_F(SealedViewTest, ThePadSubmitsOnlyFromThreeEmojiAndKeepsALongSequence) {
  int submits = 0;
  EmojiCodePad pad(container(), QStringLiteral("Set code"), [&](const QString&) { ++submits; });
  for (int count = 0; count <= 3; ++count) {
    EXPECT_EQ(pad.confirmButton()->isEnabled(), count >= 3) << count << " emoji";
    // Calls submit directly, past the disabled button, so the pad itself has to refuse a code that
    // is too short.
    pad.submit();
    EXPECT_EQ(submits, count >= 3 ? 1 : 0) << count << " emoji";
    // One key is tapped at the end of each round, so count equals the sequence length while the
    // checks run.
    pad.tapKey(8);
  }
  // No upper length, and the high-voltage key adds its one code point each time.
  for (int i = 0; i < 20; ++i) pad.tapKey(8);
  // Four taps from the loop above and twenty more make 24.
  EXPECT_EQ(pad.code(), QString(QChar(0x26A1)).repeated(24));
  EXPECT_TRUE(pad.confirmButton()->isEnabled());
  // A sequence wider than the pad wraps onto more lines.
  const QLabel* shown = pad.sequenceLabel();
  // At a width of 120 the text must need more than two lines' height, so it breaks inside a run
  // that has no spaces.
  EXPECT_GT(shown->heightForWidth(120), 2 * shown->fontMetrics().height()) << "wraps between emoji";
}

TEST_F(SealedViewTest, AWrongCodeIsSaidAndRepeatedTriesMustWait) {
  const TaskBlock row = sealedTask();
  InspectorPanel panel(container(), row.id);
  ASSERT_EQ(panel.face(), InspectorFace::sealed);
  SealedTaskView* sealed = panel.sealedView();
  ASSERT_TRUE(sealed);
  EXPECT_TRUE(sealed->errorText().isEmpty());

  // The first three tries are answered as wrong codes; the wait applies from the next one on.
  for (int attempt = 0; attempt < 3; ++attempt) {
    enter(*sealed->pad(), {5, 6, 7});
    testing::confirmAndWait(*sealed->pad());
    EXPECT_EQ(sealed->errorText(), QStringLiteral("That's not the code"));
    // A wrong code stays in the pad, so the user can correct it with backspace.
    EXPECT_EQ(sealed->pad()->sequence().size(), 3);
  }
  // Within the wait even the right code is refused, and the view says why.
  enter(*sealed->pad(), {0, 1, 2});
  testing::confirmAndWait(*sealed->pad());
  EXPECT_EQ(sealed->errorText(), QStringLiteral("Too many tries — wait a moment"));
  EXPECT_EQ(panel.face(), InspectorFace::sealed);

  // The fixture's clock is moved instead of sleeping. The right code is still in the pad, so
  // confirming again is enough.
  clock().advanceSeconds(2);
  testing::confirmAndWait(*sealed->pad());
  EXPECT_NE(panel.face(), InspectorFace::sealed);
  EXPECT_TRUE(container().read(unsealedForSessionProvider).contains(row.id));
}

TEST_F(SealedViewTest, AMatchOpensBothPanesAndARestartSealsAgain) {
  const TaskBlock row = sealedTask();
  InspectorPanel top(container(), row.id);
  InspectorPanel bottom(container(), row.id);
  ASSERT_EQ(top.face(), InspectorFace::sealed);
  ASSERT_EQ(bottom.face(), InspectorFace::sealed);
  // The code is entered only in the top panel; the bottom one has to follow through the shared
  // container.
  enter(*top.sealedView()->pad(), {0, 1, 2});
  testing::confirmAndWait(*top.sealedView()->pad());
  EXPECT_EQ(top.face(), InspectorFace::reading);
  EXPECT_EQ(bottom.face(), InspectorFace::reading);
  EXPECT_FALSE(bottom.sealedView());

  // A new container over the same folder, as after a restart.
  auto restarted = std::make_unique<Container>();
  // The set of unsealed tasks lives in the container and is not carried over, so the new one
  // starts with the task sealed. Clock, folders and HTTP client are replaced before the first
  // panel is built on it.
  bindStoredSettings(*restarted);
  restarted->overrideWith(clockProvider, std::shared_ptr<const Clock>(
                                             std::make_shared<FixedClock>(clock().now())));
  restarted->overrideWith(appFoldersProvider,
                          std::shared_ptr<const AppFolders>(
                              std::make_shared<RootedAppFolders>(root())));
  restarted->overrideWith(httpClientProvider,
                          std::shared_ptr<HttpClient>(std::make_shared<testing::FakeHttpClient>()));
  {
    InspectorPanel again(*restarted, row.id);
    // The panel shows its empty face until the task has been loaded, so events are run until that
    // changes, for at most 20 rounds.
    for (int i = 0; i < 20 && again.face() == InspectorFace::empty; ++i) testing::drainEvents();
    EXPECT_EQ(again.face(), InspectorFace::sealed);
  }
  // The panel's scope has ended by now, so nothing on screen still uses the container when it
  // goes.
  restarted.reset();
  testing::drainEvents();
}

TEST_F(SealedViewTest, AnOldFormHashStillOpens) {
  TaskBlock row = sealedTask();
  // Pins the exact output of the hash function: tasks stored with this form open only as long as
  // the same code gives the same text.
  EXPECT_EQ(hashSealCode(kRightCode), QStringLiteral("du40wv"));
  row.sealCodeHash = QStringLiteral("du40wv");
  // The hash is written straight to the database, because sealing through the repository would
  // choose the form itself.
  ASSERT_TRUE(container().read(databaseProvider)->upsertBlock(row.toCompanion()));
  testing::drainEvents();
  InspectorPanel panel(container(), row.id);
  ASSERT_EQ(panel.face(), InspectorFace::sealed);
  enter(*panel.sealedView()->pad(), {0, 1, 2});
  testing::confirmAndWait(*panel.sealedView()->pad());
  EXPECT_NE(panel.face(), InspectorFace::sealed);
}

TEST_F(SealedViewTest, TheHomeScreenShowsThePanelInBothPanes) {
  auto created = repo().tasks().createBlock(
      clock().now().addSecs(3600), clock().now().addSecs(7200), {.title = QStringLiteral("Shown")});
  ASSERT_TRUE(created);
  HomeScreen screen(container());
  screen.resize(1360, 860);
  screen.show();
  testing::drainEvents();
  // The task is both selected and assigned to the bottom pane, so the two panes compete for it.
  container().read(selectionProvider).selectOnly(created->id);
  container().set(bottomInspectorTaskProvider, std::optional<QString>(created->id));
  InspectorPanel* top = nullptr;
  InspectorPanel* bottom = nullptr;
  // The loop stops early if both panels appear, but only the bottom one is required at this point.
  for (int i = 0; i < 20 && !(top && bottom); ++i) {
    testing::drainEvents();
    top = screen.topPane()->findChild<InspectorPanel*>();
    bottom = screen.bottomPane()->findChild<InspectorPanel*>();
  }
  // The bottom-inspector task takes the top pane's surface; the bottom pane shows its panel.
  ASSERT_TRUE(bottom);
  EXPECT_EQ(bottom->taskId(), created->id);
  EXPECT_EQ(bottom->face(), InspectorFace::editing);
  // A real panel has to stand where the inspector is shown, so no placeholder may carry its name.
  for (auto* placeholder : screen.findChildren<PlaceholderPane*>()) {
    EXPECT_NE(placeholder->viewName(), QStringLiteral("Task inspector"));
  }
  // Clearing the bottom task leaves the selection in place, which brings the panel to the top
  // pane.
  container().set(bottomInspectorTaskProvider, std::optional<QString>());
  for (int i = 0; i < 20 && !top; ++i) {
    testing::drainEvents();
    top = screen.topPane()->findChild<InspectorPanel*>();
  }
  ASSERT_TRUE(top);
  EXPECT_EQ(top->taskId(), created->id);
}

}  // namespace
}  // namespace nolvex

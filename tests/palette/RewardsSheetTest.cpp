/*
 * Checks the rewards sheet against the single stats row that holds both the point balance and the
 * encoded reward list. A test seeds that row, opens the sheet, acts through its buttons or
 * methods, and then compares three places: the widgets, the stored row and the window's snack bar.
 * Changes reach the sheet through the event loop, so events are drained between an action and its
 * checks. Success in redeeming speaks through the snack bar, while failures speak through the
 * sheet's footer and standard error.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollArea>

#include "PaletteFixture.h"
#include "data/AppDatabase.h"
#include "data/AppStatsQueries.h"
#include "data/DatabaseProvider.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/palette/CommandPalette.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/palette/PaletteShell.h"
#include "widgets/palette/RewardRow.h"
#include "widgets/palette/RewardsSheet.h"

namespace nolvex {
namespace {

using testing::drainEvents;

class RewardsSheetTest : public testing::PaletteFixture {
 protected:
  // Replaces balance and rewards together in the "singleton" row. Draining afterwards lets a sheet
  // that is already open take in the new values, which is how a test changes the balance behind
  // the sheet's back.
  void seed(qint64 balance, const QList<Reward>& rewards) {
    AppStatsCompanion row = AppStatsCompanion::insert("singleton");
    row.rewardPoints = balance;
    row.rewardsJson = Reward::encode(rewards);
    ASSERT_TRUE(container().read(databaseProvider)->upsertAppStats(row));
    drainEvents();
  }
  RewardsSheet* open() {
    showRewards(container(), &window());
    drainEvents();
    return sheet<RewardsSheet>();
  }
  // A failed read and a missing row both answer an empty list, so an empty result alone does not
  // tell them apart.
  QList<Reward> stored() {
    const auto stats = container().read(databaseProvider)->getAppStats();
    return stats && *stats ? Reward::decode((*stats)->rewardsJson) : QList<Reward>();
  }
  qint64 storedBalance() {
    const auto stats = container().read(databaseProvider)->getAppStats();
    return stats && *stats ? (*stats)->rewardPoints : 0;
  }
  QString snack() { return windowSnackBar(container(), &window()).message(); }
  // Makes every write of the app-wide row fail.
  void refuseWrites() {
    // An upsert can reach the table as an insert or as an update, so both are refused.
    // QString::arg fills both places of %1, giving for instance "refuse_INSERT" BEFORE INSERT.
    // Reads keep working, which lets a test confirm afterwards that nothing changed.
    for (const char* when : {"INSERT", "UPDATE"}) {
      ASSERT_TRUE(container().read(databaseProvider)->execute(
          QStringLiteral("CREATE TRIGGER \"refuse_%1\" BEFORE %1 ON \"app_stats\" "
                         "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
              .arg(QString::fromLatin1(when))));
    }
  }
};

TEST_F(RewardsSheetTest, RedeemIsOfferedOnlyWhenTheBalanceCoversTheCost) {
  // The two prices sit on either side of the limit: 40 points exactly cover the 40 of Coffee and
  // fall one short of the 41 of Film.
  seed(40, {{"a", "Coffee", 40}, {"b", "Film", 41}});
  RewardsSheet* rewards = open();
  ASSERT_TRUE(rewards);
  EXPECT_EQ(rewards->balanceText(), "40");
  const QList<RewardRow*> rows = rewards->rows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0]->reward().name, "Coffee");
  EXPECT_EQ(rows[0]->costText(), "40");
  EXPECT_TRUE(rows[0]->isAffordable());
  EXPECT_TRUE(rows[0]->redeemButton()->isEnabled());
  EXPECT_FALSE(rows[1]->isAffordable());
  EXPECT_FALSE(rows[1]->redeemButton()->isEnabled());

  // QAbstractButton::click() does nothing on a disabled button, so neither the balance nor the
  // snack bar may move.
  rows[1]->redeemButton()->click();
  drainEvents();
  EXPECT_EQ(storedBalance(), 40);
  EXPECT_EQ(snack(), "");

  rows[0]->redeemButton()->click();
  drainEvents();
  EXPECT_EQ(storedBalance(), 0);
  EXPECT_EQ(snack(), "Enjoy — Coffee");
  EXPECT_EQ(sheet<RewardsSheet>(), rewards);
  EXPECT_EQ(rewards->balanceText(), "0");
  // The rows are asked for again after the redeem, so the check does not depend on whether the
  // earlier widgets survived the update. With 40 - 40 = 0 points left, Coffee is now out of reach
  // too.
  ASSERT_EQ(rewards->rows().size(), 2);
  EXPECT_FALSE(rewards->rows()[0]->redeemButton()->isEnabled());
}

TEST_F(RewardsSheetTest, ARedeemThatTheBalanceNoLongerCoversSaysNothing) {
  seed(40, {{"a", "Coffee", 40}});
  RewardsSheet* rewards = open();
  ASSERT_TRUE(rewards);
  // The balance drops from 40 to 10 while the sheet is open. Calling redeem() directly then gets
  // past the disabled button and stands for a click that was already under way; too few points
  // counts as a quiet refusal, not as a failure for the footer.
  seed(10, {{"a", "Coffee", 40}});
  rewards->redeem(Reward{"a", "Coffee", 40});
  drainEvents();
  EXPECT_EQ(storedBalance(), 10);
  EXPECT_EQ(snack(), "");
  EXPECT_FALSE(rewards->footer()->showsProblem());
}

TEST_F(RewardsSheetTest, TheEmptyTextGivesWayToAnEmptyListWhenTheFormOpens) {
  // Nothing is seeded here, so the sheet has to cope with a stats row that was never written: the
  // balance reads 0 and the empty text shows.
  RewardsSheet* rewards = open();
  ASSERT_TRUE(rewards);
  EXPECT_EQ(rewards->balanceText(), "0");
  EXPECT_TRUE(rewards->showsEmptyText());
  EXPECT_FALSE(rewards->showsList());
  EXPECT_EQ(rewards->emptyText(),
            "Nothing to redeem yet. Add something worth earning — a coffee, an episode, an hour "
            "off — and give it a price.");
  // isVisibleTo() asks whether the link is hidden within the sheet, which gives the same answer
  // whether or not the window itself is on screen.
  EXPECT_TRUE(rewards->addLink()->isVisibleTo(rewards));
  EXPECT_EQ(rewards->footer()->text(),
            "Earned by finishing tasks — more for higher priority, none for missing one");

  rewards->addLink()->click();
  drainEvents();
  EXPECT_TRUE(rewards->isAdding());
  EXPECT_FALSE(rewards->showsEmptyText());
  EXPECT_TRUE(rewards->showsList());
  // Opening the form swaps the empty text for the list even though the list still has no rows, so
  // the two views are told apart by the form's state and not by the number of rewards.
  EXPECT_TRUE(rewards->rows().isEmpty());
  EXPECT_FALSE(rewards->addLink()->isVisibleTo(rewards));
  EXPECT_EQ(rewards->window()->focusWidget(), rewards->nameField());
  EXPECT_EQ(rewards->nameField()->placeholderText(), "What do you get?");
  EXPECT_EQ(rewards->costField()->placeholderText(), "Cost");
  EXPECT_EQ(rewards->costField()->text(), "20");
  // The name field takes three parts of the width to one for the cost; the tolerance absorbs
  // whole-pixel rounding.
  EXPECT_NEAR(double(rewards->nameField()->width()) / rewards->costField()->width(), 3.0, 0.15);
  // The card follows the sheet's new height.
  EXPECT_EQ(overlay()->shell()->height(), std::min(460, overlay()->shell()->sizeHint().height()));
}

TEST_F(RewardsSheetTest, AnUnsoundFormAddsNothingAndResetsWhileASoundOneAdds) {
  // One entry for each way to be unsound: a cost that is no number, zero, negative or fractional,
  // and a name of blanks only.
  const struct {
    const char* name;
    const char* cost;
  } unsound[] = {{"Tea", "abc"}, {"Tea", "0"}, {"Tea", "-5"}, {"   ", "30"}, {"Tea", "2.5"}};
  RewardsSheet* rewards = open();
  ASSERT_TRUE(rewards);
  for (const auto& entry : unsound) {
    // An unsound submit closes the form as well, so each round has to open it again.
    rewards->startAdding();
    rewards->nameField()->setText(entry.name);
    rewards->costField()->setText(entry.cost);
    rewards->submitButton()->click();
    drainEvents();
    EXPECT_TRUE(stored().isEmpty()) << entry.name << " " << entry.cost;
    EXPECT_FALSE(rewards->isAdding());
    EXPECT_EQ(rewards->nameField()->text(), "");
    // The reset brings the cost back to its preset of 20, not to an empty field.
    EXPECT_EQ(rewards->costField()->text(), "20");
    EXPECT_TRUE(rewards->showsEmptyText());
  }

  // Enter in either field submits.
  for (QLineEdit* (RewardsSheet::*field)() const :
       {&RewardsSheet::nameField, &RewardsSheet::costField}) {
    rewards->startAdding();
    // Blanks around both values are dropped before saving, so " Cake " is stored as "Cake" and "
    // 30 " as 30. Both rounds add the same name and price and both entries are kept: equal rewards
    // are not merged.
    rewards->nameField()->setText(" Cake ");
    rewards->costField()->setText(" 30 ");
    emit (rewards->*field)()->returnPressed();
    drainEvents();
  }
  const QList<Reward> added = stored();
  ASSERT_EQ(added.size(), 2);
  EXPECT_EQ(added[0].name, "Cake");
  EXPECT_EQ(added[0].cost, 30);
  ASSERT_EQ(rewards->rows().size(), 2);
  EXPECT_FALSE(rewards->rows()[0]->isAffordable());
}

TEST_F(RewardsSheetTest, TheCrossRemovesARewardAtOnce) {
  seed(5, {{"a", "Coffee", 40}, {"b", "Film", 41}});
  RewardsSheet* rewards = open();
  ASSERT_TRUE(rewards);
  // One click removes the reward with no question in between, and the sheet itself stays open with
  // the remaining row.
  rewards->rows()[0]->removeButton()->click();
  drainEvents();
  EXPECT_EQ(stored(), (QList<Reward>{{"b", "Film", 41}}));
  ASSERT_EQ(rewards->rows().size(), 1);
  EXPECT_EQ(rewards->rows()[0]->reward().name, "Film");
  EXPECT_EQ(overlay()->findChild<RewardsSheet*>(), rewards);
}

TEST_F(RewardsSheetTest, FailedChangesSayOneSentenceAndPrintTheirDiagnostic) {
  // 50 points cover the 40 of Coffee, so its redeem button is enabled and the click gets as far as
  // the refused write.
  seed(50, {{"a", "Coffee", 40}});
  RewardsSheet* rewards = open();
  ASSERT_TRUE(rewards);
  refuseWrites();
  // Each action looks up its row when it runs, not when the table is built, so it does not hold on
  // to a row widget from an earlier round.
  const struct {
    std::function<void()> act;
    const char* sentence;
    const char* phrase;
  } cases[] = {
      {[&] {
         rewards->startAdding();
         rewards->nameField()->setText("Tea");
         rewards->submitNew();
       },
       "That reward could not be added.", "could not add the reward"},
      {[&] { rewards->rows()[0]->redeemButton()->click(); }, "That reward could not be redeemed.",
       "could not redeem the reward"},
      {[&] { rewards->rows()[0]->removeButton()->click(); }, "That reward could not be removed.",
       "could not remove the reward"},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    c.act();
    // The capture ends before events are drained, so the diagnostic has to be printed during the
    // action itself. Text captured here no longer reaches the terminal, which is why a mismatch
    // prints it again.
    const std::string printed = ::testing::internal::GetCapturedStderr();
    drainEvents();
    EXPECT_TRUE(rewards->footer()->showsProblem()) << c.sentence;
    EXPECT_EQ(rewards->footer()->text(), c.sentence);
    EXPECT_NE(printed.find(std::string("Nolvex: ") + c.phrase + " — "), std::string::npos)
        << printed;
    EXPECT_EQ(sheet<RewardsSheet>(), rewards);
  }
  // After three refused changes the stored row must equal the seeded one: no points spent, nothing
  // added, nothing removed.
  EXPECT_EQ(snack(), "");
  EXPECT_EQ(storedBalance(), 50);
  EXPECT_EQ(stored(), (QList<Reward>{{"a", "Coffee", 40}}));
}

TEST_F(RewardsSheetTest, ALongListScrollsWithinItsHeight) {
  QList<Reward> many;
  // Prices run from 10 to 24 in list order, so a balance of 12 covers exactly the indices 0, 1 and
  // 2.
  for (int i = 0; i < 15; ++i) {
    many.append({QStringLiteral("r%1").arg(i), QStringLiteral("Reward %1").arg(i), 10 + i});
  }
  seed(12, many);
  RewardsSheet* rewards = open();
  ASSERT_TRUE(rewards);
  ASSERT_EQ(rewards->rows().size(), 15);
  auto* list = rewards->findChild<QScrollArea*>("RewardsList");
  ASSERT_TRUE(list);
  EXPECT_LE(list->height(), 280);
  // Content taller than the viewport proves that the rows overflow into scrolling and are not
  // squeezed to fit the height limit.
  EXPECT_GT(list->widget()->height(), list->viewport()->height());
  // Affordability follows each price: 12 points cover the first three.
  QList<bool> affordable;
  for (RewardRow* row : rewards->rows()) affordable.append(row->isAffordable());
  EXPECT_EQ(affordable.count(true), 3);
  EXPECT_TRUE(affordable[2]);
  EXPECT_FALSE(affordable[3]);
}

TEST_F(RewardsSheetTest, ThePaletteCommandOpensTheSheetNotAPendingPane) {
  showCommandPalette(container(), &window());
  drainEvents();
  // The query puts the command under the highlight, and runHighlighted() then acts as Enter would.
  sheet<CommandPalette>()->queryChanged("Rewards");
  sheet<CommandPalette>()->runHighlighted();
  drainEvents();
  EXPECT_TRUE(sheet<RewardsSheet>());
}

}  // namespace
}  // namespace nolvex

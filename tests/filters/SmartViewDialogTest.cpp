/*
 * Drives the dialog that builds a smart view from chips, text fields and check rows. Tests find
 * controls by label or object name, act on them, and compare three outputs: the summary in words,
 * the rule held by the dialog, and the row that reaches the database. Opening takes the current
 * workspace layout into account, so a test that needs another view sets it first. Lanes and tags
 * come from stored data and can appear while the dialog is open, once events are drained.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "FiltersFixture.h"
#include "state/repository/MarkerStore.h"
#include "state/shell/WorkspaceCells.h"
#include "widgets/common/FilterChip.h"
#include "widgets/filters/CheckRow.h"
#include "widgets/filters/FilterDialogs.h"
#include "widgets/filters/SmartViewDialog.h"

namespace nolvex::testing {
namespace {

class SmartViewDialogTest : public FiltersFixture {
 protected:
  SmartViewDialog* open() {
    showSmartViewDialog(container(), &window());
    return top<SmartViewDialog>();
  }
  // Searches the whole dialog for the exact label and gives the first match or null, so null also
  // serves to show that a chip is not offered.
  static FilterChip* chip(SmartViewDialog* dialog, const QString& label) {
    for (FilterChip* chip : dialog->findChildren<FilterChip*>()) {
      if (chip->text() == label) return chip;
    }
    return nullptr;
  }
  static QLineEdit* field(SmartViewDialog* dialog, const char* name) {
    return dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
  }
  static QPushButton* saveButton(SmartViewDialog* dialog) {
    return dialog->findChild<QPushButton*>(QStringLiteral("SmartViewSave"));
  }
  static QString summary(SmartViewDialog* dialog) {
    return dialog->findChild<QLabel*>(QStringLiteral("SmartViewSummary"))->text();
  }
  // Relies on the watch delivering its first list during the call, since nothing waits before the
  // return. A failed listing reads as no rows, which the size checks then catch.
  SavedSelections saved() {
    SavedSelections rows;
    auto watch = repo().markers().watchSavedSelections(
        [&](Result<SavedSelections> listed) { rows = listed.valueOr({}); });
    return rows;
  }
};

TEST_F(SmartViewDialogTest, SaveFollowsTheTrimmedNameAndAnEmptyRuleIsEverything) {
  SmartViewDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  // The layer focuses the dialog, which hands the focus to the name field.
  EXPECT_EQ(dialog->focusProxy(), field(dialog, "SmartViewName"));
  EXPECT_FALSE(saveButton(dialog)->isEnabled());
  field(dialog, "SmartViewName")->setText(QStringLiteral("   "));
  EXPECT_FALSE(saveButton(dialog)->isEnabled());
  field(dialog, "SmartViewName")->setText(QStringLiteral(" All of it "));
  EXPECT_TRUE(saveButton(dialog)->isEnabled());
  EXPECT_EQ(summary(dialog), "Everything");

  saveButton(dialog)->click();
  // A successful save closes the dialog.
  EXPECT_EQ(topLayer(), nullptr);
  ASSERT_EQ(saved().size(), 1u);
  EXPECT_EQ(saved().front().name, "All of it");
  // A smart view keeps its rule and an empty id list; with nothing chosen the rule is the bare
  // object.
  EXPECT_EQ(saved().front().ruleJson, "{}");
  EXPECT_EQ(saved().front().blockIdsJson, "[]");
  // The layout is stored by default, here the one the workspace starts with: timeline, by day, by
  // start, ascending.
  EXPECT_EQ(saved().front().lensJson, R"({"v":"timeline","g":"day","s":"start","d":false})");
}

TEST_F(SmartViewDialogTest, ChipsBuildTheRuleInTheOrderChosen) {
  SmartViewDialog* dialog = open();
  chip(dialog, "Active")->click();
  chip(dialog, "Upcoming")->click();
  EXPECT_EQ(summary(dialog), "active or upcoming");
  // A state chip is a toggle, so the second click takes the state out again.
  chip(dialog, "Missed")->click();
  chip(dialog, "Missed")->click();
  EXPECT_FALSE(chip(dialog, "Missed")->isSelected());

  EXPECT_TRUE(chip(dialog, "Any time")->isSelected());
  // The time chips are a single choice instead: clicking the chosen one again leaves it chosen,
  // and "Any time" is the way back to no window.
  chip(dialog, "Within 7 days")->click();
  chip(dialog, "Within 7 days")->click();
  EXPECT_TRUE(chip(dialog, "Within 7 days")->isSelected());
  EXPECT_FALSE(chip(dialog, "Any time")->isSelected());
  EXPECT_EQ(dialog->rule().within, 7);
  chip(dialog, "Today")->click();
  // Today is a window of zero days, which is a set value. "Any time" leaves the window unset, so
  // code must test for presence and not for zero.
  EXPECT_EQ(dialog->rule().within, 0);
  chip(dialog, "Any time")->click();
  EXPECT_FALSE(dialog->rule().within);
  chip(dialog, "Within 30 days")->click();

  chip(dialog, "High priority")->click();
  // The spaces around the word are trimmed before it enters the rule, as the summary and the JSON
  // below both show.
  field(dialog, "SmartViewText")->setText(QStringLiteral(" report "));
  dialog->findChild<CheckRow*>(QStringLiteral("SmartViewTray"))->click();
  EXPECT_EQ(summary(dialog),
            "active or upcoming · high priority · within 30 days · matching \"report\" · "
            "including the tray");
  EXPECT_EQ(dialog->rule().encode(),
            R"({"states":["active","upcoming"],"priorities":["high"],"within":30,)"
            R"("text":"report","tray":true})");
}

TEST_F(SmartViewDialogTest, LanesAppearFromTwoAndTagsOfferTheTwelveMostUsed) {
  SmartViewDialog* dialog = open();
  EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("LANE")), nullptr);
  EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("TAGGED")), nullptr);

  lane(QStringLiteral("default"), QStringLiteral("Main"), 0);
  lane(QStringLiteral("side"), QStringLiteral("Side"), 1);
  for (int i = 0; i < 15; ++i) {
    // Tags a…o, used 15 − i times, so the twelve most used are a…l.
    const QString tag = QString(QChar(u'a' + i));
    // Tag a is used 15 times, l (i = 11) 4 times and m (i = 12) 3 times, so the cut after twelve
    // falls between l and m with no tie to settle.
    for (int n = 0; n < 15 - i; ++n) {
      task(QStringLiteral("t"), n,
           [&](TaskBlock& row) { row.tagsJson = QStringLiteral("[\"%1\"]").arg(tag); });
    }
  }
  // The dialog was opened before these rows existed; draining lets the change reach it and build
  // the two sections.
  drainEvents();
  ASSERT_NE(dialog->findChild<QWidget*>(QStringLiteral("LANE")), nullptr);
  EXPECT_TRUE(chip(dialog, "Any lane")->isSelected());
  chip(dialog, "Side")->click();
  EXPECT_EQ(dialog->rule().track, "side");
  EXPECT_FALSE(chip(dialog, "Any lane")->isSelected());

  auto* tags = dialog->findChild<QWidget*>(QStringLiteral("TAGGED"));
  ASSERT_NE(tags, nullptr);
  EXPECT_EQ(tags->findChildren<FilterChip*>().size(), 12);
  EXPECT_NE(chip(dialog, "l"), nullptr);
  EXPECT_EQ(chip(dialog, "m"), nullptr);
  chip(dialog, "c")->click();
  // Chosen after c, yet the summary names a first, so the tags are not listed in click order.
  chip(dialog, "a")->click();
  EXPECT_EQ(summary(dialog), "#a + #c");
  EXPECT_EQ(dialog->rule().track, "side") << "a new list keeps the choices";
}

TEST_F(SmartViewDialogTest, WithoutTheLayoutRowNoLensIsStored) {
  // Set before opening, so the row's label can name the board layout.
  container().set(workspaceViewProvider, WorkspaceView::Board);
  SmartViewDialog* dialog = open();
  auto* layout = dialog->findChild<CheckRow*>(QStringLiteral("SmartViewKeepLayout"));
  EXPECT_TRUE(layout->text().startsWith("Open it laid out like this — Board, by day, by start"));
  EXPECT_TRUE(layout->isChecked());
  layout->click();
  field(dialog, "SmartViewName")->setText(QStringLiteral("Plain"));
  dialog->save();
  ASSERT_EQ(saved().size(), 1u);
  // The lens is absent and not an empty text, which is how a view without a stored layout is told
  // apart.
  EXPECT_FALSE(saved().front().lensJson);
}

TEST_F(SmartViewDialogTest, AFailedSaveSaysSoAndKeepsTheDialogOpen) {
  // Makes the database itself refuse the insert, so the failure travels the same path as a real
  // one. It is set up before the dialog opens and affects inserts into this table alone.
  ASSERT_TRUE(db().execute(QStringLiteral(
      "CREATE TRIGGER refuse BEFORE INSERT ON saved_selections BEGIN SELECT RAISE(ABORT, "
      "'disk full'); END")));
  SmartViewDialog* dialog = open();
  field(dialog, "SmartViewName")->setText(QStringLiteral("Doomed"));
  auto* problem = dialog->findChild<QLabel*>(QStringLiteral("SmartViewProblem"));
  EXPECT_TRUE(problem->isHidden());
  saveButton(dialog)->click();
  // The same dialog is still on top, so the typed name and the choices are there for another try.
  EXPECT_EQ(top<SmartViewDialog>(), dialog);
  EXPECT_FALSE(problem->isHidden());
  EXPECT_EQ(problem->text(), "The smart view could not be saved. Please try again.");
}

}  // namespace
}  // namespace nolvex::testing

/*
 * Edits a task's named fields through the inspector's rows and checks the result in the repository
 * and on the undo stack. The widget works on a list it is given: edits go from a row to the store,
 * but stored changes reach the rows only when the test passes a freshly read list to setFields.
 * That call matches lines by name, so a line that stays keeps its widget and the text in it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "core/cells/Container.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "support/AppFixture.h"
#include "widgets/inspector/ChecklistParts.h"
#include "widgets/inspector/PropertiesRow.h"
#include "widgets/inspector/SmallSectionStyle.h"

namespace nolvex {
namespace {

class PropertiesRowTest : public testing::AppFixture {
 protected:
  PropertiesRowTest() {
    const QDateTime eleven(QDate(2025, 6, 10), QTime(11, 0));
    row_ = *repo().tasks().createBlock(eleven, eleven.addSecs(3600), {.title = "Book"});
  }
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  UndoManager& undo() { return container().read(undoManagerProvider); }
  // Reads the task from the store on each call, so the result reflects edits made since row_ was
  // created; row_ itself is a snapshot used for its id.
  QList<TaskProperty> fields() {
    return TaskBlockX::properties(repo().tasks().getBlock(row_.id).value().value());
  }
  // The widget gets the fields as they are at this moment, so a test sets its properties first.
  // Passing false skips show, which lets a test see whether the widget hides itself.
  std::unique_ptr<PropertiesRow> block(bool shown = true) {
    auto made = std::make_unique<PropertiesRow>(container(), row_.id, fields());
    made->resize(320, 300);
    if (shown) made->show();
    testing::drainEvents();
    return made;
  }
  // Gives null when no line has the name; names have to be given in their stored lower-case form.
  PropertyRow* rowNamed(const PropertiesRow& shown, const QString& name) {
    for (PropertyRow* row : shown.rows()) {
      if (row->name() == name) return row;
    }
    return nullptr;
  }

  TaskBlock row_;
};

TEST_F(PropertiesRowTest, WithoutFieldsThereIsNoHeading) {
  const auto shown = block(false);
  EXPECT_TRUE(shown->isHidden());
  EXPECT_TRUE(shown->rows().isEmpty());
}

TEST_F(PropertiesRowTest, NamesAreOneFieldLowerCaseAndCutAndTheNameColumnIsFixed) {
  // Trimming, joining inner spaces and lower-casing turn this name into "page count", so the next
  // write overwrites its value and no second field appears.
  ASSERT_TRUE(repo().fields().setProperty(row_.id, QStringLiteral("  Page   Count "), "1"));
  ASSERT_TRUE(repo().fields().setProperty(row_.id, QStringLiteral("page count"), "2"));
  // Names are cut at 40 characters, so ten of these fifty are dropped.
  const QString longName(50, u'n');
  ASSERT_TRUE(repo().fields().setProperty(row_.id, longName, "x"));
  const auto shown = block();
  ASSERT_EQ(shown->rows().size(), 2);
  EXPECT_EQ(shown->rows()[0]->name(), QString(40, u'n'));
  EXPECT_EQ(shown->rows()[1]->name(), "page count");
  EXPECT_EQ(shown->rows()[1]->value()->text(), "2");
  EXPECT_EQ(shown->rows()[1]->nameLabel()->width(), SmallSectionStyle::kPropertyNameWidth);
  // The value starts after the name column, never over it.
  EXPECT_GT(shown->rows()[1]->value()->x(), shown->rows()[1]->nameLabel()->geometry().right());
  bool heading = false;
  // The heading is looked up by its text among the child labels, so it has to be a QLabel with
  // exactly these capitals.
  for (auto* label : shown->findChildren<QLabel*>()) heading |= label->text() == "FIELDS";
  EXPECT_TRUE(heading);
}

TEST_F(PropertiesRowTest, NumbersShowEqualWidthFiguresAndThousandsCommasDoNot) {
  // A thousands comma makes the value plain text for this purpose, while a decimal point does not.
  const struct {
    const char* value;
    bool tabular;
  } cases[] = {{"42", true}, {"3.5", true}, {"1,200", false}, {"author", false}};
  for (const auto& c : cases) {
    PropertyValueField field(QString::fromUtf8(c.value));
    EXPECT_EQ(field.showsTabularFigures(), c.tabular) << c.value;
  }
}

TEST_F(PropertiesRowTest, EnterSavesTrimmedAndAnEmptyValueRemovesTheField) {
  ASSERT_TRUE(repo().fields().setProperty(row_.id, QStringLiteral("price"), "  12  "));
  ASSERT_TRUE(repo().fields().setProperty(row_.id, QStringLiteral("status"), "open"));
  const auto shown = block();
  PropertyRow* price = rowNamed(*shown, "price");
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->value()->text(), "12");
  price->value()->setText(QStringLiteral("  15 "));
  // Setting the text alone stores nothing; Return is what saves, and the value is trimmed on the
  // way.
  QTest::keyClick(price->value(), Qt::Key_Return);
  EXPECT_EQ(undo().state().undoLabel, "Set field");
  EXPECT_EQ(fields().front().value, "15");

  PropertyRow* status = rowNamed(*shown, "status");
  // A value of only spaces is trimmed to nothing, and saving nothing removes the field.
  status->value()->setText(QStringLiteral("   "));
  QTest::keyClick(status->value(), Qt::Key_Return);
  ASSERT_EQ(fields().size(), 1);
  shown->setFields(fields());
  testing::drainEvents();
  ASSERT_EQ(shown->rows().size(), 1);
  // The remaining line is the same widget as before, not a new one built from the list.
  EXPECT_EQ(shown->rows().front(), price);
}

TEST_F(PropertiesRowTest, AClickOutsideAnUnchangedFocusedFieldStillRecordsAStep) {
  ASSERT_TRUE(repo().fields().setProperty(row_.id, QStringLiteral("author"), "Ann"));
  const auto shown = block();
  PropertyRow* author = shown->rows().front();
  // The outside click saves only what has focus, so the test first makes sure that the field
  // really has it.
  author->value()->setFocus();
  ASSERT_TRUE(author->value()->hasFocus());
  // Setting up the task and its field may already have recorded steps, so only the difference from
  // here counts.
  const int steps = undo().undoCount();
  QTest::mouseClick(author->nameLabel(), Qt::LeftButton);
  EXPECT_EQ(undo().undoCount(), steps + 1);
  EXPECT_EQ(undo().state().undoLabel, "Set field");
  // A click inside the field is no save.
  QTest::mouseClick(author->value(), Qt::LeftButton);
  EXPECT_EQ(undo().undoCount(), steps + 1);
}

TEST_F(PropertiesRowTest, ALineKeepsItsTextWhileItStaysAndTheCrossRemoves) {
  ASSERT_TRUE(repo().fields().setProperty(row_.id, QStringLiteral("author"), "Ann"));
  const auto shown = block();
  PropertyRow* author = shown->rows().front();
  author->value()->setText(QStringLiteral("typing"));
  // The stored value changes behind the unsaved text, and a second field is added, so the refresh
  // has to add a line without overwriting the one being edited.
  ASSERT_TRUE(repo().fields().setProperty(row_.id, QStringLiteral("author"), "Bob"));
  ASSERT_TRUE(repo().fields().setProperty(row_.id, QStringLiteral("year"), "1999"));
  shown->setFields(fields());
  ASSERT_EQ(shown->rows().size(), 2);
  EXPECT_EQ(shown->rows().front(), author);
  EXPECT_EQ(author->value()->text(), "typing");

  // The cross records the same undo label as an edit, because removing is also a way of setting
  // the field.
  author->removeControl()->click();
  EXPECT_EQ(undo().state().undoLabel, "Set field");
  shown->setFields(fields());
  // Pending events are run first so that the removed line is gone before the rows are counted.
  testing::drainEvents();
  ASSERT_EQ(shown->rows().size(), 1);
  EXPECT_EQ(shown->rows().front()->name(), "year");
}

}  // namespace
}  // namespace nolvex

/*
 * Opens a confirm dialog inside a plain window and checks its texts and the answer it hands to a
 * callback. Each test collects the answers in a list, so a missing answer and a repeated one both
 * show up as a wrong length. The ways to close the dialog all have to lead to exactly one answer,
 * with yes coming only from the confirm button.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QTest>

#include "support/AppFixture.h"
#include "theme/ThemeColors.h"
#include "widgets/common/ConfirmDialog.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/dialog/DialogParts.h"

namespace nolvex {
namespace {

class ConfirmDialogTest : public testing::AppFixture {
 protected:
  ConfirmDialogTest() {
    window_.resize(600, 400);
    window_.show();
  }
  ConfirmRequest request() {
    ConfirmRequest asked;
    asked.title = "Delete this page?";
    asked.body = "It goes.";
    asked.note = "One undo brings it back.";
    asked.cancelLabel = "Keep";
    asked.confirmLabel = "Delete 3 pages";
    asked.danger = true;
    return asked;
  }
  // Takes the last dialog found, because one closed earlier may still be a child of the window
  // while its layer closes. Gives null when no dialog was opened.
  ConfirmDialog* open(QList<bool>& answers) {
    askToConfirm(container(), &window_, request(), [&answers](bool yes) { answers.append(yes); });
    const QList<ConfirmDialog*> open = window_.findChildren<ConfirmDialog*>();
    return open.isEmpty() ? nullptr : open.last();
  }
  QWidget window_;
};

TEST_F(ConfirmDialogTest, ShowsItsTextsAndTheDangerButton) {
  QList<bool> answers;
  ConfirmDialog* dialog = open(answers);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->titleLabel()->text(), "Delete this page?");
  EXPECT_EQ(dialog->bodyLabel()->text(), "It goes.");
  ASSERT_NE(dialog->noteLabel(), nullptr);
  EXPECT_EQ(dialog->noteLabel()->text(), "One undo brings it back.");
  EXPECT_EQ(dialog->cancelButton()->text(), "Keep");
  EXPECT_EQ(dialog->confirmButton()->text(), "Delete 3 pages");
  EXPECT_TRUE(dialog->confirmButton()->styleSheet().contains(
      cssColor(container().read(themeColorsProvider).state().danger)));
  // Plain text keeps markup in a body, such as a title typed by the user, from being rendered.
  EXPECT_EQ(dialog->bodyLabel()->textFormat(), Qt::PlainText);
}

TEST_F(ConfirmDialogTest, AnswersOnceWhicheverWayItCloses) {
  struct Case {
    const char* name;
    std::function<void(ConfirmDialog*)> close;
    bool yes;
  };
  const QList<Case> cases{
      {"confirm", [](ConfirmDialog* d) { d->confirmButton()->click(); }, true},
      {"cancel", [](ConfirmDialog* d) { d->cancelButton()->click(); }, false},
      {"escape",
       [](ConfirmDialog* d) { QTest::keyClick(DialogLayer::of(d), Qt::Key_Escape); }, false},
      {"dismissed", [](ConfirmDialog* d) { DialogLayer::of(d)->dismiss(); }, false},
  };
  for (const Case& c : cases) {
    QList<bool> answers;
    ConfirmDialog* dialog = open(answers);
    ASSERT_NE(dialog, nullptr) << c.name;
    // Closing may delete the layer at once or leave it closing for a while. The guarded pointer
    // turns null in the first case, so both can be checked.
    QPointer<DialogLayer> layer = DialogLayer::of(dialog);
    c.close(dialog);
    EXPECT_EQ(answers, QList<bool>{c.yes}) << c.name;
    EXPECT_TRUE(!layer || layer->isClosing()) << c.name;
    if (layer) layer->dismiss();
    EXPECT_EQ(answers, QList<bool>{c.yes}) << c.name << ": a second close answers nothing";
  }
}

TEST_F(ConfirmDialogTest, WithoutAWindowTheAnswerIsNo) {
  QList<bool> answers;
  // The answer arrives before the call returns, since no event is processed here.
  askToConfirm(container(), nullptr, request(), [&](bool yes) { answers.append(yes); });
  EXPECT_EQ(answers, QList<bool>{false});
}

}  // namespace
}  // namespace nolvex

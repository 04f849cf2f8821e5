/*
 * Drives the dialog that publishes a collection as a web form, against a service double that
 * answers when the test says so. A test opens the dialog, which asks for the existing forms at
 * once, then calls the stored reply to move it on to the publish view or the link view. Holding
 * replies back makes the states in between visible, such as the spinner and the busy button. An
 * empty reply stands for a failed call.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "state/webapi/NolvexApi.h"
#include "support/AppFixture.h"
#include "support/RecordingClipboard.h"
#include "theme/ThemeColors.h"
#include "widgets/common/ConfirmDialog.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/inspector/CollectionFormDialog.h"

namespace nolvex {
namespace {

// Holds every reply until the test releases it.
class HeldApi final : public AbsentApi {
 public:
  bool isLive() const override { return true; }
  // The slot holds one callback, so a later call of the same kind replaces it. A test must
  // therefore answer a request before it triggers the next.
  void forms(Reply<QList<ApiForm>> reply) override { formsReply = std::move(reply); }
  void createForm(const QList<FormFieldSpec>& fields, const QString& intro, const QString& target,
                  const QString& title, Reply<ApiForm> reply) override {
    created = {fields, intro, target, title};
    createReply = std::move(reply);
  }
  void setFormOpen(const QString&, bool open, Reply<ApiForm> reply) override {
    wantedOpen = open;
    openReply = std::move(reply);
  }
  void deleteForm(const QString& id, Done done) override {
    deletedId = id;
    deleteDone = std::move(done);
  }

  struct Created {
    QList<FormFieldSpec> fields;
    QString intro, target, title;
  };
  Reply<QList<ApiForm>> formsReply;
  Reply<ApiForm> createReply;
  Reply<ApiForm> openReply;
  Done deleteDone;
  std::optional<Created> created;
  // Optional, so that a call that was never made differs from a request to close the form.
  std::optional<bool> wantedOpen;
  QString deletedId;
};

// The id and the address are both built from the target: "c" gives "f-c" and an address ending in
// "/c", which the tests below compare against.
ApiForm formFor(const QString& target, bool open = true) {
  return ApiForm{
      "f-" + target,
      "T",
      "https://forms.example/" + target,
      target,
      {{"Name", FormFieldKind::text, true, {}}, {"price", FormFieldKind::number, false, {}}},
      open};
}

class CollectionFormDialogTest : public testing::AppFixture {
 protected:
  CollectionFormDialogTest() : api(std::make_shared<HeldApi>()) {
    // The override has to be in place before a dialog is built, as the dialog gets the service
    // from the container. The test keeps its own pointer to reach the stored replies.
    container().overrideWith(nolvexApiProvider, std::shared_ptr<NolvexApi>(api));
    clipboard = testing::installRecordingClipboard(container());
    window.resize(800, 700);
    window.show();
  }
  // The caller owns the dialog although the window is its parent. It is destroyed at the end of
  // the test body, before the window, and a QObject destroyed first leaves its parent's child
  // list, so it is not deleted twice.
  std::unique_ptr<CollectionFormDialog> open(const QString& title = "Books") {
    TaskBlock collection;
    collection.id = "c";
    collection.title = title;
    auto dialog = std::make_unique<CollectionFormDialog>(
        container(), collection, QStringList{"name", "price"}, PropertySchema(), &window);
    dialog->show();
    return dialog;
  }

  std::shared_ptr<HeldApi> api;
  std::shared_ptr<testing::RecordingClipboard> clipboard;
  QWidget window;
};

TEST_F(CollectionFormDialogTest, ABlankTitleOpensAsUntitledAndAnUnreachableServiceKeepsPublishing) {
  auto dialog = open("   ");
  EXPECT_TRUE(dialog->loading());
  // While loading only the spinner shows.
  EXPECT_FALSE(dialog->spinner()->isHidden());
  EXPECT_TRUE(dialog->publishButton()->isHidden());
  EXPECT_FALSE(dialog->titleField()->isVisible());
  EXPECT_EQ(dialog->titleField()->text(), "Untitled form");
  // A failed lookup does not block the user: the error line appears, but the publish view opens
  // with its button enabled.
  api->formsReply(std::nullopt);
  EXPECT_FALSE(dialog->loading());
  EXPECT_TRUE(dialog->spinner()->isHidden());
  EXPECT_EQ(dialog->width(), 440);
  EXPECT_EQ(dialog->errorLine()->palette().color(QPalette::WindowText),
            QColor::fromRgba(container().read(themeColorsProvider).state().danger));
  EXPECT_EQ(dialog->errorLine()->text(),
            "Couldn't reach Nolvex's server. Check you're signed in and online.");
  EXPECT_FALSE(dialog->errorLine()->isHidden());
  EXPECT_FALSE(dialog->publishButton()->isHidden());
  EXPECT_TRUE(dialog->publishButton()->isEnabled());
  // The columns "name" and "price" give two questions, whereas the nineteen columns of the last
  // test, none called "name", give twenty.
  ASSERT_EQ(dialog->fields().size(), 2);
  EXPECT_EQ(dialog->fields()[1].name, "price");
}

TEST_F(CollectionFormDialogTest, AnExistingFormOfThisTargetOpensTheLinkView) {
  auto dialog = open();
  // The reply lists forms of other targets too. The dialog must pass over the first entry and take
  // the one whose target is the collection's id.
  api->formsReply(QList<ApiForm>{formFor("other"), formFor("c", false)});
  ASSERT_TRUE(dialog->form());
  EXPECT_EQ(dialog->form()->target, "c");
  EXPECT_TRUE(dialog->publishButton()->isHidden());
  EXPECT_EQ(dialog->urlLine()->text(), "https://forms.example/c");
  EXPECT_EQ(dialog->urlLine()->parentWidget()->objectName(), "formLinkBox");
  EXPECT_EQ(dialog->openLine()->text(), "The link says the form is closed.");
  dialog->copyLink();
  EXPECT_EQ(clipboard->texts, QStringList{"https://forms.example/c"});
  EXPECT_EQ(windowSnackBar(container(), dialog.get()).message(), "Form link copied");

  dialog->setTakingResponses(true);
  // The switch stays disabled until the reply arrives, so a second change cannot overtake the
  // first.
  EXPECT_FALSE(dialog->takingResponses()->isEnabled());
  EXPECT_EQ(api->wantedOpen, true);
  api->openReply(formFor("c", true));
  EXPECT_EQ(dialog->openLine()->text(), "The link works.");
  EXPECT_TRUE(dialog->takingResponses()->isEnabled());
}

TEST_F(CollectionFormDialogTest, PublishingIsBusyAndAFailureKeepsWhatWasTyped) {
  auto dialog = open();
  api->formsReply(QList<ApiForm>{});
  dialog->titleField()->setText("  Reading list  ");
  dialog->setRequired(1, true);
  dialog->publish();
  EXPECT_EQ(dialog->publishButton()->text(), "Publishing…");
  EXPECT_FALSE(dialog->publishButton()->isEnabled());
  ASSERT_TRUE(api->created);
  EXPECT_EQ(api->created->title, "Reading list");
  EXPECT_EQ(api->created->target, "c");
  EXPECT_TRUE(api->created->fields[1].required);
  // After a failure the field still holds the untrimmed text. Trimming applies to what is sent,
  // not to what the user sees.
  api->createReply(std::nullopt);
  EXPECT_EQ(dialog->errorLine()->text(), "That didn't publish. Check you're signed in and online.");
  EXPECT_EQ(dialog->titleField()->text(), "  Reading list  ");
  EXPECT_TRUE(dialog->fields()[1].required);
  EXPECT_EQ(dialog->publishButton()->text(), "Publish form");

  // The second attempt stores a fresh callback in createReply, and its success also clears the
  // earlier error.
  dialog->publish();
  api->createReply(formFor("c"));
  EXPECT_TRUE(dialog->form());
  EXPECT_TRUE(dialog->errorLine()->isHidden());
}

TEST_F(CollectionFormDialogTest, AConfirmedDeleteReturnsToThePublishView) {
  auto dialog = open();
  api->formsReply(QList<ApiForm>{formFor("c")});
  dialog->titleField()->setText("Kept");
  dialog->deleteForm();
  // The confirmation is looked up after pending events have run. The delete request goes out after
  // its button is clicked, and the form stays until the service answers.
  testing::drainEvents();
  ConfirmDialog* confirm = nullptr;
  for (auto* shown : window.findChildren<ConfirmDialog*>()) confirm = shown;
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->titleLabel()->text(), "Delete this form?");
  EXPECT_EQ(confirm->cancelButton()->text(), "Keep it");
  EXPECT_EQ(confirm->confirmButton()->text(), "Delete");
  confirm->confirmButton()->click();
  testing::drainEvents();
  EXPECT_EQ(api->deletedId, "f-c");
  api->deleteDone(true);
  EXPECT_FALSE(dialog->form());
  EXPECT_FALSE(dialog->publishButton()->isHidden());
  EXPECT_EQ(dialog->titleField()->text(), "Kept");
}

TEST_F(CollectionFormDialogTest, RepliesAfterClosingAreDropped) {
  auto dialog = open();
  // Copied before closing, to stand for an answer still on its way. The dialog object is alive but
  // rejected, so its state can show that the answer changed nothing.
  auto reply = api->formsReply;
  dialog->reject();
  reply(QList<ApiForm>{formFor("c")});
  EXPECT_FALSE(dialog->form());
  EXPECT_TRUE(dialog->loading());
}

// Nineteen columns make twenty questions: the dialog stays within the screen and its content
// scrolls.
TEST_F(CollectionFormDialogTest, ATallPublishViewScrollsWithinTheScreen) {
  QStringList columns;
  for (int index = 0; index < 19; ++index) columns.append(QStringLiteral("column %1").arg(index));
  TaskBlock collection;
  collection.id = "c";
  collection.title = "Many";
  CollectionFormDialog dialog(container(), collection, columns, PropertySchema(), &window);
  dialog.show();
  api->formsReply(QList<ApiForm>{});
  testing::drainEvents();
  ASSERT_EQ(dialog.fields().size(), 20);
  const QRect room = dialog.screen()->availableGeometry();
  EXPECT_LE(dialog.height(), room.height());
  auto* content = dialog.findChild<QScrollArea*>("formDialogContent");
  ASSERT_NE(content, nullptr);
  // Screen height depends on the machine. On a screen tall enough for all twenty questions there
  // is nothing to scroll, so the range is checked just when the content exceeds it.
  if (content->widget()->sizeHint().height() > room.height()) {
    EXPECT_GT(content->verticalScrollBar()->maximum(), 0);
  }
}

}  // namespace
}  // namespace nolvex

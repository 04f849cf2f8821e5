/*
 * Tests the sharing side of the toolbar: the flex slot button, the popover's entries, the dialog
 * that picks a link's lifetime, and the PDF, Markdown and JSON exports. The fixture puts a fake
 * file picker, share host and clipboard into the container, so a test sets what they answer and
 * reads what they were asked. Most tests call the entry functions directly with a task that exists
 * only in memory. What came of it is read from the snack bar, the clipboard texts, the picker's
 * requests and the export time kept in the database.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "PointerInput.h"
#include "core/cells/Container.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "platform/FilePicker.h"
#include "platform/PlatformRegistry.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/share/ShareHost.h"
#include "state/share/ShareHostCells.h"
#include "state/shell/Selection.h"
#include "support/AppFixture.h"
#include "support/FakeFilePicker.h"
#include "support/RecordingClipboard.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/toolbar/ExpiryDialog.h"
#include "widgets/toolbar/FlexSlotButton.h"
#include "widgets/toolbar/SharePopover.h"
#include "widgets/toolbar/SharePopoverAction.h"

namespace nolvex {
namespace {

using testing::drainEvents;
using testing::waitUntil;

// A share host whose answer a test sets, recording what it was asked to publish.
class ScriptedHost final : public ShareHost {
 public:
  // Read on each canPublish call, so a test can switch it between two popovers.
  bool publishes = true;
  // While set, a publish ends with this failure; resetting it lets the next one succeed.
  std::optional<ShareFailure> failure;
  // Lifetimes in the order they were requested, including those of publishes that then failed.
  QList<Expiry> asked;

  QString host() const override { return QStringLiteral("share.example.org"); }
  bool canPublish() const override { return publishes; }
  // Calls done before returning, so the result is already told when the dialog's click comes back
  // and no wait is needed for the host.
  void publish(const TaskTemplate& templ, Expiry expiry, Published done) override {
    asked << expiry;
    if (failure) {
      done(ShareResult::failed(*failure));
      return;
    }
    // The fixed id ends up as the last part of the address that the link test expects.
    done(ShareResult::published(
        ShareLink{QStringLiteral("abcdefghjkmn"), templ, QDateTime::currentDateTime(), {}}));
  }
  void fetchLink(const QString&, Fetched done) override { done(std::nullopt); }
};

// Plays a clipboard write that fails by throwing, to show that the copy entry catches it and tells
// the user.
class ThrowingClipboard final : public Clipboard {
 public:
  void setText(const QString&) override { throw std::runtime_error("clipboard owner vanished"); }
  QString text() const override { return {}; }
};

// The fakes are held here as well as in the container, so a test can change their answers and read
// their records after they are installed.
class SharePopoverTest : public testing::AppFixture {
 protected:
  SharePopoverTest() {
    // Stays non-const while the picker is registered under its channel; the container is then
    // given it as a const registry.
    auto registry = std::make_shared<PlatformRegistry>();
    registry->registerPlugin(QString::fromLatin1(FilePicker::kChannel), picker_);
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
    // All overrides are made before the window is shown and before a test opens a popover, so the
    // entries find the fakes from the start.
    container().overrideWith(shareHostProvider, std::shared_ptr<ShareHost>(host_));
    window_.resize(900, 600);
    toolbar_ = new QWidget(&window_);
    // The toolbar sits at y 500 in a window 600 high, which leaves 500 pixels above it, more than
    // the tallest popover here (280).
    toolbar_->setGeometry(100, 500, 300, 40);
    window_.show();
    drainEvents();
  }

  // Builds a task without storing it, and every such task has the id t1. The planned 1800 s match
  // the half hour between start and end.
  static TaskBlock taskTitled(const QString& title, bool completed = false) {
    TaskBlock task;
    task.id = QStringLiteral("t1");
    task.title = title;
    task.state = completed ? QStringLiteral("completed") : QStringLiteral("upcoming");
    task.start = testing::defaultTestNow();
    task.end = task.start.addSecs(1800);
    task.originalPlannedSeconds = 1800;
    return task;
  }

  static QStringList titlesOf(const SharePopover& popover) {
    QStringList titles;
    for (auto* entry : popover.entries()) titles << entry->text();
    return titles;
  }

  // A dismissed layer can still be a child of the window while it closes. Skipping those keeps a
  // second shareLinkChoosing in one test from finding the dialog of the first; null means none is
  // open.
  ExpiryDialog* openDialog() {
    const auto layers = window_.findChildren<DialogLayer*>();
    for (DialogLayer* layer : layers) {
      if (!layer->isClosing()) {
        if (auto* dialog = qobject_cast<ExpiryDialog*>(layer->content())) return dialog;
      }
    }
    return nullptr;
  }

  // Runs the link entry and picks the lifetime row with that label (none: "Cancel").
  void shareLinkChoosing(const std::optional<QString>& label) {
    _shareLink(container(), toolbar_, taskTitled(QStringLiteral("Plan")));
    ExpiryDialog* dialog = openDialog();
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_TRUE(dialog);
    if (!label) {
      dialog->cancelButton()->click();
    } else {
      for (auto* row : dialog->rows()) {
        // The label must match a row exactly. One that matches none clicks nothing, and the dialog
        // stays open.
        if (row->text() == *label) row->click();
      }
    }
    drainEvents();
  }

  // The snack bar belongs to the window that holds the toolbar, so this finds the one the entries
  // write to.
  const SnackBar& bar() { return windowSnackBar(container(), toolbar_); }
  // Gives no value when the query fails, when there is no stats row or when no export has been
  // stamped, so the tests need only one comparison.
  std::optional<QDateTime> lastExportedAt() {
    const auto stats = container().read(databaseProvider)->getAppStats();
    return stats && *stats ? (*stats)->lastExportedAt : std::nullopt;
  }

  std::shared_ptr<testing::FakeFilePicker> picker_ = std::make_shared<testing::FakeFilePicker>();
  std::shared_ptr<ScriptedHost> host_ = std::make_shared<ScriptedHost>();
  std::shared_ptr<testing::RecordingClipboard> clipboard_ =
      testing::installRecordingClipboard(container());
  QWidget window_;
  QWidget* toolbar_;
};

// Follows one button through four states: nothing selected, two tasks selected, one live task
// selected, and that task deleted.
TEST_F(SharePopoverTest, FlexSlotOffersTheRecapUnlessOneLiveTaskIsSelected) {
  auto& repo = *container().read(taskRepositoryProvider);
  const QDateTime now = testing::defaultTestNow();
  const auto a = repo.tasks().createBlock(now, now.addSecs(1800), {.title = QStringLiteral("A")});
  const auto b = repo.tasks().createBlock(now.addSecs(3600), now.addSecs(5400),
                                          {.title = QStringLiteral("B")});
  ASSERT_TRUE(a && b);
  // Built before anything is selected, so the later changes of tooltip prove that it follows the
  // selection by itself.
  FlexSlotButton button(container());
  const QString recap = QStringLiteral("Recap — flex your streak, consistency, and top moments");
  const QString share = QStringLiteral("Share, export, or back up this task");
  auto& selection = container().read(selectionProvider);

  EXPECT_EQ(button.button()->options().tooltip, recap);
  selection.selectMany({a->id, b->id});
  drainEvents();
  // The tooltip should stay as it was, so there is no change to wait for; the events are drained
  // instead, to let a wrong update show.
  EXPECT_EQ(button.button()->options().tooltip, recap);
  selection.selectOnly(a->id);
  ASSERT_TRUE(waitUntil([&] { return button.button()->options().tooltip == share; }));
  EXPECT_TRUE(button.button()->options().tint.has_value());
  EXPECT_FALSE(button.button()->options().active);
  // The selection is not touched here: deleting the selected task is enough to bring the recap
  // back.
  ASSERT_TRUE(repo.trash().deleteBlock(a->id));
  EXPECT_TRUE(waitUntil([&] { return button.button()->options().tooltip == recap; }));
}

TEST_F(SharePopoverTest, PopoverHeightAndEntriesFollowTheTaskAndTheHost) {
  struct Case {
    bool completed;
    bool publishes;
    int height;
    QStringList titles;
  };
  // The height grows by 56 per entry: 3 entries give 168, 4 give 224 and 5 give 280. A host that
  // can publish adds the link, and a completed task adds the image.
  const Case cases[] = {
      {false, false, 168, {"Export as PDF", "Copy as Markdown", "Export as JSON"}},
      {false, true, 224, {"Share a link", "Export as PDF", "Copy as Markdown", "Export as JSON"}},
      {true,
       true,
       280,
       {"Share as image", "Share a link", "Export as PDF", "Copy as Markdown", "Export as JSON"}},
  };
  for (const Case& c : cases) {
    // Set before the popover opens, because the list of entries depends on it.
    host_->publishes = c.publishes;
    AbovePopover* popover =
        _openShare(container(), toolbar_, taskTitled(QStringLiteral("Plan"), c.completed));
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->estimatedHeight(), c.height);
    auto* content = qobject_cast<SharePopover*>(popover->child());
    ASSERT_TRUE(content);
    EXPECT_EQ(titlesOf(*content), c.titles);
    if (c.publishes) {
      // The link entry comes first, or second when "Share as image" stands above it for a
      // completed task.
      EXPECT_EQ(content->entries().at(c.completed ? 1 : 0)->subtitle(),
                QStringLiteral("A page on share.example.org — expires in a week by default"));
    }
    // Closes this popover before the next case opens its own above the same toolbar.
    popover->dismiss();
    drainEvents();
  }
}

TEST_F(SharePopoverTest, PdfEntryActsOnlyWhileThePopoverIsStillOpen) {
  // Finds an entry by its title and gives null if the popover has none.
  auto entryTitled = [](AbovePopover* popover, const QString& title) -> SharePopoverAction* {
    for (auto* entry : qobject_cast<SharePopover*>(popover->child())->entries()) {
      if (entry->text() == title) return entry;
    }
    return nullptr;
  };
  // Closed by the user before the inspector's views have loaded: nothing happens.
  AbovePopover* first = _openShare(container(), toolbar_, taskTitled(QStringLiteral("Plan")));
  entryTitled(first, QStringLiteral("Export as PDF"))->click();
  // Dismissed right after the click, before the loop has turned, so the export is still waiting
  // when its popover closes.
  first->dismiss();
  drainEvents();
  EXPECT_TRUE(picker_->saveRequests.empty());

  // The popover may be deleted during the long wait below, so it is held by a guarded pointer.
  QPointer<AbovePopover> second =
      _openShare(container(), toolbar_, taskTitled(QStringLiteral("Plan")));
  entryTitled(second, QStringLiteral("Export as PDF"))->click();
  // The picker is asked only after the inspector's views have loaded, hence the limit of 20 s.
  ASSERT_TRUE(waitUntil([&] { return !picker_->saveRequests.empty(); }, 20000));
  // By the time the picker is asked, the popover must be gone or on its way out; either counts.
  EXPECT_TRUE(!second || second->isClosing());
  EXPECT_TRUE(picker_->saveRequests.back().suggestedName.endsWith(QStringLiteral(".pdf")));
}

TEST_F(SharePopoverTest, TheLinkDialogListsEveryLifetime) {
  _shareLink(container(), toolbar_, taskTitled(QStringLiteral("Plan")));
  ExpiryDialog* dialog = openDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Share a link"));
  // Only the start of the note is compared, which includes the name the host gives for itself.
  EXPECT_TRUE(dialog->noteLabel()->text().startsWith(
      QStringLiteral("A copy of this page goes on share.example.org. It is a snapshot")));
  QStringList labels;
  for (auto* row : dialog->rows()) labels << row->text();
  EXPECT_EQ(labels, (QStringList{"An hour", "A day", "A week", "A month", "Forever"}));
  EXPECT_EQ(dialog->rows().last()->subtitle(), QStringLiteral("Until you remove it yourself"));
  EXPECT_TRUE(dialog->rows().first()->subtitle().isEmpty());
}

TEST_F(SharePopoverTest, TheChosenLifetimeIsPublishedAndCancelPublishesNothing) {
  shareLinkChoosing(std::nullopt);
  EXPECT_TRUE(host_->asked.isEmpty());
  shareLinkChoosing(QStringLiteral("Forever"));
  shareLinkChoosing(QStringLiteral("A month"));
  // The cancelled round adds nothing, and the other two appear in the order they were chosen.
  EXPECT_EQ(host_->asked, (QList<Expiry>{Expiry::noEnd, Expiry::month}));
  // A month is a fixed 30 days, 720 hours, whatever the calendar says.
  EXPECT_EQ(expiryDuration(Expiry::month), std::chrono::hours(24 * 30));
}

TEST_F(SharePopoverTest, LinkResultsAreTold) {
  const std::pair<ShareFailure, const char*> failures[] = {
      {ShareFailure::signedOut, "Sign in to share a link."},
      {ShareFailure::offline, "Couldn't publish that just now."},
      {ShareFailure::tooBig, "That page is too big to share as a link."},
      {ShareFailure::notConfigured, "Sharing is not switched on."},
  };
  for (const auto& [failure, message] : failures) {
    // The same steps run for each failure, so a message left over from the round before would fail
    // the comparison.
    host_->failure = failure;
    shareLinkChoosing(QStringLiteral("A week"));
    EXPECT_EQ(bar().message(), QString::fromUtf8(message));
  }
  // Checked after all four failures: none of them may put anything on the clipboard.
  EXPECT_TRUE(clipboard_->texts.isEmpty());

  // Without the reset the host would go on giving the last failure.
  host_->failure.reset();
  shareLinkChoosing(QStringLiteral("A week"));
  ASSERT_EQ(clipboard_->texts.size(), 1);
  const QString address = clipboard_->texts.last();
  EXPECT_EQ(address, QStringLiteral("https://share.example.org/s/abcdefghjkmn"));
  EXPECT_EQ(bar().message(), QStringLiteral("Link copied — ") + address);
  // More than 5 s remain, against at most 4 s for the Markdown message, so the address can be read
  // for longer.
  EXPECT_GT(bar().remainingMs(), 5000);
}

TEST_F(SharePopoverTest, MarkdownGoesOnTheClipboard) {
  _copyMarkdown(container(), toolbar_, taskTitled(QStringLiteral("Write the report")));
  ASSERT_EQ(clipboard_->texts.size(), 1);
  EXPECT_TRUE(clipboard_->texts.first().contains(QStringLiteral("Write the report")));
  EXPECT_EQ(bar().message(), QStringLiteral("Copied as Markdown"));
  EXPECT_LE(bar().remainingMs(), 4000);
}

TEST_F(SharePopoverTest, AFailedClipboardWriteSaysSo) {
  // Replaces the recording clipboard that the fixture installed; it has to happen before the copy
  // reads the provider.
  container().overrideWith(clipboardProvider,
                           std::shared_ptr<Clipboard>(std::make_shared<ThrowingClipboard>()));
  _copyMarkdown(container(), toolbar_, taskTitled(QStringLiteral("Plan")));
  EXPECT_EQ(bar().message(), QStringLiteral("Couldn't copy that to the clipboard."));
}

TEST_F(SharePopoverTest, JsonSuggestedNameStaysAFileNameInTheChosenFolder) {
  // Blank titles fall back to a fixed name, outer spaces are cut and each slash becomes a dash.
  // Dots stay: "../../etc/passwd" turns into "..-..-etc-passwd", which is one file name and no
  // longer a path.
  const std::pair<const char*, const char*> names[] = {
      {"", "nolvex-task"},          {"   ", "nolvex-task"},
      {"Q1/Q2 plan", "Q1-Q2 plan"}, {"../../etc/passwd", "..-..-etc-passwd"},
      {"  Trip  ", "Trip"},
  };
  for (const auto& [title, name] : names) {
    EXPECT_EQ(_jsonExportName(QString::fromUtf8(title)), QString::fromUtf8(name)) << title;
  }
  _exportJson(container(), toolbar_, taskTitled(QStringLiteral("Q1/Q2 plan")));
  ASSERT_TRUE(waitUntil([&] { return !picker_->saveRequests.empty(); }));
  EXPECT_EQ(picker_->saveRequests.back().suggestedName,
            QStringLiteral("Q1-Q2 plan-2025-06-10.json"));
}

TEST_F(SharePopoverTest, JsonExportStampsOnlyAWrittenFile) {
  // Cancelled: nothing stamped, nothing said.
  _exportJson(container(), toolbar_, taskTitled(QString()));
  ASSERT_TRUE(waitUntil([&] { return !picker_->saveRequests.empty(); }));
  // The request is recorded even though no file is chosen. Draining lets whatever follows the
  // picker's answer run before the test checks that nothing was stamped or said.
  drainEvents();
  EXPECT_EQ(picker_->saveRequests.back().suggestedName,
            QStringLiteral("nolvex-task-2025-06-10.json"));
  EXPECT_EQ(lastExportedAt(), std::nullopt);
  EXPECT_TRUE(bar().message().isEmpty());

  // A path that cannot be written: told, not stamped.
  picker_->saveAnswer = root() + QStringLiteral("/missing/folder/plan.json");
  _exportJson(container(), toolbar_, taskTitled(QStringLiteral("Plan")));
  ASSERT_TRUE(waitUntil([&] { return !bar().message().isEmpty(); }));
  EXPECT_EQ(bar().message(), QStringLiteral("Couldn't save that export."));
  EXPECT_EQ(lastExportedAt(), std::nullopt);

  picker_->saveAnswer = root() + QStringLiteral("/plan.json");
  _exportJson(container(), toolbar_, taskTitled(QStringLiteral("Plan")));
  // The bar still shows the failure from the step before, so the wait looks for the new text and
  // not just for any message.
  ASSERT_TRUE(waitUntil([&] { return bar().message().startsWith(QStringLiteral("Saved to ")); }));
  EXPECT_EQ(bar().message(), QStringLiteral("Saved to ") + picker_->saveAnswer);
  EXPECT_TRUE(QFile::exists(picker_->saveAnswer));
  EXPECT_TRUE(lastExportedAt().has_value());
}

}  // namespace
}  // namespace nolvex

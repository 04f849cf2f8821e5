/*
 * Checks which texts count as openable links and what openLink does with them. A recording
 * launcher is registered in the platform registry, so an accepted link ends in a list instead of a
 * browser, and a refusal or failure is read back from the snack bar of the test's window.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/LinkLauncher.h"
#include "platform/PlatformCells.h"
#include "support/AppFixture.h"
#include "support/RecordingClipboard.h"
#include "widgets/common/OpenLink.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"

namespace nolvex {
namespace {

class RecordingLinkLauncher final : public LinkLauncher {
 public:
  bool isAvailable() const override { return true; }
  bool openUrl(const QUrl& url) override {
    urls.append(url);
    // The url is recorded before the answer is given, so a launch that reports failure still
    // leaves its entry.
    return answer;
  }
  bool openFile(const QString&) override { return false; }
  QList<QUrl> urls;
  bool answer = true;
};

class OpenLinkTest : public testing::AppFixture {
 protected:
  // The fixture keeps its own pointer to the launcher it registers, so a test can read the urls
  // and change the answer afterwards.
  OpenLinkTest() : launcher(std::make_shared<RecordingLinkLauncher>()) {
    auto registry = std::make_shared<PlatformRegistry>();
    registry->registerPlugin(QString::fromLatin1(LinkLauncher::kChannel), launcher);
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
    view.resize(400, 300);
    view.show();
  }
  QString snack() { return windowSnackBar(container(), &view).message(); }

  std::shared_ptr<RecordingLinkLauncher> launcher;
  QWidget view;
};

// Surrounding spaces and an upper-case scheme are accepted, but a scheme without a host is not.
TEST(OpenableLink, OnlyHttpAndHttpsWithAHost) {
  const std::vector<std::pair<QString, bool>> cases{
      {" https://a.b ", true}, {"HTTPS://x", true},  {"http://example.com/a?b=c", true},
      {"mailto:a@b.c", false}, {"http://", false},   {"file:///etc/passwd", false},
      {"", false},             {"not a link", false}, {"javascript:alert(1)", false}};
  for (const auto& [text, openable] : cases) EXPECT_EQ(isOpenableLink(text), openable) << text.toStdString();
}

TEST_F(OpenLinkTest, HandsTheLauncherTheParsedLinkOnce) {
  openLink(container(), &view, " https://a.b/path?q=1 ");
  ASSERT_EQ(launcher->urls.size(), 1);
  EXPECT_EQ(launcher->urls[0], QUrl("https://a.b/path?q=1"));
  EXPECT_EQ(snack(), "");
}

TEST_F(OpenLinkTest, RefusedAndFailedLinksAreToldForFourSeconds) {
  openLink(container(), &view, "mailto:a@b.c");
  EXPECT_TRUE(launcher->urls.isEmpty());
  EXPECT_EQ(snack(), "Only http and https links can be opened");
  // The message lasts 4000 ms; the 100 ms of slack covers the time the test itself takes.
  EXPECT_GT(windowSnackBar(container(), &view).remainingMs(), 3'900);
  launcher->answer = false;
  // The second message replaces the first at once, although that one still had nearly four seconds
  // left.
  openLink(container(), &view, "https://a.b");
  EXPECT_EQ(snack(), "Could not open that link");
}

TEST_F(OpenLinkTest, TheClipboardSeamRecordsInTests) {
  auto clipboard = testing::installRecordingClipboard(container());
  container().read(clipboardProvider)->setText("https://f.example/1");
  EXPECT_EQ(clipboard->texts, QStringList({"https://f.example/1"}));
}

}  // namespace
}  // namespace nolvex

/*
 * Checks that the gate over the app shell follows the configuration. A hand-driven source replaces
 * the real one, the shell starts watching it, and each pushed configuration shows or hides the
 * gate at once, with no event loop run between.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "screens/AppShell.h"
#include "state/config/AppConfigCells.h"
#include "support/AppFixture.h"
#include "widgets/common/UpdateRequiredGate.h"

namespace nolvex {
namespace {

// A source whose configuration the test changes.
class ManualConfig final : public AppConfigSource {
 public:
  // Keeps only the latest callback and sends no first value, so the gate stays hidden until the
  // test pushes.
  CancelWatch watch(std::function<void(const AppConfig&)> onValue) override {
    push = onValue;
    return [] {};
  }
  std::function<void(const AppConfig&)> push;
};

class UpdateGateTest : public testing::AppFixture {};

TEST_F(UpdateGateTest, CoversTheShellOnlyWhileTheBuildIsOutdated) {
  auto source = std::make_shared<ManualConfig>();
  // Must come before the shell is built, or the shell would watch another source and push would
  // stay empty.
  container().overrideWith(appConfigSourceProvider, std::shared_ptr<AppConfigSource>(source));
  AppShell shell(container());
  shell.resize(900, 600);
  shell.show();
  auto* gate = shell.findChild<UpdateRequiredGate*>();
  ASSERT_TRUE(gate);
  EXPECT_FALSE(gate->isVisibleTo(&shell));

  source->push(AppConfig{std::nullopt, 14, false});
  EXPECT_TRUE(gate->isVisibleTo(&shell));
  EXPECT_EQ(gate->geometry(), shell.rect());
  QImage image = shell.grab().toImage();
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
  QStringList texts;
  for (auto* label : gate->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains("This version is no longer available"));

  // 14 covers the shell and 13 does not, so the gate also has to go away again.
  source->push(AppConfig{std::nullopt, 13, false});
  EXPECT_FALSE(gate->isVisibleTo(&shell));
}

}  // namespace
}  // namespace nolvex

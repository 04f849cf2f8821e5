#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <memory>

#include "AppMain.h"
#include "support/EventLoopWait.h"
#include "window/QtWindowManager.h"

namespace nolvex {
namespace {

// A root view that would like far more room than any window gives it.
class GreedyView final : public QWidget {
 public:
  QSize sizeHint() const override { return {2000, 2000}; }
  QSize minimumSizeHint() const override { return {2000, 2000}; }
};

enum class Setup { OptionsThenContent, ContentThenOptions, ContentOnly };

struct FrameCase {
  const char* name;
  Setup setup;
};

class WindowFrameTest : public ::testing::TestWithParam<FrameCase> {};

// The window keeps its own frame when the root view becomes its content; only the app's window
// options size it.
TEST_P(WindowFrameTest, AGreedyRootViewLeavesTheWindowsGeometryUnchanged) {
  const FrameCase frameCase = GetParam();
  plugins::QtWindowManager manager;
  manager.ensureInitialized();
  const WindowOptions options = mainWindowOptions();
  bool ready = false;
  if (frameCase.setup == Setup::OptionsThenContent) {
    manager.waitUntilReadyToShow(options, [&] { ready = true; });
  }
  const QRect before = manager.window()->geometry();
  manager.setContent(new GreedyView);
  if (frameCase.setup == Setup::ContentThenOptions) {
    manager.waitUntilReadyToShow(options, [&] { ready = true; });
  }
  const QRect expected =
      frameCase.setup == Setup::ContentThenOptions ? manager.window()->geometry() : before;
  manager.show();
  ASSERT_TRUE(testing::pumpUntil([&] { return manager.isVisible() && ready == (frameCase.setup != Setup::ContentOnly); }));
  QCoreApplication::processEvents();

  EXPECT_EQ(manager.window()->size(), expected.size());
  if (frameCase.setup != Setup::ContentOnly) {
    EXPECT_TRUE(ready);
    EXPECT_EQ(manager.window()->size(), options.size);
    EXPECT_EQ(manager.window()->minimumSize(), options.minimumSize);
    EXPECT_EQ(manager.window()->pos(), expected.topLeft());
  }
  // The content fills the window rather than the other way round.
  const QWidget* content = manager.window()->findChild<GreedyView*>();
  ASSERT_TRUE(content);
  EXPECT_EQ(content->size(), manager.window()->size());
}

INSTANTIATE_TEST_SUITE_P(
    Orders, WindowFrameTest,
    ::testing::Values(FrameCase{"OptionsThenContent", Setup::OptionsThenContent},
                      FrameCase{"ContentThenOptions", Setup::ContentThenOptions},
                      FrameCase{"ContentOnly", Setup::ContentOnly}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nolvex

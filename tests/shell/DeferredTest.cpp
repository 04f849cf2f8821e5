/*
 * Drives DeferredView and openDeferred with a part whose load ends only when the test calls
 * finish, so the states before and after the end can be checked apart. Views and open requests
 * meet in the container, which is why one load serves several of them. A test makes its
 * requesters, finishes the load with success or failure, then checks what was built or run. After
 * a failure the next request must start a new load, and a requester destroyed meanwhile must be
 * left out.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

#include "core/cells/Container.h"
#include "support/AppFixture.h"
#include "widgets/common/DeferredView.h"

namespace nolvex {
namespace {

// A part whose loads the test finishes by hand.
struct ManualPart {
  // Callbacks of loads begun and not yet finished, oldest first.
  std::vector<std::function<void(const Status&)>> waiting;
  int started = 0;
  // The loader keeps a pointer to this object, so a ManualPart must stay where it was built: a
  // copy's part would count into the original.
  DeferredPart part{"manual", [this](std::function<void(const Status&)> done) {
                      ++started;
                      waiting.push_back(std::move(done));
                    }};
  void finish(const Status& status) {
    // Emptied before the calls, since a callback that starts another load would push onto the list
    // being walked.
    auto all = std::move(waiting);
    for (auto& done : all) done(status);
  }
};

QWidget* labelled(QWidget* parent) {
  return new QLabel(QStringLiteral("part"), parent);
}

class DeferredTest : public testing::AppFixture {};

TEST_F(DeferredTest, ViewsOfOnePartShareOneLoadAndShowItWhenDone) {
  ManualPart manual;
  DeferredView first(container(), manual.part, labelled);
  DeferredView second(container(), manual.part, labelled);
  EXPECT_EQ(manual.started, 1);
  EXPECT_FALSE(first.isReady());
  manual.finish(Status::success());
  EXPECT_TRUE(first.isReady());
  EXPECT_TRUE(second.isReady());
  // A later view of a loaded part shows it at once, without loading again.
  DeferredView third(container(), manual.part, labelled);
  EXPECT_TRUE(third.isReady());
  EXPECT_EQ(manual.started, 1);
  // Finding the label proves that labelled ran, not only that the state says ready.
  EXPECT_TRUE(third.findChild<QLabel*>());
}

TEST_F(DeferredTest, AFailedLoadOffersARetryThatLoadsAfresh) {
  ManualPart manual;
  DeferredView view(container(), manual.part, labelled);
  manual.finish(Status::failure("disk unplugged"));
  EXPECT_TRUE(view.hasError());
  auto* button = view.findChild<QAbstractButton*>("deferredRetry");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->text(), QStringLiteral("Couldn't load this. Try again"));

  button->click();
  EXPECT_FALSE(view.hasError());
  EXPECT_EQ(manual.started, 2);
  manual.finish(Status::failure("still unplugged"));
  EXPECT_TRUE(view.hasError());
  view.retry();
  // The earlier finish emptied the waiting list, so this reaches the view only if retry started a
  // third load.
  manual.finish(Status::success());
  EXPECT_TRUE(view.isReady());
}

TEST_F(DeferredTest, AViewGoneBeforeTheLoadEndsIsLeftAlone) {
  ManualPart manual;
  auto* view = new DeferredView(container(), manual.part, labelled);
  delete view;
  manual.finish(Status::success());
  DeferredView next(container(), manual.part, labelled);
  EXPECT_TRUE(next.isReady());
}

TEST_F(DeferredTest, AFailedOpenDoesNotPoisonTheNextOne) {
  ManualPart manual;
  QWidget context;
  QStringList log;
  openDeferred(
      container(), &context, manual.part, [&] { log << "ran"; },
      [&](const QString& error) { log << error; });
  manual.finish(Status::failure("offline"));
  EXPECT_EQ(log, QStringList{"offline"});

  // The failed load was dropped: the next request starts a new one instead of failing at once.
  openDeferred(container(), &context, manual.part, [&] { log << "ran"; });
  EXPECT_EQ(manual.started, 2);
  manual.finish(Status::success());
  EXPECT_EQ(log, (QStringList{"offline", "ran"}));
}

TEST_F(DeferredTest, AnOpenWhoseContextIsGoneRunsNothing) {
  ManualPart manual;
  auto* context = new QWidget;
  bool ran = false;
  openDeferred(container(), context, manual.part, [&] { ran = true; });
  delete context;
  manual.finish(Status::success());
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace nolvex

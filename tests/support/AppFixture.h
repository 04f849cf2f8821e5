#pragma once
// Test fixture: a fresh container with a temporary application-support folder, a fixed clock,
// a frame clock moved by hand, motion off and no network.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <memory>

#include "core/Clock.h"
#include "core/cells/Container.h"
#include "core/motion/FrameSource.h"
#include "platform/PlatformCells.h"

namespace nolvex {
class TooltipFilter;
}

namespace nolvex::testing {

// Local 2025-06-10 10:15:00, a Tuesday.
QDateTime defaultTestNow();

// Runs the event loop until nothing is pending (deferred disposals, coalesced notifications).
void drainEvents();

class AppFixture : public ::testing::Test {
 protected:
  AppFixture();
  ~AppFixture() override;

  Container& container() { return *container_; }
  FixedClock& clock() { return *clock_; }
  // The frames of the container's ticker: none come unless the test moves this clock.
  ManualFrameSource& frames() { return *frames_; }
  const QString& root() const { return root_; }
  // The application-support folder inside the temporary root.
  QString supportFolder() const;
  // The planner's tooltip filter over the application, as start-up installs it; made on first
  // use and removed with the fixture.
  TooltipFilter& tooltips();

 private:
  QTemporaryDir dir_;
  QString root_;
  std::shared_ptr<FixedClock> clock_;
  ManualFrameSource* frames_;
  std::unique_ptr<Container> container_;
  std::unique_ptr<TooltipFilter> tooltips_;
};

}  // namespace nolvex::testing

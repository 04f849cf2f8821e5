#include "support/AppFixture.h"

#include <QAbstractEventDispatcher>
#include <QThread>

#include "core/motion/MotionCells.h"
#include "platform/CredentialStoreCell.h"
#include "platform/MemoryCredentialStore.h"
#include "state/settings/SettingsBindings.h"
#include "support/FakeHttpClient.h"
#include "widgets/common/TooltipFilter.h"

namespace nolvex::testing {

QDateTime defaultTestNow() {
  return QDateTime(QDate(2025, 6, 10), QTime(10, 15));
}

void drainEvents() {
  for (int i = 0; i < 10; ++i) {
    QCoreApplication::sendPostedEvents();
    // Outside a running event loop, deleteLater is only carried out when asked for by name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

AppFixture::AppFixture()
    : root_(dir_.path()),
      clock_(std::make_shared<FixedClock>(defaultTestNow())),
      container_(std::make_unique<Container>()) {
  bindStoredSettings(*container_);
  container_->overrideWith(clockProvider, std::shared_ptr<const Clock>(clock_));
  auto frames = std::make_unique<ManualFrameSource>();
  frames_ = frames.get();
  container_->overrideWith(frameTickerProvider, std::make_shared<FrameTicker>(std::move(frames)));
  // Animations jump to their end, so a test sees the final look at once.
  container_->overrideWith(motionEnabledProvider, false);
  container_->overrideWith(appFoldersProvider, std::shared_ptr<const AppFolders>(
                                                   std::make_shared<RootedAppFolders>(root_)));
  // Tests never reach the network: a request is refused at once unless a test answers it. Real
  // lookups would also outlive the test's objects.
  container_->overrideWith(httpClientProvider,
                           std::shared_ptr<HttpClient>(std::make_shared<FakeHttpClient>()));
  // Nor the desktop's keyring: secrets a test keeps stay in the test.
  container_->overrideWith(credentialStoreProvider,
                           std::shared_ptr<CredentialStore>(std::make_shared<MemoryCredentialStore>()));
}

AppFixture::~AppFixture() {
  // Views the test let go of with deleteLater still read the container as they go.
  drainEvents();
  tooltips_.reset();
  container_.reset();
  drainEvents();
}

TooltipFilter& AppFixture::tooltips() {
  if (!tooltips_) tooltips_ = std::make_unique<TooltipFilter>(*container_);
  return *tooltips_;
}

QString AppFixture::supportFolder() const {
  return *RootedAppFolders(root_).applicationSupport();
}

}  // namespace nolvex::testing

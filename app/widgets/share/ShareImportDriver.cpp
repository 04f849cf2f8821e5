/*
 * Each change to a watched cell re-runs one check, build(), which returns early until all its
 * conditions hold at once, so the order in which they come true does not matter. It then defers to
 * importLink(), which empties the link cell, fetches the link from the share host and adds its
 * template through the task repository. Emptying the cell is what keeps one arrival from being
 * imported twice.
 */
#include "widgets/share/ShareImportDriver.h"

#include <QTimer>
#include <QWidget>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/account/LoginGate.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"
#include "state/share/ShareHost.h"
#include "state/share/ShareHostCells.h"
#include "state/share/ShareImportCells.h"
#include "state/shell/TourCells.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"

namespace nolvex {

ShareImportDriver::ShareImportDriver(Container& container, QWidget* screen)
    : QObject(screen), container_(container), screen_(screen) {
  auto rebuild = [this](const auto&) { build(); };
  container_.listen(importLinkProvider, this, rebuild);
  container_.listen(companionSettingsLoadedProvider, this, rebuild);
  container_.listen(companionSettingsProvider, this, rebuild);
  container_.listen(loginRequirementProvider, this, rebuild);
  container_.listen(introOnScreen, this, rebuild);
  container_.listen(tourRunningProvider, this, rebuild);
  // Checks the current values as well, for a link that was set before the driver was built.
  build();
}

void ShareImportDriver::build() {
  const std::optional<QString> id = container_.read(importLinkProvider);
  if (!id) return;
  if (!container_.read(companionSettingsLoadedProvider)) return;
  if (container_.read(companionSettingsProvider).onboarding.step != OnboardingStep::settled) return;
  if (container_.read(introOnScreen)) return;
  if (container_.read(tourRunningProvider)) return;
  if (container_.read(loginRequirementProvider) == LoginRequirement::required) return;
  // After the current event, and only if nothing replaced or took the id meanwhile.
  QTimer::singleShot(0, this, [this, id] {
    // Several builds may queue a timer for the same id; the first one clears the cell, so the rest
    // compare unequal and do nothing.
    if (container_.read(importLinkProvider) == id) importLink(*id);
  });
}

void ShareImportDriver::importLink(const QString& id) {
  // Cleared first, so a build during the fetch finds nothing to import.
  container_.set(importLinkProvider, std::optional<QString>());
  // Looked up now, while the screen exists; the guarded pointer turns null if the bar is destroyed
  // before the answer.
  QPointer<SnackBar> bar = screen_ ? &windowSnackBar(container_, screen_) : nullptr;
  // The container outlives the answer in the app; a test's may not.
  QPointer<Container> container = &container_;
  // The callback holds guarded pointers and not the driver itself, so it can finish after the
  // driver is gone.
  container_.read(shareHostProvider)
      ->fetchLink(id, [container, bar](std::optional<ShareLink> link) {
        if (!container) return;
        if (!link) {
          if (bar) {
            bar->showMessage(QStringLiteral("That link's gone — it may have expired."), kGoneMs);
          }
          return;
        }
        if (const std::optional<QString> refusal = link->importRefusal()) {
          if (bar) bar->showMessage(*refusal, kGoneMs);
          return;
        }
        auto made = container->read(taskRepositoryProvider)->pages().applyTemplate(link->templ);
        if (!made) {
          // The id is already cleared here, so a failed write is not retried.
          printDiagnostic(QStringLiteral("could not add the shared task"), made.error());
          return;
        }
        if (bar) {
          bar->showMessage(QStringLiteral("\"%1\" is in your tray.").arg(made->title), kImportedMs);
        }
      });
}

}  // namespace nolvex

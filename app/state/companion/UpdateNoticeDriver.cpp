/*
 * Compares the installed build with the latest one in the app configuration and has the companion
 * say one of two notices. A change of the configuration or of the loaded flag runs check(), which
 * picks the notice; sayLater() speaks it from the event loop and, for a newer build, goes on to
 * store its number. Two members hold back repeats within a run, the stored number across runs.
 */
#include "state/companion/UpdateNoticeDriver.h"

#include <QTimer>
#include <exception>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/companion/CompanionController.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/config/AppConfigCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {
namespace {

const QString kOutdatedNotice =
    QStringLiteral("there's a newer version of me — I'll pick it up the next time you open me.");
const QString kNewerBuildNotice = QStringLiteral(
    "a little something new landed for me — I'll be up to date whenever you next open me.");
const QString kNoticeFeeling = QStringLiteral("content");

}  // namespace

UpdateNoticeDriver::UpdateNoticeDriver(Container& container, QObject* parent)
    : QObject(parent), container_(container) {
  setObjectName(QStringLiteral("UpdateNoticeDriver"));
  container_.listen(appConfigProvider, this, [this](const auto&) { check(); });
  container_.listen(companionSettingsLoadedProvider, this, [this](const auto&) { check(); });
  check();
}

void UpdateNoticeDriver::check() {
  // Before the settings arrive, the default record could not tell that this build was already
  // announced; the listener on the loaded flag checks again later.
  if (!container_.read(companionSettingsLoadedProvider)) return;
  const std::optional<qint64> installed = container_.read(installedBuildProvider);
  const AppConfig config = container_.read(appConfigProvider);
  if (!installed || !config.latestBuild) return;
  const qint64 latest = *config.latestBuild;
  if (config.isOutdated(installed)) {
    if (outdatedGiven_) return;
    // Set before the notice is spoken, because another check may run before the timer fires.
    outdatedGiven_ = true;
    sayLater(kOutdatedNotice, std::nullopt);
    return;
  }
  // With build 12 installed and 14 the latest, 14 is announced once; if 15 follows in the same
  // run, it is announced as well.
  if (*installed >= latest || announced_ == latest) return;
  if (container_.read(companionSettingsProvider).updateNoticeBuild == latest) return;
  announced_ = latest;
  sayLater(kNewerBuildNotice, latest);
}

void UpdateNoticeDriver::sayLater(const QString& text, std::optional<qint64> recordBuild) {
  // Owned by this object: a notice pending when the driver goes away is never said.
  QTimer::singleShot(0, this, [this, text, recordBuild] {
    container_.read(companionControllerProvider).remark(text, std::nullopt, kNoticeFeeling);
    if (recordBuild) recordAnnounced(*recordBuild);
  });
}

void UpdateNoticeDriver::recordAnnounced(qint64 build) {
  try {
    SettingsStore& store = container_.read(taskRepositoryProvider)->settings();
    // The store's cached record comes first because the whole record is written back: a cell that
    // lags behind would undo the latest change.
    CompanionSettings next = store.cachedCompanionSettings()
                                 ? *store.cachedCompanionSettings()
                                 : container_.read(companionSettingsProvider);
    next.updateNoticeBuild = build;
    if (const Status stored = store.setCompanionSettings(next); !stored) {
      printDiagnostic(QStringLiteral("could not remember the announced build"), stored.error());
    }
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("could not remember the announced build"),
                    QString::fromUtf8(error.what()));
  }
}

}  // namespace nolvex

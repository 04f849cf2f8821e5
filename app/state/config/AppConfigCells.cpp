/*
 * Carries the app configuration from its source to its readers: the source's reports become a
 * stream, and the stream's latest value becomes the current configuration. The update gate follows
 * from that and the installed build number.
 */
#include "state/config/AppConfigCells.h"

namespace nolvex {

const Cell<std::shared_ptr<AppConfigSource>> appConfigSourceProvider{
    "appConfigSourceProvider",
    [](Ref&) -> std::shared_ptr<AppConfigSource> { return std::make_shared<LaunchAppConfig>(); }};

const StreamCell<AppConfig> appConfigStreamProvider{
    "appConfigStreamProvider", [](Ref& ref, Emitter<AppConfig> out) {
      auto source = ref.watch(appConfigSourceProvider);
      // What watch() returns is registered as the clean-up, to be run when this cell is disposed.
      ref.onDispose(source->watch([out](const AppConfig& config) { out.value(config); }));
    }};

const Cell<AppConfig> appConfigProvider{"appConfigProvider", [](Ref& ref) {
                                          const auto& stream = ref.watch(appConfigStreamProvider);
                                          if (stream.hasValue()) return stream.value();
                                          // Read without watching, since the stream cell above
                                          // already follows a change of source.
                                          return ref.read(appConfigSourceProvider)->initial();
                                        }};

const Cell<std::optional<qint64>> installedBuildProvider{
    "installedBuildProvider",
    [](Ref&) { return InstallFacts::numberIn(InstallFacts::versionText()); }};

const Cell<bool> updateRequiredProvider{
    "updateRequiredProvider", [](Ref& ref) {
      // The build number may be none when the version text yields no number; isOutdated receives
      // it as it is.
      return ref.watch(appConfigProvider)
          .isOutdated(InstallFacts::numberIn(InstallFacts::versionText()));
    }};

}  // namespace nolvex

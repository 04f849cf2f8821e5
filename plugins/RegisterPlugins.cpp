#include "RegisterPlugins.h"

#include "platform/PlatformRegistry.h"
#include "BuildSettings.h"
#include "cloud/HttpsCloudDocuments.h"
#include "window/QtWindowManager.h"

namespace nolvex::plugins {

// The fixed order: audio players, cloud documents, file picker, cloud sign-in, cloud core,
// hotkeys, notifications, media player, audio recorder, speech, tray, link launcher, window
// manager. A channel with no plug-in on this machine is left out; the app then sees it as
// unavailable.
void registerGeneratedPlugins(PlatformRegistry& registry) {
  const QUrl configUrl(QString::fromUtf8(build::kAppConfigUrl));
  if (configUrl.isValid() && !configUrl.isEmpty()) {
    registry.registerPlugin(QString::fromLatin1(CloudDocuments::kChannel),
                            std::make_shared<HttpsCloudDocuments>(configUrl));
  }
  registry.registerPlugin(QString::fromLatin1(WindowManager::kChannel),
                          std::make_shared<QtWindowManager>());
}

}  // namespace nolvex::plugins

#include "state/sync/CloudSyncCells.h"

#include <QUrl>

#include "BuildSettings.h"
#include "platform/PlatformCells.h"
#include "state/account/AuthCells.h"
#include "state/account/SharedAccountGateway.h"
#include "state/sync/HttpCloudSync.h"

namespace nolvex {

const Cell<std::shared_ptr<CloudSyncTransport>> cloudSyncTransportProvider{
    "cloudSyncTransportProvider", [](Ref& ref) -> std::shared_ptr<CloudSyncTransport> {
      auto gateway = std::dynamic_pointer_cast<SharedAccountGateway>(ref.watch(authGatewayProvider));
      HttpCloudSync::TokenSource token;
      if (gateway) {
        token = [gateway](std::function<void(std::optional<QString>)> done) {
          gateway->token(std::move(done));
        };
      }
      return std::make_shared<HttpCloudSync>(QUrl(QString::fromUtf8(build::kSyncUrl)),
                                             std::move(token), ref.read(httpClientProvider));
    }};

const StateCell<std::optional<CloudSyncState>> cloudSyncStatusProvider{
    "cloudSyncStatusProvider",
    [](Ref&) -> std::optional<CloudSyncState> { return std::nullopt; }};

}  // namespace nolvex

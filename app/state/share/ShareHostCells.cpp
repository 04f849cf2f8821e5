/*
 * Supplies the share host cell, which holds the absent host by default and the live one after
 * binding. The live host gets its address from the build settings, and its token source, HTTP
 * client and clock from other cells.
 */
#include "state/share/ShareHostCells.h"

#include <QUrl>

#include "BuildSettings.h"
#include "core/Clock.h"
#include "core/cells/Container.h"
#include "platform/PlatformCells.h"
#include "state/account/AuthCells.h"
#include "state/account/SharedAccountGateway.h"
#include "state/share/CloudflareShareHost.h"

namespace nolvex {

const Cell<std::shared_ptr<ShareHost>> shareHostProvider{
    "shareHostProvider",
    [](Ref&) -> std::shared_ptr<ShareHost> { return std::make_shared<AbsentShareHost>(); }};

void bindShareHost(Container& container) {
  container.overrideFactory(shareHostProvider, [](Ref& ref) -> std::shared_ptr<ShareHost> {
    // With a gateway of another type the cast gives null and the token source stays empty;
    // publishing then ends as signedOut, while downloads still work.
    auto gateway = std::dynamic_pointer_cast<SharedAccountGateway>(ref.read(authGatewayProvider));
    CloudflareShareHost::TokenSource token;
    if (gateway) {
      token = [gateway](std::function<void(std::optional<QString>)> done) {
        gateway->token(std::move(done));
      };
    }
    std::shared_ptr<const Clock> clock = ref.read(clockProvider);
    // The lambda shares ownership of the clock, so the host can ask for the time as long as it
    // lives.
    return std::make_shared<CloudflareShareHost>(QUrl(QString::fromUtf8(build::kShareHostUrl)),
                                                 std::move(token), ref.read(httpClientProvider),
                                                 [clock] { return clock->now(); });
  });
}

}  // namespace nolvex

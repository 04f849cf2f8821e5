/*
 * Stands in for a share host by calling back before each request returns, and forms the host name
 * that links are shown with.
 */
#include <QUrl>

#include "BuildSettings.h"
#include "state/share/ShareHost.h"

namespace nolvex {

QString shareHostNameOf(const QString& origin) {
  const QUrl url(origin);
  const int port = url.port();
  return port < 0 ? url.host() : QStringLiteral("%1:%2").arg(url.host()).arg(port);
}

AbsentShareHost::AbsentShareHost()
    : host_(shareHostNameOf(QString::fromUtf8(build::kShareHostUrl))) {}

void AbsentShareHost::publish(const TaskTemplate&, Expiry, Published done) {
  done(ShareResult::failed(ShareFailure::notConfigured));
}

void AbsentShareHost::fetchLink(const QString&, Fetched done) {
  done(std::nullopt);
}

}  // namespace nolvex

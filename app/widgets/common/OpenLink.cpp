/*
 * Parses text into a web URL and hands it to the platform's link launcher, showing a snack bar
 * when the text is refused or the launcher reports failure. isOpenableLink and openLink share
 * openableUrlOf, so both judge a text alike.
 */
#include "widgets/common/OpenLink.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "platform/LinkLauncher.h"
#include "platform/PlatformCells.h"
#include "widgets/common/SnackBarHost.h"

namespace nolvex {

namespace {

std::optional<QUrl> openableUrlOf(const QString& text) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  if (!url.isValid()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;
  if (url.host().isEmpty()) return std::nullopt;
  return url;
}

}  // namespace

bool isOpenableLink(const QString& text) { return openableUrlOf(text).has_value(); }

void openLink(Container& container, QWidget* view, const QString& text) {
  // Turns null if the view is destroyed before the launcher returns; the failure message is then
  // skipped.
  const QPointer<QWidget> shown(view);
  const std::optional<QUrl> url = openableUrlOf(text);
  if (!url) {
    if (shown) showSnackBar(container, shown, QStringLiteral("Only http and https links can be opened"));
    return;
  }
  const bool opened = platformPlugin<LinkLauncher>(container)->openUrl(*url);
  if (!opened && shown) showSnackBar(container, shown, QStringLiteral("Could not open that link"));
}

}  // namespace nolvex

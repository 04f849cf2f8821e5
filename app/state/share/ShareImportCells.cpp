/*
 * Carries a share id from command-line arguments to the cell where the import picks it up. This
 * start's arguments and those handed over by later starts go through the same parsing, which
 * accepts a bare id or an https address on the bound share host.
 */
#include "state/share/ShareImportCells.h"

#include <QUrl>

#include "core/cells/Container.h"
#include "models/share/ShareIds.h"
#include "platform/InstanceHandOff.h"
#include "state/share/ShareHost.h"
#include "state/share/ShareHostCells.h"

namespace nolvex {

const StateCell<std::optional<QString>> importLinkProvider{
    "importLinkProvider", [](Ref&) -> std::optional<QString> { return std::nullopt; }};

const StateCell<bool> introOnScreen{"introOnScreen", [](Ref&) { return false; }};

std::optional<QString> shareIdOfArgument(const QString& argument, const QString& host) {
  const QString text = argument.trimmed();
  // A bare id has no scheme, so it must be recognised before the address checks, which would turn
  // it down.
  if (ShareIds::looksReal(text)) return text;
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QStringLiteral("https") || !url.userInfo().isEmpty()) {
    return std::nullopt;
  }
  const int port = url.port();
  const QString authority =
      port < 0 ? url.host() : QStringLiteral("%1:%2").arg(url.host()).arg(port);
  if (authority.compare(host, Qt::CaseInsensitive) != 0) return std::nullopt;
  const QString prefix = QStringLiteral("/s/");
  // Percent escapes stay encoded, so the id is checked as it was written. A query or fragment is
  // not part of the path and is ignored.
  const QString path = url.path(QUrl::FullyEncoded);
  if (!path.startsWith(prefix)) return std::nullopt;
  const QString id = path.mid(prefix.size());
  if (!ShareIds::looksReal(id)) return std::nullopt;
  return id;
}

bool receiveShareArguments(Container& container, const QStringList& arguments) {
  const QString host = container.read(shareHostProvider)->host();
  std::optional<QString> id;
  for (const QString& argument : arguments) {
    if (auto named = shareIdOfArgument(argument, host)) id = named;
  }
  // Arguments without an id leave a link that is already waiting untouched.
  if (!id) return false;
  container.set(importLinkProvider, id);
  return true;
}

void followShareArguments(Container& container, InstanceHandOff& handOff,
                          const QStringList& arguments) {
  receiveShareArguments(container, arguments);
  // With the container as context object, the connection ends when the container does, so the
  // captured reference is not used after that.
  QObject::connect(
      &handOff, &InstanceHandOff::argumentsReceived, &container,
      [&container](const QStringList& received) { receiveShareArguments(container, received); });
}

}  // namespace nolvex

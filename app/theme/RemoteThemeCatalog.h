#pragma once
// The catalogue of online theme packs on the product's website, fetched through the HTTP client.

#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

#include "platform/HttpClient.h"
#include "theme/ThemePack.h"

namespace nolvex {

struct RemoteCatalogLimits {
  int timeoutMs = 8000;
  qint64 maxCatalogBytes = 1024 * 1024;
  qint64 maxManifestBytes = 256 * 1024;
  int maxEntries = 60;
};

// "/themes/catalog.json" on the website the build names.
QUrl remoteCatalogUrl();

// Fetches the catalogue and then each entry's manifest, one after the other, and calls done once
// with the packs that could be read; it never fails. Only https addresses on the catalogue's own
// host are requested.
void fetchRemoteThemes(std::shared_ptr<HttpClient> client, const QUrl& catalogUrl,
                       std::function<void(std::vector<RemoteTheme>)> done,
                       RemoteCatalogLimits limits = {});

}  // namespace nolvex

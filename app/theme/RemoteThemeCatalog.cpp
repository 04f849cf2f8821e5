/*
 * Downloads a JSON catalogue, then the manifests it names one request at a time, and hands the
 * parsed packs to a single callback. takeCatalog() queues the entries; next() and takeManifest()
 * then take turns until the queue is empty and finish() reports. A bad entry or failed request
 * only shortens the list, and a failed catalogue gives an empty one.
 */
#include "theme/RemoteThemeCatalog.h"

#include <QSet>

#include "BuildSettings.h"
#include "core/Json.h"
#include "theme/BuiltInThemePacks.h"
#include "theme/ThemePackManifest.h"

namespace nolvex {
namespace {

// 443 stands in for a missing port, so an address with an explicit :443 matches one that names no
// port.
bool sameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme() == b.scheme() && a.host() == b.host() && a.port(443) == b.port(443);
}

// Tests the text both as written and percent-decoded, so "%2e%2e/x" is refused like "../x". A name
// such as "a..b" is refused too.
bool mentionsParent(const QString& text) {
  return text.contains(QLatin1String("..")) ||
         QUrl::fromPercentEncoding(text.toUtf8()).contains(QLatin1String(".."));
}

// Walks the catalogue's entries one request at a time; holds itself alive through the callbacks.
class CatalogFetch : public std::enable_shared_from_this<CatalogFetch> {
 public:
  CatalogFetch(std::shared_ptr<HttpClient> client, QUrl catalogUrl,
               std::function<void(std::vector<RemoteTheme>)> done, RemoteCatalogLimits limits)
      : client_(std::move(client)),
        catalogUrl_(std::move(catalogUrl)),
        done_(std::move(done)),
        limits_(limits) {}

  void start() {
    if (catalogUrl_.scheme() != QLatin1String("https") || !catalogUrl_.isValid()) {
      return finish();
    }
    // shared_from_this() needs an owning shared_ptr, so the object must come from make_shared and
    // the request cannot be sent from the constructor.
    client_->send(
        request(catalogUrl_, limits_.maxCatalogBytes),
        [self = shared_from_this()](const HttpResponse& response) { self->takeCatalog(response); });
  }

 private:
  HttpRequest request(const QUrl& url, qint64 cap) const {
    HttpRequest r;
    r.url = url;
    r.timeoutMs = limits_.timeoutMs;
    r.maxBodyBytes = cap;
    return r;
  }

  void takeCatalog(const HttpResponse& response) {
    if (response.status != 200 || response.body.size() > limits_.maxCatalogBytes) return finish();
    const Json document = parseJson(std::string_view(
        response.body.constData(), static_cast<std::size_t>(response.body.size())));
    if (!document.is_object()) return finish();
    auto themes = document.find("themes");
    if (themes == document.end() || !themes->is_array()) return finish();
    for (const Json& entry : *themes) {
      // The cap counts raw entries, malformed ones included: with a limit of 60 the 61st is not
      // looked at.
      if (static_cast<int>(entries_.size()) >= limits_.maxEntries) break;
      entries_.push_back(entry);
    }
    next();
  }

  void next() {
    // index_ moves on before the request goes out, so the callback's next() continues with the
    // following entry.
    while (index_ < entries_.size()) {
      const std::optional<QUrl> manifest = manifestUrl(entries_[index_++]);
      if (!manifest) continue;
      client_->send(request(*manifest, limits_.maxManifestBytes),
                    [self = shared_from_this(), url = *manifest](const HttpResponse& response) {
                      self->takeManifest(url, response);
                      self->next();
                    });
      return;
    }
    finish();
  }

  std::optional<QUrl> manifestUrl(const Json& entry) const {
    if (!entry.is_object()) return std::nullopt;
    auto manifest = entry.find("manifest");
    if (manifest == entry.end() || !manifest->is_string()) return std::nullopt;
    const QString text = fromUtf8(manifest->get_ref<const std::string&>());
    if (mentionsParent(text)) return std::nullopt;
    // A relative path resolves against the catalogue: "ocean/pack.json" beside
    // /themes/catalog.json becomes /themes/ocean/pack.json. An absolute address survives only if
    // it has the same origin, which also keeps it on https.
    const QUrl resolved = catalogUrl_.resolved(QUrl(text));
    if (!resolved.isValid() || !sameOrigin(resolved, catalogUrl_)) return std::nullopt;
    return resolved;
  }

  void takeManifest(const QUrl& url, const HttpResponse& response) {
    if (response.status != 200 || response.body.size() > limits_.maxManifestBytes) return;
    // Keeps the address up to its last slash, so /themes/ocean/pack.json?v=2 gives /themes/ocean/
    // as the base passed to the parser.
    const QUrl folder =
        url.adjusted(QUrl::RemoveFilename | QUrl::RemoveQuery | QUrl::RemoveFragment);
    auto pack = ThemePackManifest::parse(QString::fromUtf8(response.body), folder.toString());
    // Built-in ids cannot be replaced from online, and of two entries with the same id the first
    // one parsed wins.
    if (!pack || isBuiltInThemePackId(pack->id) || seenIds_.contains(pack->id)) return;
    seenIds_.insert(pack->id);
    found_.push_back(RemoteTheme{*pack});
  }

  void finish() {
    if (!done_) return;
    // The callback is moved out and cleared before it runs, so a second finish() returns at once.
    auto done = std::move(done_);
    done_ = nullptr;
    done(std::move(found_));
  }

  std::shared_ptr<HttpClient> client_;
  QUrl catalogUrl_;
  std::function<void(std::vector<RemoteTheme>)> done_;
  RemoteCatalogLimits limits_;
  std::vector<Json> entries_;
  std::size_t index_ = 0;
  QSet<QString> seenIds_;
  std::vector<RemoteTheme> found_;
};

}  // namespace

QUrl remoteCatalogUrl() {
  QString base = QString::fromUtf8(build::kWebsiteUrl);
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return QUrl(base + QStringLiteral("/themes/catalog.json"));
}

void fetchRemoteThemes(std::shared_ptr<HttpClient> client, const QUrl& catalogUrl,
                       std::function<void(std::vector<RemoteTheme>)> done,
                       RemoteCatalogLimits limits) {
  // The temporary pointer is gone after this statement; from then on only the pending request's
  // callback keeps the fetch alive.
  std::make_shared<CatalogFetch>(std::move(client), catalogUrl, std::move(done), limits)->start();
}

}  // namespace nolvex

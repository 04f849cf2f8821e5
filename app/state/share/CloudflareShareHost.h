#pragma once
// The live share host: links PUT as JSON with the account's bearer token, and read back by
// anyone at "/s/<id>.json".

#include <QDateTime>
#include <QUrl>
#include <functional>
#include <memory>

#include "state/share/ShareHost.h"

namespace nolvex {

class HttpClient;

class CloudflareShareHost final : public ShareHost {
 public:
  using TokenSource = std::function<void(std::function<void(std::optional<QString>)>)>;
  using Now = std::function<QDateTime()>;

  // The largest link text sent, in UTF-8 bytes.
  static constexpr qsizetype kMaxUploadBytes = 262144;
  // A longer download is stopped and read as no link.
  static constexpr qint64 kMaxDownloadBytes = 3145728;
  static constexpr int kUploadLimitMs = 20000;
  static constexpr int kDownloadLimitMs = 30000;

  // origin: the web host's address ("https://<host>", or http on 127.0.0.1 in tests); uploads
  // and downloads go there, while public addresses always use https on its host name.
  // The limits are the waits for a whole answer.
  CloudflareShareHost(QUrl origin, TokenSource token, std::shared_ptr<HttpClient> http, Now now,
                      int uploadLimitMs = kUploadLimitMs, int downloadLimitMs = kDownloadLimitMs);

  QString host() const override;
  bool canPublish() const override { return true; }
  // The size check comes before the token is asked for; a blank or failing token source is
  // signedOut; anything but a 2xx answer is offline.
  void publish(const TaskTemplate& templ, Expiry expiry, Published done) override;
  // Nothing is sent for a text that cannot be an id; no authorization goes with the download.
  void fetchLink(const QString& id, Fetched done) override;

 private:
  QUrl pathOn(const QString& path) const;

  QUrl origin_;
  TokenSource token_;
  std::shared_ptr<HttpClient> http_;
  Now now_;
  int uploadLimitMs_;
  int downloadLimitMs_;
};

}  // namespace nolvex

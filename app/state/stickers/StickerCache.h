#pragma once
// The one cache of sticker pictures: the "stickers" folder of the application-support folder,
// filled by downloads shared per sticker while they run.

#include <QHash>
#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/cells/Cells.h"
#include "utils/stickers/Sticker.h"

namespace nolvex {

class AppFolders;
class HttpClient;
struct HttpResponse;

// How long each phase of a download may take and how large a picture may be.
struct StickerDownloadLimits {
  int connectMs = 12000;
  int openMs = 12000;
  int headMs = 12000;
  int silenceMs = 12000;  // between two parts of the body
  qint64 maxBytes = 8 * 1024 * 1024;
};

// Where pictures come from: the sticker's own path on this host.
struct StickerSource {
  QUrl host;
  StickerDownloadLimits limits;
  // Plain HTTP to the loopback address, for a stand-in server in tests; otherwise HTTPS only.
  bool allowLoopbackHttp = false;

  // The image host of this build, over HTTPS, with the standard limits.
  static StickerSource ofBuild();
};

class StickerCache final : public QObject {
  Q_OBJECT

 public:
  using Answer = std::function<void(std::optional<QString>)>;

  StickerCache(std::shared_ptr<HttpClient> client, std::shared_ptr<const AppFolders> folders,
               StickerSource source);

  // The cache folder, made when missing; found once and then remembered. None when the
  // application-support folder cannot be had.
  std::optional<QString> store();
  // The picture's file name: the id with every character but A-Z, a-z, 0-9, ".", "_" and "-"
  // replaced by "_", then ".webp", so that it never leaves the cache folder.
  static QString name(const Sticker& sticker);
  // The cached picture in folder, when it holds at least one byte.
  static std::optional<QString> cached(const Sticker& sticker, const QString& folder);
  // Answers the picture's file, later and never inside the call, or none on any failure.
  // Calls for a sticker whose fetch is running share it; a finished fetch is forgotten, so the
  // next call after a failure tries again.
  void fetch(const Sticker& sticker, Answer done);
  bool isFetching(const QString& stickerId) const { return waiting_.contains(stickerId); }

 private:
  std::optional<QUrl> requestUrl(const Sticker& sticker) const;
  void takeAnswer(const QString& stickerId, const QString& folder, const QString& fileName,
                  const HttpResponse& response);
  void finishLater(const QString& stickerId, std::optional<QString> file);
  void finish(const QString& stickerId, const std::optional<QString>& file);

  std::shared_ptr<HttpClient> client_;
  std::shared_ptr<const AppFolders> folders_;
  StickerSource source_;
  std::optional<QString> folder_;
  QHash<QString, std::vector<Answer>> waiting_;
};

extern const Cell<std::shared_ptr<StickerCache>> stickerCacheProvider;

}  // namespace nolvex

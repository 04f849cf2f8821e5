#pragma once
// The pictures of the media blocks: each decoded off the main thread at the height it is shown
// at (never at full size) and kept in a small cache keyed by file, modification time and height.

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/cells/Cells.h"

namespace nolvex {

// What one look at a stored path tells: a regular file is there (links followed), and when it
// last changed. A folder, a device, a pipe or nothing at all is absent. One file-system lookup.
struct BlockPictureFile {
  bool present = false;
  qint64 modifiedMs = 0;
};
BlockPictureFile lookUpBlockPicture(const QString& path);

// Reads the picture at most `height` pixels high (a smaller one keeps its size), turned the way
// its metadata says. Null when the path is not a regular file, the bytes are no picture, or the
// decode would pass the allocation limit. Blocking: runs on a worker.
QImage decodeBlockPicture(const QString& path, int height);

struct BlockPictureKey {
  QString path;
  qint64 modifiedMs = 0;
  int height = 0;

  QString text() const;
};

class BlockPictureCache final : public QObject {
  Q_OBJECT

 public:
  BlockPictureCache();
  ~BlockPictureCache() override;

  // The decoded picture (null when it could not be decoded) once the key is done; otherwise none,
  // and the key's one decode is under way: ready runs on the main thread when it ends, while
  // context lives.
  std::optional<QImage> picture(const BlockPictureKey& key, QObject* context,
                                std::function<void()> ready);
  // How many decodes were started since the cache was made.
  int decodesStarted() const { return decodesStarted_; }

 private:
  struct Waiter {
    QPointer<QObject> context;
    std::function<void()> ready;
  };
  void finish(const QString& key, const QImage& image);

  QCache<QString, QImage> done_;
  QHash<QString, std::vector<Waiter>> pending_;
  int decodesStarted_ = 0;
};

// One cache per application.
extern const Cell<std::shared_ptr<BlockPictureCache>> blockPicturesProvider;

}  // namespace nolvex

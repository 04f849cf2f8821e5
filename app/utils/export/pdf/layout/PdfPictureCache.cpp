/*
 * Keeps one decoded picture for each path and decodes it again only when a box outgrows the one it
 * was loaded for.
 */
#include "utils/export/pdf/layout/PdfPictureCache.h"

#include <QFile>
#include <QFileInfo>

#include "utils/export/pdf/layout/PdfImageData.h"

namespace nolvex {

std::shared_ptr<const PdfImageData> PdfPictureCache::load(const QString& path, QSizeF box) {
  const auto found = loaded_.constFind(path);
  if (found != loaded_.constEnd()) {
    const bool bigEnough = found->box.width() >= box.width() && found->box.height() >= box.height();
    // A failed load is an answer too: the file is not tried again, whatever the box.
    if (!found->image || bigEnough) return found->image;
  }
  Loaded entry{nullptr, box};
  // Covers both boxes, so that alternating requests do not reload: 100 by 50 and 60 by 80 give 100
  // by 80.
  if (found != loaded_.constEnd()) entry.box = found->box.expandedTo(box);
  const QFileInfo info(path);
  if (info.isFile() && info.size() > 0 && info.size() <= kMostFileBytes) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
      // The extra byte reveals a file that grew past the limit after its size was taken.
      const QByteArray bytes = file.read(kMostFileBytes + 1);
      if (bytes.size() == info.size()) {
        entry.image = PdfImageData::fromBytes(bytes, entry.box, kMostDecodedMegabytes);
      }
    }
  }
  loaded_.insert(path, entry);
  return entry.image;
}

}  // namespace nolvex

#pragma once
// The pictures of one document, loaded from their files once per path and never decoded larger
// than twice the size they are drawn at.

#include <QHash>
#include <QSizeF>
#include <QString>
#include <memory>

namespace nolvex {

struct PdfImageData;

class PdfPictureCache {
 public:
  // The largest picture file that is read at all.
  static constexpr qint64 kMostFileBytes = 12LL * 1024 * 1024;
  // The most memory one decoded picture may take, in MiB.
  static constexpr int kMostDecodedMegabytes = 256;

  // The picture of the file, fit to cover a box of that size in points: nothing when the file is
  // missing, empty, larger than kMostFileBytes or not a picture that decodes within the limit.
  std::shared_ptr<const PdfImageData> load(const QString& path, QSizeF box);

 private:
  struct Loaded {
    std::shared_ptr<const PdfImageData> image;  // null: the file did not load
    QSizeF box;                                 // the largest box it was loaded for
  };
  QHash<QString, Loaded> loaded_;
};

}  // namespace nolvex

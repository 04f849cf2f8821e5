#pragma once
// The images of block bodies and borders recently painted, keyed by everything they show (size,
// colours, style, texture, opacity and pixel ratio), so that a frame redraws only what changes
// per block; the least recently used are dropped beyond a pixel budget.

#include <QHash>
#include <QImage>
#include <QPainter>
#include <functional>
#include <list>

#include "widgets/timeline/BlockChrome.h"
#include "widgets/timeline/TextureTiles.h"

namespace nolvex {

class BlockBodies {
 public:
  // Blocks wider than this (in device pixels) are drawn afresh instead: one image would be large
  // and a block that wide is rare.
  static constexpr int kMaxImageWidth = 2048;

  explicit BlockBodies(qint64 pixelBudget = 4 * 1024 * 1024);

  // Draws the body (or the border) of the block whose origin is the painter's, which must lie on
  // a whole device pixel. False when the block is too wide to keep; nothing is drawn then.
  bool paintBody(QPainter& painter, const BlockChrome& chrome, TextureTiles& textures);
  bool paintBorder(QPainter& painter, const BlockChrome& chrome);

  int size() const { return static_cast<int>(entries_.size()); }
  qint64 pixels() const { return pixels_; }
  // How often an image was painted afresh.
  int renders() const { return renders_; }

 private:
  struct Key {
    BlockChrome chrome;
    qreal pixelRatio;
    bool border;
    bool operator==(const Key&) const = default;
  };
  friend size_t qHash(const Key& key, size_t seed);
  struct Entry {
    QImage image;
    std::list<Key>::iterator use;
  };

  bool paint(QPainter& painter, const Key& key, const std::function<void(QPainter&)>& render);
  void trim();

  qint64 budget_;
  qint64 pixels_ = 0;
  int renders_ = 0;
  std::list<Key> uses_;  // most recent first
  QHash<Key, Entry> entries_;
};

}  // namespace nolvex

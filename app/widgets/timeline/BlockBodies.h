#pragma once
// The images of block bodies and borders recently painted, keyed by everything they show (size,
// colours, style, texture, opacity and pixel ratio), so that a frame redraws only what changes
// per block; the least recently used are dropped beyond a pixel budget.
//
// A block at a width seen for the first time is put together from two images: its long left
// part, cut from the image of a longer block of the same look (the same for every width up to
// that length), and its right end, kept per width modulo the texture's period. So a zoom, which
// changes every block's width on every frame, paints few images afresh, and the pixels are those
// of one image of the block; a width asked for in two frames in a row is kept whole, one image
// to draw.

#include <QHash>
#include <QImage>
#include <QPainter>
#include <list>
#include <optional>

#include "widgets/timeline/BlockChrome.h"
#include "widgets/timeline/TextureTiles.h"

namespace nolvex {

class CoverPatch;

// What an image of a block holds: the body (shadows, gradient, texture, accents), its outline,
// or both at once where nothing is painted between them.
enum class BlockLayer { body, border, bodyWithBorder };

class BlockBodies {
 public:
  // Blocks wider than this (in device pixels) are drawn afresh instead: one image would be large
  // and a block that wide is rare.
  static constexpr int kMaxImageWidth = 2048;

  explicit BlockBodies(qint64 pixelBudget = 4 * 1024 * 1024);

  // Draws a layer of the block whose origin is the painter's, which must lie on a whole device
  // pixel. False when the block is too wide to keep; nothing is drawn then. Columns that `hidden`
  // holds over the block's whole height (device pixels that blocks drawn later cover with opaque
  // paint) are left out; the edges above and below it are still drawn.
  bool paint(QPainter& painter, const BlockChrome& chrome, BlockLayer layer, TextureTiles& textures,
             const CoverPatch* hidden = nullptr);

  // A new frame begins: a width asked for in two frames in a row is kept whole from then on.
  void beginFrame() {
    ++frame_;
    putTogether_.clear();
  }

  int size() const { return static_cast<int>(entries_.size()); }
  qint64 pixels() const { return pixels_; }
  // How often an image was painted afresh.
  int renders() const { return renders_; }
  // How often a whole block's image was joined from the images of its parts.
  int joins() const { return joins_; }

 private:
  enum class Piece { whole, leftPart, rightEnd };
  struct Key {
    BlockChrome chrome;  // of the block the image is cut from
    qreal pixelRatio;
    BlockLayer layer;
    Piece piece;
    int hints;    // the painter's render hints
    size_t look;  // a hash of the chrome but for its width, worked out once per block
    bool operator==(const Key&) const = default;
  };
  friend size_t qHash(const Key& key, size_t seed);
  struct Entry {
    QImage image;
    QRect ink;  // the pixels that are not wholly transparent lie inside it
    std::list<Key>::iterator use;
  };
  // How a block of this look and width is put together; sizes in device pixels.
  struct Plan {
    qreal ratio;
    int columns;  // the block's width
    int rows;     // the block's height
    int margin;   // room around the block in each image
    std::optional<Key> whole;
    std::optional<Key> leftPart;
    std::optional<Key> rightEnd;
    int rightEndFrom = 0;  // column of the block where its right end begins
    int minColumns = 0;    // the narrowest block put together
  };

  // A block put together from parts in this frame, and the images of its parts found so far, so
  // that the next blocks of its look and width find them at once. The images are those kept at
  // `generation`; once another is kept or dropped they are looked up again.
  struct PutTogether {
    Plan plan;
    quint64 generation = 0;
    const Entry* leftPart = nullptr;
    const Entry* rightEnd = nullptr;
    const Entry* anyRightEnd = nullptr;  // the stand-in for a hidden right end
  };
  // Draws the block from its parts; `hiddenFrom` as for drawColumns.
  void drawParts(QPainter& painter, const Key& whole, PutTogether& parts, int hiddenFrom,
                 TextureTiles& textures);
  // The image of a part, from `slot` when still kept as found.
  const Entry& partOf(PutTogether& parts, const Entry* PutTogether::*slot, const Key& key,
                      TextureTiles& textures);

  // `hiddenFrom`: the image column from which the block lies under blocks drawn later.
  // `whole`: the key of the block's whole image.
  // The frames each width served from parts was asked for in without a break: the first, the last.
  struct Asked {
    quint64 since;
    quint64 last;
  };
  // `asked`: the frames the width was asked for in, none when it was not.
  std::optional<Plan> planOf(const Key& whole, int hiddenFrom, TextureTiles& textures,
                             const Asked* asked) const;
  // Draws the columns [from, to) of a kept image whose top-left corner lies at `at`, but for its
  // wholly transparent edges; where they lie at or past `hiddenFrom`, only their rows above and
  // below the block (`margin` rows each) when that costs less than drawing them whole.
  static void drawColumns(QPainter& painter, QPointF at, const Entry& entry, int from, int to,
                          int hiddenFrom, int margin);
  // The kept image of a piece, painted afresh when missing; a whole block that can be put
  // together is joined from its parts instead.
  const Entry& entryFor(const Key& key, const Plan& plan, TextureTiles& textures);
  // The whole block's image: the columns of its left part, then its right end.
  QImage joined(const Plan& plan, TextureTiles& textures);
  const Entry& keep(const Key& key, QImage image);
  void trim();

  qint64 budget_;
  qint64 pixels_ = 0;
  int renders_ = 0;
  int joins_ = 0;
  static constexpr int kMaxAsked = 8192;

  std::list<Key> uses_;  // most recent first
  QHash<Key, Entry> entries_;
  QHash<Key, Asked> askedIn_;
  quint64 frame_ = 0;
  QHash<Key, PutTogether> putTogether_;  // this frame's, by the whole block's key
  quint64 generation_ = 0;               // counts the images kept and dropped
};

}  // namespace nolvex

#pragma once
// Paints a timeline frame layer by layer, back to front. The backdrop with its drafting grid, the
// ruler's labels and the density strip are kept as images and painted afresh only when what they
// show changes (the backdrop on a change of size or colours, the ruler also on a change of its
// colours, the strip on a change of its counts or either colour); the lane gridlines are plain
// lines drawn in the colours of each frame. Blocks outside the area being repainted are skipped,
// and so are the parts of blocks that blocks drawn later cover with opaque paint.

#include <QPainter>
#include <memory>
#include <vector>

#include "widgets/timeline/BlockBodies.h"
#include "widgets/timeline/BlockPalettes.h"
#include "widgets/timeline/CachedLayer.h"
#include "widgets/timeline/TextStamps.h"
#include "widgets/timeline/TextureTiles.h"
#include "widgets/timeline/TimelineFrame.h"

namespace nolvex {

class TimelineFramePainter {
 public:
  // Without kept block images every block is painted afresh and in full, as a reference for the
  // look of the kept ones. Parts of blocks that blocks drawn later hide under opaque paint are
  // left out; with `paintHidden` they are drawn too, as a reference for the look without that.
  explicit TimelineFramePainter(bool keepBlockImages = true, bool paintHidden = false);
  ~TimelineFramePainter();
  TimelineFramePainter(const TimelineFramePainter&) = delete;
  TimelineFramePainter& operator=(const TimelineFramePainter&) = delete;

  // The whole canvas of that size, from the painter's origin.
  void paint(QPainter& painter, QSizeF size, const TimelineFrame& frame, qreal pixelRatio);

  // How often each cached layer was drawn afresh.
  int rulerRenders() const { return ruler_.renders(); }
  int densityRenders() const { return density_.renders(); }
  int backdropRenders() const { return backdrop_.renders(); }
  const BlockBodies& blockBodies() const { return bodies_; }
  const TextStamps& textStamps() const { return stamps_; }

 private:
  struct BackdropKey {
    QRgb background;
    bool userBackdrop;
    QRgb grid;
    QRgb gridMajor;
    bool operator==(const BackdropKey&) const = default;
  };
  struct RulerKey {
    Instant viewStart;
    double pixelsPerSecond;
    double width;
    double height;
    bool clock12;
    bool liftedText;
    QRgb surface;
    QRgb textSecondary;
    QRgb textMuted;
    QRgb border;
    bool operator==(const RulerKey&) const = default;
  };
  struct DensityKey {
    Instant viewStart;
    double pixelsPerSecond;
    double width;
    double height;
    std::vector<DensityMark> marks;  // follow the day counts
    QRgb accent;
    QRgb success;
    bool operator==(const DensityKey&) const = default;
  };

  void paintLanes(QPainter& painter, const TimelineFrame& frame, qreal pixelRatio);
  void paintRulerStrip(QPainter& painter, const TimelineFrame& frame, qreal pixelRatio);

  void paintBlocks(QPainter& painter, const TimelineFrame& frame);

  // The blocks of the frame being painted, kept between frames so that their room is reused:
  // thousands of blocks would otherwise take fresh pages of memory on every frame.
  struct DrawnBlocks;

  bool keepBlockImages_;
  bool paintHidden_;
  CachedLayer<BackdropKey> backdrop_;
  CachedLayer<RulerKey> ruler_;
  CachedLayer<DensityKey> density_;
  TextStamps stamps_;
  TextureTiles textures_;
  BlockBodies bodies_;
  BlockPalettes palettes_;
  std::unique_ptr<DrawnBlocks> drawn_;
};

}  // namespace nolvex

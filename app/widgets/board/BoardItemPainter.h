#pragma once
// Draws one board card, or a section's frame, at its board size with its top-left corner at the
// painter's origin; the canvas draws it under any zoom and turn, the view and the read-only
// board alike. The shadow reaches BoardCardMetrics::kShadowMargin beyond the card.

#include <QImage>
#include <QString>
#include <optional>

#include "data/tables/BoardItems.h"
#include "data/tables/TaskBlocks.h"

class QPainter;

namespace nolvex {

struct TarpinColors;

// An image card's file: whether it exists now, and its picture (null when it cannot be decoded).
struct BoardPicture {
  QString path;
  bool exists = false;
  QImage image;
};
// Tests whether the file exists and decodes it at most kPictureDecodeWidth pixels wide; a missing
// file costs no decode.
BoardPicture loadBoardPicture(const QString& path);

struct BoardItemPaintInputs {
  const TarpinColors& colors;
  // Task cards: the task's row; none while it loads or when the task is gone.
  std::optional<TaskBlock> task;
  // File cards: this card's clip is playing.
  bool audioPlaying = false;
  // Image cards: the picture of the card's file; none draws the missing-file face.
  const BoardPicture* picture = nullptr;
  // A note's, comment's or section's text is shown by the in-place field, not painted.
  bool textInField = false;
};

void paintBoardItem(QPainter& painter, const BoardItem& item, const BoardItemPaintInputs& in);

}  // namespace nolvex

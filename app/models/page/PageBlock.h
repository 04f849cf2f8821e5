#pragma once
// One block of a page: a kind, its content fields and nested blocks; an immutable value whose
// lists are implicitly shared between copies.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/Json.h"
#include "core/Result.h"
#include "models/page/PageBlockEntries.h"
#include "models/page/PageBlockKind.h"
#include "models/page/PageFrame.h"
#include "models/page/PageImage.h"
#include "models/page/QuestionType.h"

namespace nolvex {

struct PageBlockChanges;

// A table: rows of cell texts, row 0 the header.
using PageTable = QList<QStringList>;

struct PageBlock {
  // Children nested deeper than this below a top-level block are dropped when read.
  static constexpr int kMaxNesting = 32;
  static constexpr double kDefaultSpace = 24;

  QString id;
  PageBlockKind kind = PageBlockKind::heading;
  QString title;
  QString body;
  // One short text per line; for file, voice clip and embed blocks the first entry is the
  // target (a path or address, kept as given), for a countdown its target time.
  QStringList links;
  QList<PageBlockCheck> checks;
  PageTable cells;
  QList<PageBlockBar> bars;
  // Left out of the page's PDF export.
  bool hidden = false;
  QList<PageBlock> children;
  PageFrame frame;
  PageImage image;
  bool totals = false;
  QuestionType question = QuestionType::text;
  // The table a linked chart draws from, or the block a synced block mirrors.
  QString sourceId;
  // Height of a spacer block, 4 … 300 logical pixels.
  double space = kDefaultSpace;
  // Inside a row frame, takes a share of the free width.
  bool grow = false;
  // A toggle block shows its children.
  bool expanded = true;

  // A copy with the given fields replaced; the kind never changes.
  PageBlock copyWith(const PageBlockChanges& changes) const;

  bool isLinked() const { return PageBlockKindX::isChart(kind) && !sourceId.isEmpty(); }
  // Whether the block holds nothing yet (by kind).
  bool isEmpty() const;

  // The compact JSON object: short keys, defaults and fields the kind does not use left out.
  Json toJson() const;
  // A non-object or a block without "id" gives nothing; a wrong type under a typed key
  // ("id", "k", "t", "b", "qt", a check's "t", a bar's "l" or "v") is a type error.
  static Result<std::optional<PageBlock>> fromJson(const Json& value, int depth = 0);

  // The block itself, then every nested block depth-first, each before its children.
  QList<PageBlock> descendants() const;
  // A copy of the tree with the block of that id replaced by fn(block); the matched block's
  // children are not visited.
  PageBlock replaceDescendant(const QString& blockId,
                              const std::function<PageBlock(const PageBlock&)>& fn) const;
  // A copy of the tree without the nested blocks of that id (with their subtrees); the block
  // itself is never removed.
  PageBlock removeDescendant(const QString& blockId) const;

  // The cells with every row cut or filled on the right to the header's width.
  PageTable normalizedCells() const;
  // Rows including the header.
  int rowCount() const { return static_cast<int>(cells.size()); }
  // Cells in the first row; 0 without rows.
  int columnCount() const { return cells.isEmpty() ? 0 : static_cast<int>(cells.first().size()); }
};

// The fields PageBlock::copyWith may replace; unset members keep the block's value. A bare {}
// leaves a member unset: write QList<PageBlock>() to empty the children.
struct PageBlockChanges {
  std::optional<QString> id;
  std::optional<QString> title;
  std::optional<QString> body;
  std::optional<QStringList> links;
  std::optional<QList<PageBlockCheck>> checks;
  std::optional<PageTable> cells;
  std::optional<QList<PageBlockBar>> bars;
  std::optional<bool> hidden;
  std::optional<QList<PageBlock>> children;
  std::optional<PageFrame> frame;
  std::optional<PageImage> image;
  std::optional<bool> totals;
  std::optional<QuestionType> question;
  std::optional<QString> sourceId;
  std::optional<double> space;
  std::optional<bool> grow;
  std::optional<bool> expanded;
};

// A function that returns a new block id on every call.
using BlockIdGenerator = std::function<QString()>;

// The JSON array text of the blocks, or nothing for an empty list (the column then holds null).
std::optional<QString> encodePageBlocks(const QList<PageBlock>& blocks);
// The empty text gives no blocks; invalid JSON is a format error; a non-array gives no blocks;
// entries that give no block are skipped; a wrong type in any block fails the whole decode.
Result<QList<PageBlock>> decodePageBlocks(const QString& text);

}  // namespace nolvex

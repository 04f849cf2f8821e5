#pragma once
// A task's board inside its page: a small card with a live drawing of the board (or "Visual
// board" while it is empty) that unfolds into the framed preview, or opens an empty board full
// screen, when tapped.

#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <memory>

#include "data/tables/BoardConnections.h"
#include "data/tables/BoardItems.h"

#include "models/page/ContentFrame.h"

namespace nolvex {

class BoardSurface;
class Container;
class FramedPreview;

enum class PreviewStage { thumbnail, preview };

// The card's faint dots, 16 px apart: drawn once into a tile and drawn anew only when the
// colour or the card's size changes.
class MiniDotGridPainter {
 public:
  static constexpr double kStep = 16;
  static constexpr double kDotRadius = 0.8;

  // True when the colour differs from the one drawn.
  bool setColor(const QColor& color);
  void paint(QPainter& painter, QSize size);
  int renders() const { return renders_; }

 private:
  QColor color_;
  QPixmap grid_;
  int renders_ = 0;
};

class TaskBoardRow final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCardWidth = 150;
  static constexpr int kCardHeight = 96;

  // openable: false while the task is locked. remove: given only where the row stands among
  // the section chips.
  TaskBoardRow(Container& container, QString taskId, bool openable,
               std::function<void()> remove = {}, QWidget* parent = nullptr);
  ~TaskBoardRow() override;

  void setOpenable(bool openable);
  // The board rectangle the thumbnail shows: the frame's crop, else the cards' bounds grown by
  // 16 board units; none without cards.
  std::optional<QRectF> shownArea() const;
  // "Board · <n>" with cards, "Visual board" without.
  QString caption() const;
  // The board surface drawn scaled into the card; null without cards.
  const BoardSurface* surface() const { return surface_.get(); }
  PreviewStage stage() const { return stage_; }
  // The unfolded board; null while the thumbnail shows.
  FramedPreview* preview() const { return preview_; }
  // How often the thumbnail's drawing was renewed, and the dots drawn.
  int thumbnailRenders() const { return thumbnailRenders_; }
  int dotGridRenders() const { return dots_.renders(); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void rebuild();
  void renewThumbnail();
  void setStage(PreviewStage stage);
  ContentFrame storedFrame() const;
  std::optional<QRectF> contentRect() const;
  QRectF removeBox() const;
  void open();
  // What a click on the card does: the framed preview of a board with content, else the board.
  void press();

  Container& container_;
  QString taskId_;
  bool openable_;
  std::function<void()> remove_;
  std::vector<BoardItem> items_;
  std::vector<BoardConnection> connections_;
  std::unique_ptr<BoardSurface> surface_;
  ContentFrame frame_;
  PreviewStage stage_ = PreviewStage::thumbnail;
  FramedPreview* preview_ = nullptr;
  MiniDotGridPainter dots_;
  QPixmap thumbnail_;
  QRgb thumbnailInk_ = 0;
  int thumbnailRenders_ = 0;
};

}  // namespace nolvex

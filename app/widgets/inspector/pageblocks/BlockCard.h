#pragma once
// One top-level block of a page: a header that names the kind and is the handle for selecting
// and dragging, over the block's editor. Kept per block id and updated in place.

#include <QWidget>
#include <functional>

#include "widgets/common/EasedValue.h"
#include "widgets/inspector/pageblocks/BlockEditor.h"

class QGraphicsOpacityEffect;
class QVBoxLayout;

namespace nolvex {

class CardHeader;

struct BlockCardInput {
  BlockEditorInput editor;
  bool selected = false;
  std::function<void()> onSelect;
};

class BlockCard final : public QWidget {
  Q_OBJECT

 public:
  BlockCard(Container& container, BlockCardInput input, QWidget* parent = nullptr);

  void setInput(BlockCardInput input);
  const PageBlock& block() const { return input_.editor.block; }
  bool selected() const { return input_.selected; }
  bool hovered() const { return hovered_; }
  CardHeader* header() const { return header_; }
  // The block's editor, or none when its kind draws nothing here.
  QWidget* editor() const { return editor_; }
  // The background's opacity and the selection's share of the border now.
  double fillOpacity() const { return fill_.value(); }
  double selectionShare() const { return selection_.value(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void showState();

  Container& container_;
  BlockCardInput input_;
  bool hovered_ = false;
  QVBoxLayout* column_;
  CardHeader* header_;
  QWidget* editor_ = nullptr;
  QGraphicsOpacityEffect* editorFade_ = nullptr;
  EasedValue fill_;
  EasedValue selection_;
  EasedValue hover_;
};

}  // namespace nolvex

#pragma once
// The editor of the button block: an accent-filled face that opens its link, over the label and
// link fields.

#include <QAbstractButton>

#include "widgets/inspector/pageblocks/BlockEditor.h"

namespace nolvex {

class BlockField;
struct BlockFieldInput;

// The button's face: the label and, for an openable link, an outward arrow, centred on the
// accent colour. It responds only while its link is openable.
class ButtonFace final : public QAbstractButton {
  Q_OBJECT

 public:
  ButtonFace(Container& container, QWidget* parent = nullptr);

  void setFace(const QString& label, bool openable);
  const QString& label() const { return label_; }
  bool showsArrow() const { return openable_; }
  // The ink of the label and the arrow on the current accent.
  QRgb ink() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QString label_;
  bool openable_ = false;
};

class ButtonEditor final : public BlockEditor {
  Q_OBJECT

 public:
  ButtonEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);

  ButtonFace* face() const { return face_; }
  BlockField* labelField() const { return label_; }
  BlockField* linkField() const { return link_; }
  // The first entry of the block's links, or "".
  QString link() const;

 protected:
  void inputChanged() override;

 private:
  BlockFieldInput labelInput();
  BlockFieldInput linkInput();
  void setUrl(const QString& text);
  void showFace();

  ButtonFace* face_;
  BlockField* label_;
  BlockField* link_;
};

}  // namespace nolvex

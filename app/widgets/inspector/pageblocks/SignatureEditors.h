#pragma once
// The editors of the signature line (a printed line for a signature, the name under it and a
// date line) and the drawn signature (a pad signed with the pointer, strokes stored in the body).

#include <QList>
#include <QWidget>
#include <optional>

#include "models/canvas/CanvasStroke.h"
#include "models/page/SignatureStrokes.h"
#include "widgets/inspector/pageblocks/BlockEditor.h"

namespace nolvex {

class BlockField;
class GhostButton;
struct BlockFieldInput;

class SignatureLine final : public BlockEditor {
  Q_OBJECT

 public:
  SignatureLine(Container& container, BlockEditorInput input, QWidget* parent = nullptr);

  BlockField* nameField() const { return name_; }

 protected:
  void inputChanged() override;

 private:
  BlockFieldInput nameInput();

  BlockField* name_;
};

// The pad itself: draws the finished strokes and the one being drawn, and reports a finished
// stroke.
class SignatureCanvas final : public QWidget {
  Q_OBJECT

 public:
  SignatureCanvas(Container& container, QWidget* parent = nullptr);

  void setStrokes(const QList<CanvasStroke>& strokes);
  const QList<CanvasStroke>& strokes() const { return strokes_; }
  bool drawing() const { return current_.has_value(); }
  // Draws strokes as the pad does: straight segments, round caps and joins, one point a dot.
  static void paintStrokes(QPainter& painter, const QList<CanvasStroke>& strokes);

 signals:
  void strokeStarted();
  void strokeFinished(const CanvasStroke& stroke);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Container& container_;
  QList<CanvasStroke> strokes_;
  std::optional<CanvasStroke> current_;
};

class SignaturePad final : public BlockEditor {
  Q_OBJECT

 public:
  SignaturePad(Container& container, BlockEditorInput input, QWidget* parent = nullptr);

  SignatureCanvas* canvas() const { return canvas_; }
  BlockField* nameField() const { return name_; }
  GhostButton* clearButton() const { return clear_; }
  const QList<CanvasStroke>& strokes() const { return state_.strokes(); }

 protected:
  void inputChanged() override;

 private:
  BlockFieldInput nameInput();
  void commit(QList<CanvasStroke> strokes);
  void showStrokes();

  SignatureStrokes state_;
  SignatureCanvas* canvas_;
  BlockField* name_;
  GhostButton* clear_;
};

}  // namespace nolvex

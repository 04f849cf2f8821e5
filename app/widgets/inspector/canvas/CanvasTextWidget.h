#pragma once
// The view of one placed text note on the live canvas: a rounded box with a drag handle row and a
// plain multi-line editor that saves 400 ms after the last change; outside select mode only its
// edit badge answers the pointer.

#include <memory>

#include "models/canvas/CanvasItems.h"
#include "widgets/inspector/canvas/CanvasItemWidget.h"

class QPlainTextEdit;
class QToolButton;

namespace nolvex {

class SaveTimer;

struct CanvasTextActions {
  CanvasItemActions item;
  // The whole text as typed.
  std::function<void(const QString& text)> textChanged;
  // The edit badge: select mode on with this note selected.
  std::function<void()> edit;
};

class CanvasTextWidget final : public CanvasItemWidget {
  Q_OBJECT

 public:
  CanvasTextWidget(Container& container, CanvasTextItem item, CanvasTextActions actions,
                   std::unique_ptr<SaveTimer> saveTimer, QWidget* parent = nullptr);
  // Passes on text typed since the last save.
  ~CanvasTextWidget() override;

  void retire() override;
  // The item of this rebuild; the editor keeps its own text.
  void setItem(const CanvasTextItem& item);
  const CanvasTextItem& item() const { return item_; }
  QPlainTextEdit* editor() const { return editor_; }
  QToolButton* editBadge() const { return badge_; }
  // The box's width for this text and size: its widest line, padded, within 96 to 220.
  static double boxWidthFor(const QString& text, double fontSize);

 protected:
  QPointF itemPosition() const override { return item_.position; }
  QSizeF boxSize() const override;
  void modeChanged(bool wasSelectMode, bool wasSelected) override;
  std::optional<QRectF> frontTarget() const override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyInputMode();
  void applyLook();
  void scheduleSave();
  void saveNow();
  void focusAfterFrame();
  void placeChildren();
  QRectF rowButton(int fromRight) const;

  CanvasTextItem item_;
  CanvasTextActions textActions_;
  std::unique_ptr<SaveTimer> saveTimer_;
  QPlainTextEdit* editor_;
  QToolButton* badge_;
  bool moving_ = false;
  QPointF lastPoint_;
};

}  // namespace nolvex

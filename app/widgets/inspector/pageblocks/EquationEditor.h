#pragma once
// The editor of the equation block: the formula drawn from its TeX source (or the source as
// plain text when it does not parse), the source in a framed box, and a caption.

#include <QColor>

#include "widgets/inspector/pageblocks/BlockEditor.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace nolvex {

class BlockField;
class MathView;
struct BlockFieldInput;

class EquationEditor final : public BlockEditor {
  Q_OBJECT

 public:
  EquationEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);

  BlockField* sourceField() const { return source_; }
  BlockField* captionField() const { return caption_; }
  // Shown while the source holds more than blanks and parses.
  MathView* formula() const { return formula_; }
  QScrollArea* formulaArea() const { return formulaArea_; }
  // Shown in place of the formula while the source does not parse.
  QLabel* fallback() const { return fallback_; }

 protected:
  void inputChanged() override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  BlockFieldInput sourceInput();
  BlockFieldInput captionInput();
  void showFormula();
  void fitFormulaArea();

  BlockField* source_;
  BlockField* caption_;
  QWidget* formulaBox_;
  QScrollArea* formulaArea_;
  MathView* formula_;
  QLabel* fallback_;
  QVBoxLayout* sourceBox_;
  QString shownSource_;
  QColor shownInk_;
  bool shownOnce_ = false;
};

}  // namespace nolvex

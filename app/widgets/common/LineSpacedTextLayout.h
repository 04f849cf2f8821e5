#pragma once
// The plain-text layout with a line height: Qt's own draws every line at its font's height and
// ignores a block's line height, so this one spaces the lines it has laid out.

#include <QPlainTextDocumentLayout>

namespace nolvex {

class LineSpacedTextLayout final : public QPlainTextDocumentLayout {
  Q_OBJECT

 public:
  explicit LineSpacedTextLayout(QTextDocument* document);

  // A share of each line's natural height; 0 or below keeps the natural height. Half the extra
  // goes above a line and half below it.
  void setLineHeight(double factor);
  double lineHeight() const { return factor_; }

  QRectF blockBoundingRect(const QTextBlock& block) const override;

 private:
  double factor_ = 0;
};

}  // namespace nolvex

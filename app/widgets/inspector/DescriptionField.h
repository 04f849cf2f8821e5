#pragma once
// A frameless writing field: at least three lines high (or the lines asked for) and growing with
// its text, with the caret drawn in the accent colour. The description and the page blocks use it.

#include <QPlainTextEdit>
#include <QRgb>
#include <QTimer>

namespace nolvex {

class LineSpacedTextLayout;

inline constexpr int kDescriptionFieldMinLines = 3;

class DescriptionField final : public QPlainTextEdit {
 public:
  explicit DescriptionField(QWidget* parent = nullptr);

  void setCaretColor(QRgb color);
  QRgb caretColor() const { return caret_; }
  // The least number of lines the field is high; three unless set.
  void setMinLines(int lines);
  // Each line's height as a share of its font's; 0 keeps the font's own.
  void setLineHeight(double factor);
  double lineHeight() const;
  // The height the text needs, never under three lines.
  int fittingHeight() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // Takes the height the text needs now (after a restyle changed line heights).
  void fitHeight();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void restartBlink();

  LineSpacedTextLayout* lines_;
  QRgb caret_ = 0xFF3060E0;
  int minLines_ = kDescriptionFieldMinLines;
  QTimer blink_;
  bool caretShown_ = false;
};

}  // namespace nolvex

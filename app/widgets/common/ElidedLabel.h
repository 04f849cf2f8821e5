#pragma once
// A plain-text label that wraps its text at the width it draws in and cuts it after a number of
// lines with an ellipsis, again on every resize and change of font.

#include <QLabel>

namespace nolvex {

class ElidedLabel final : public QLabel {
  Q_OBJECT

 public:
  ElidedLabel(const QString& text, int maxLines, QWidget* parent = nullptr);

  const QString& fullText() const { return full_; }
  void setFullText(const QString& text);
  // Shows the full text as the label's tooltip while it is cut.
  void setFullTextTip(bool on);
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void elide();
  // The width the text is drawn in: inside the margins, after the indent.
  int textRoom(int width) const;

  QString full_;
  int maxLines_;
  bool fullTextTip_ = false;
};

}  // namespace nolvex

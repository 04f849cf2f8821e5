#pragma once
// A plain-text label that wraps its text at its own width and cuts it after a number of lines
// with an ellipsis, again on every resize.

#include <QLabel>

namespace nolvex {

class ElidedLabel final : public QLabel {
  Q_OBJECT

 public:
  ElidedLabel(const QString& text, int maxLines, QWidget* parent = nullptr);

  const QString& fullText() const { return full_; }
  void setFullText(const QString& text);
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elide();

  QString full_;
  int maxLines_;
};

}  // namespace nolvex

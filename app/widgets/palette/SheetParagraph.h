#pragma once
// A plain-text paragraph of a quick sheet, wrapped at its width with its lines centred and spaced
// by a line height (a share of the font's natural line height), which a label cannot do.

#include <QRgb>
#include <QWidget>

namespace nolvex {

class SheetParagraph final : public QWidget {
  Q_OBJECT

 public:
  SheetParagraph(const QString& text, int pixelSize, double lineHeight, QRgb color,
                 QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  // The height of one line as laid out.
  double lineStep() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The lines of the text wrapped at the width, each as its text.
  QStringList wrapped(int width) const;

  QString text_;
  double lineHeight_;
  QRgb color_;
};

}  // namespace nolvex

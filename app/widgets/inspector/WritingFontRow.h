#pragma once
// One row of the writing-font menu: a check for the stored font, the label drawn in the font's
// own family and its description, muted, beneath.

#include <QAbstractButton>
#include <QRgb>

namespace nolvex {

struct WritingFontRowLook {
  QRgb text = 0xFF000000;
  QRgb muted = 0xFF808080;
  QRgb accent = 0xFF3060E0;
  QRgb hover = 0x1A3060E0;
};

class WritingFontRow final : public QAbstractButton {
  Q_OBJECT
 public:
  // family: the face the label is drawn in (empty: the app font).
  WritingFontRow(const QString& label, const QString& description, const QString& family,
                 bool marked, const WritingFontRowLook& look, QWidget* parent = nullptr);

  QString description() const { return description_; }
  bool marked() const { return marked_; }
  // The font the label is drawn in.
  const QFont& labelFont() const { return labelFont_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QString description_;
  bool marked_;
  bool hovered_ = false;
  QFont labelFont_;
  QFont descriptionFont_;
  WritingFontRowLook look_;
};

}  // namespace nolvex

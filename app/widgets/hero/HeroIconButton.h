#pragma once
// The writing tiles' small round icon button: a glyph with a tooltip after 400 ms, optionally
// highlighted (a faint fill, a brighter glyph) and carrying a count badge.

#include <QAbstractButton>
#include <QRgb>

namespace nolvex {

class HeroIconButton final : public QAbstractButton {
  Q_OBJECT

 public:
  HeroIconButton(QString icon, const QString& tooltip, QRgb tone, QWidget* parent = nullptr);

  const QString& icon() const { return icon_; }
  void setIcon(const QString& icon);
  void setTone(QRgb tone);
  void setHighlighted(bool highlighted);
  bool highlighted() const { return highlighted_; }
  // A badge with the count, or none for zero.
  void setBadge(int count);
  int badge() const { return badge_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString icon_;
  QRgb tone_;
  bool highlighted_ = false;
  int badge_ = 0;
};

}  // namespace nolvex

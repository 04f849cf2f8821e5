#pragma once
// The input line on top of a quick sheet: a leading icon, a borderless field with a hint, or an
// outlined box around both; Up and Down (also on repeat) are reported and consumed so the caret
// stays put.

#include <QLineEdit>
#include <QWidget>

#include "theme/TarpinColors.h"

class QLabel;

namespace nolvex {

class PaletteField final : public QWidget {
  Q_OBJECT

 public:
  PaletteField(const QString& icon, const QString& hint, const TarpinColors& colors,
               QWidget* parent = nullptr);

  QLineEdit* edit() const { return edit_; }
  QString text() const { return edit_->text(); }
  // The leading icon is drawn in the faint text colour unless a sheet gives it its own.
  void setIconColor(QRgb color);
  // Draws a rounded outline around the icon and the field, in the focus colour while typing.
  void setOutlined(bool outlined);
  bool isOutlined() const { return outlined_; }

 signals:
  void changed(const QString& text);
  void submitted();
  void up();
  void down();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* icon_;
  QLineEdit* edit_;
  TarpinColors colors_;
  bool outlined_ = false;
};

}  // namespace nolvex

#pragma once
// One value that quick capture read from the text (date, time or length): icon and text, drawn
// in the second accent when typed, muted and followed by "assumed" when filled in by default.

#include <QWidget>

#include "theme/TarpinColors.h"

namespace nolvex {

class CaptureChip final : public QWidget {
  Q_OBJECT

 public:
  CaptureChip(const QString& icon, const TarpinColors& colors, QWidget* parent = nullptr);

  void setValue(const QString& text, bool assumed);
  const QString& text() const { return text_; }
  bool assumed() const { return assumed_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont textFont() const;
  QFont assumedFont() const;

  QString icon_;
  TarpinColors colors_;
  QString text_;
  bool assumed_ = false;
};

}  // namespace nolvex

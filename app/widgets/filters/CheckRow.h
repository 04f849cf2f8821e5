#pragma once
// A row of the smart view dialog that flips a flag when tapped: a check box glyph, filled while
// the flag is on, and its text (cut to a number of lines with an ellipsis).

#include <QAbstractButton>

#include "theme/TarpinColors.h"

namespace nolvex {

class CheckRow final : public QAbstractButton {
  Q_OBJECT

 public:
  CheckRow(const QString& text, bool checked, int maxLines, const TarpinColors& colors,
           QWidget* parent = nullptr);

  // The text as shown, wrapped and cut at the present width.
  QString shownText() const;
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int textWidth(int width) const;

  int maxLines_;
  TarpinColors colors_;
};

}  // namespace nolvex

#pragma once
// One template of the focus picker as a clickable row: its name with the session's total, the
// blurb and rhythm under it, and the session bar at the right.

#include <QAbstractButton>

#include "models/palette/FocusTemplate.h"
#include "theme/TarpinColors.h"

namespace nolvex {

class FocusSessionBar;

class FocusTemplateRow final : public QAbstractButton {
  Q_OBJECT

 public:
  FocusTemplateRow(FocusTemplate shape, const TarpinColors& colors, QWidget* parent = nullptr);

  const FocusTemplate& shape() const { return shape_; }
  // The total as shown beside the name ("1h 55m").
  QString totalText() const;
  // "blurb · rhythm".
  QString caption() const;
  FocusSessionBar* bar() const { return bar_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QFont nameFont() const;
  QFont captionFont() const;

  FocusTemplate shape_;
  TarpinColors colors_;
  FocusSessionBar* bar_;
};

// The total of a template as the picker writes it.
QString focusTotalText(const FocusTemplate& shape);

}  // namespace nolvex

#pragma once
// The thin upright line that separates groups of buttons in a toolbar row.

#include <QWidget>

namespace nolvex {

class Container;
struct UiMetrics;

class ToolbarDivider final : public QWidget {
  Q_OBJECT

 public:
  explicit ToolbarDivider(Container& container, QWidget* parent = nullptr);

  int lineHeight() const { return lineHeight_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void applyMetrics(const UiMetrics& metrics);

  Container& container_;
  int lineHeight_ = 0;
};

}  // namespace nolvex

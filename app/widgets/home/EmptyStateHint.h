#pragma once
// The hint over an empty timeline: a gesture icon, "Create your first block" and "Drag anywhere
// on the timeline", shrunk to fit and letting every pointer event through.

#include <QWidget>

namespace nolvex {

class Container;

class EmptyStateHint final : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kTitle = "Create your first block";
  static constexpr const char* kLine = "Drag anywhere on the timeline";

  explicit EmptyStateHint(Container& container, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
};

}  // namespace nolvex

#pragma once
// The lane gutter's header, level with the time ruler: the title "Timeline" and the chevron that
// collapses or shows the lane names.

#include <QWidget>

namespace nolvex {

class Container;
class InkIconButton;

class TrackGutterHeader final : public QWidget {
  Q_OBJECT

 public:
  explicit TrackGutterHeader(Container& container, QWidget* parent = nullptr);

  InkIconButton* chevron() const { return chevron_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool collapsed() const;
  void refresh();

  Container& container_;
  InkIconButton* chevron_;
};

}  // namespace nolvex

#pragma once
// The timeline's left column: the gutter header over the lane names, sized from the collapsed
// cell and the window's size preset.

#include <QWidget>

namespace nolvex {

class Container;
class TrackGutterHeader;
class TrackHeaderGutter;
struct UiMetrics;

class LaneGutter final : public QWidget {
  Q_OBJECT

 public:
  explicit LaneGutter(Container& container, QWidget* parent = nullptr);

  // The column's width now: collapsed or shown, in the window's size preset.
  double columnWidth() const;

  TrackGutterHeader* header() const { return header_; }
  TrackHeaderGutter* names() const { return names_; }

 signals:
  // The column changed its width (the gutter was collapsed or shown).
  void widthChanged();
  void deleteRefused();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  const UiMetrics& metrics() const;
  void takeLanes();

  Container& container_;
  TrackGutterHeader* header_;
  TrackHeaderGutter* names_;
};

}  // namespace nolvex

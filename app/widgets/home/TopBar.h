#pragma once
// The home screen's first row: the pack's edge strip, the sign-in button of a guest at the left,
// the wordmark in the centre and the settings button at the right.

#include <QWidget>

namespace nolvex {

class Container;
class FirstTimerButtons;
class Logomark;
class ThemedEdgeStrip;
class TourAnchor;
struct UiMetrics;

class TopBar final : public QWidget {
  Q_OBJECT

 public:
  explicit TopBar(Container& container, QWidget* parent = nullptr);

  // Takes the bar height and the wordmark size of the preset.
  void applyMetrics(const UiMetrics& metrics);
  QWidget* settingsButton() const { return settingsButton_; }
  FirstTimerButtons* firstTimerButtons() const { return firstTimer_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeFirstTimer();

  Container& container_;
  ThemedEdgeStrip* strip_;
  Logomark* logomark_;
  QWidget* settingsButton_;
  TourAnchor* settingsAnchor_;
  FirstTimerButtons* firstTimer_;
};

}  // namespace nolvex

#pragma once
// The split control that leads the timeline tools: "Block" creates a half-hour block now, the
// flame opens the focus-session picker; on the theme pack's button fill.

#include <QAbstractButton>
#include <QWidget>

#include "theme/ThemePack.h"

namespace nolvex {

class Container;
class ThemedButtonChrome;
struct UiMetrics;

class CreateAndFocusButton final : public QWidget {
  Q_OBJECT

 public:
  explicit CreateAndFocusButton(Container& container, QWidget* parent = nullptr);

  QAbstractButton* createHalf() const { return create_; }
  QAbstractButton* focusHalf() const { return focus_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void applyMetrics(const UiMetrics& metrics);
  void resizeEvent(QResizeEvent* event) override;
  void follow(const ThemePack& pack);

  Container& container_;
  // The pack's button picture or gradient, made first so it lies beneath the two halves; hidden
  // when the pack has neither.
  ThemedButtonChrome* chrome_;
  QAbstractButton* create_;
  QAbstractButton* focus_;
  bool packFill_ = false;
};

}  // namespace nolvex

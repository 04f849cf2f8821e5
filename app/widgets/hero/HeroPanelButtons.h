#pragma once
// The row of small buttons at the dashboard panel's top right: the theme sound, the top-pane
// clock, clearing and tidying the canvas, resizing the panel and the ambient scene dialog.

#include <QAbstractButton>
#include <QList>
#include <functional>

#include "theme/AmbientTuning.h"
#include "theme/ThemePack.h"

namespace nolvex {

class Container;

// One panel button: its icon in the pack's button chrome, its text as the tooltip.
class PanelButton final : public QAbstractButton {
  Q_OBJECT

 public:
  PanelButton(Container& container, const QString& icon, const QString& tooltip,
              std::function<void()> action, QWidget* parent = nullptr);

  const QString& icon() const { return icon_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString icon_;
};

// "Play …" while the theme sound is off, "Mute …" while on, with the label of the overriding
// sound, or of the pack's sound when the override names none.
QString themeSoundButtonTip(const AmbientTuning& tuning, const ThemePack& pack);

class HeroPanelButtons final : public QWidget {
  Q_OBJECT

 public:
  // maxHeight: the height the home screen's panes share, for "Resize panel".
  HeroPanelButtons(Container& container, double maxHeight, QWidget* parent = nullptr);

  void setMaxHeight(double maxHeight) { maxHeight_ = maxHeight; }
  QList<PanelButton*> buttons() const { return buttons_; }
  // The button with that tooltip; null when it is not shown.
  PanelButton* buttonWithTip(const QString& tip) const;
  QSize sizeHint() const override;

 private:
  void rebuild();
  void toggleThemeSound();
  void clearCanvas();
  void tidyUp();
  void resizePanel();
  void openAmbientDialog();

  Container& container_;
  double maxHeight_;
  QList<PanelButton*> buttons_;
};

}  // namespace nolvex

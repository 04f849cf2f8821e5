#pragma once
// The lower half of the ambient dialog: the theme layers box (background, particles, bunny and
// sound with their choices), the look adjustments and the size-template link.

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include "theme/TarpinColors.h"

class QLabel;
class QSlider;
class QVBoxLayout;

namespace nolvex {

class Container;
class TabularLabel;
struct AmbientTuningChanges;

// An on/off switch drawn as a pill with a knob.
class _AmbientSwitch final : public QAbstractButton {
  Q_OBJECT

 public:
  _AmbientSwitch(const TarpinColors& colors, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {36, 20}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TarpinColors colors_;
};

// One theme layer: icon, title, one-line subtitle and its switch.
class _LayerSwitchRow final : public QWidget {
  Q_OBJECT

 public:
  _LayerSwitchRow(const QString& icon, const QString& title, const TarpinColors& colors,
                  QWidget* parent = nullptr);

  QString title() const;
  QString subtitle() const;
  _AmbientSwitch* toggle() const { return switch_; }
  void showState(bool on, const QString& subtitle);

 signals:
  void toggled(bool on);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elide();

  QString icon_;
  TarpinColors colors_;
  QLabel* title_;
  QLabel* subtitle_;
  QString fullSubtitle_;
  _AmbientSwitch* switch_;
};

// A small choice chip of the particle and sound pickers.
class _MiniChoiceChip final : public QAbstractButton {
  Q_OBJECT

 public:
  _MiniChoiceChip(const QString& label, const QString& value, const TarpinColors& colors,
                  QWidget* parent = nullptr);
  // The name it stores; empty for "Match theme".
  const QString& value() const { return value_; }
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString value_;
  TarpinColors colors_;
  bool selected_ = false;
};

// A label with its value text in equal-width figures above a thin accent slider.
class _TuningSlider final : public QWidget {
  Q_OBJECT

 public:
  _TuningSlider(const QString& label, double most, const TarpinColors& colors,
                QWidget* parent = nullptr);

  QString label() const;
  QString valueText() const;
  QSlider* slider() const { return slider_; }
  // Shows the value (clamped into the range) and its text without reporting a movement.
  void showValue(double value, const QString& text);
  // Moves the handle as a drag would, reporting the movement.
  void drag(double value);

 signals:
  void moved(double value);

 private:
  double most_;
  QLabel* label_;
  TabularLabel* value_;
  QSlider* slider_;
};

class _AmbientLayersSection final : public QWidget {
  Q_OBJECT

 public:
  _AmbientLayersSection(Container& container, const TarpinColors& colors,
                        QWidget* parent = nullptr);

  _LayerSwitchRow* backgroundRow() const { return background_; }
  _LayerSwitchRow* particlesRow() const { return particles_; }
  _LayerSwitchRow* bunnyRow() const { return bunny_; }
  _LayerSwitchRow* soundRow() const { return sound_; }
  QWidget* particleChipsArea() const { return particleArea_; }
  QList<_MiniChoiceChip*> particleChips() const { return particleChips_; }
  QWidget* soundChipsArea() const { return soundArea_; }
  QList<_MiniChoiceChip*> soundChips() const { return soundChips_; }
  QList<QLabel*> soundHeadings() const { return soundHeadings_; }
  _TuningSlider* volumeSlider() const { return volume_; }
  QAbstractButton* resetLink() const { return reset_; }
  _TuningSlider* opacitySlider() const { return opacity_; }
  _TuningSlider* hueSlider() const { return hue_; }
  _TuningSlider* saturationSlider() const { return saturation_; }
  _LayerSwitchRow* marbleRow() const { return marble_; }
  _TuningSlider* speedSlider() const { return speed_; }
  QAbstractButton* templateLink() const { return template_; }

 signals:
  void templateRequested();

 private:
  void refresh();
  void store(const AmbientTuningChanges& changes);
  QWidget* buildBox();

  Container& container_;
  TarpinColors colors_;
  _LayerSwitchRow* background_ = nullptr;
  _LayerSwitchRow* particles_ = nullptr;
  _LayerSwitchRow* bunny_ = nullptr;
  _LayerSwitchRow* sound_ = nullptr;
  QWidget* particleArea_ = nullptr;
  QList<_MiniChoiceChip*> particleChips_;
  QWidget* soundArea_ = nullptr;
  QList<_MiniChoiceChip*> soundChips_;
  QList<QLabel*> soundHeadings_;
  _TuningSlider* volume_ = nullptr;
  QAbstractButton* reset_ = nullptr;
  _TuningSlider* opacity_ = nullptr;
  _TuningSlider* hue_ = nullptr;
  _TuningSlider* saturation_ = nullptr;
  _LayerSwitchRow* marble_ = nullptr;
  _TuningSlider* speed_ = nullptr;
  QAbstractButton* template_ = nullptr;
};

}  // namespace nolvex

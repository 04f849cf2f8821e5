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
class AmbientSwitch final : public QAbstractButton {
  Q_OBJECT

 public:
  AmbientSwitch(const TarpinColors& colors, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {36, 20}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TarpinColors colors_;
};

// One theme layer: icon, title, one-line subtitle and its switch.
class LayerSwitchRow final : public QWidget {
  Q_OBJECT

 public:
  LayerSwitchRow(const QString& icon, const QString& title, const TarpinColors& colors,
                 QWidget* parent = nullptr);

  QString title() const;
  QString subtitle() const;
  AmbientSwitch* toggle() const { return switch_; }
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
  AmbientSwitch* switch_;
};

// A small choice chip of the particle and sound pickers.
class MiniChoiceChip final : public QAbstractButton {
  Q_OBJECT

 public:
  MiniChoiceChip(const QString& label, const QString& value, const TarpinColors& colors,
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
class TuningSlider final : public QWidget {
  Q_OBJECT

 public:
  TuningSlider(const QString& label, double most, const TarpinColors& colors,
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

class AmbientLayersSection final : public QWidget {
  Q_OBJECT

 public:
  AmbientLayersSection(Container& container, const TarpinColors& colors,
                       QWidget* parent = nullptr);

  LayerSwitchRow* backgroundRow() const { return background_; }
  LayerSwitchRow* particlesRow() const { return particles_; }
  LayerSwitchRow* bunnyRow() const { return bunny_; }
  LayerSwitchRow* soundRow() const { return sound_; }
  QWidget* particleChipsArea() const { return particleArea_; }
  QList<MiniChoiceChip*> particleChips() const { return particleChips_; }
  QWidget* soundChipsArea() const { return soundArea_; }
  QList<MiniChoiceChip*> soundChips() const { return soundChips_; }
  QList<QLabel*> soundHeadings() const { return soundHeadings_; }
  TuningSlider* volumeSlider() const { return volume_; }
  QAbstractButton* resetLink() const { return reset_; }
  TuningSlider* opacitySlider() const { return opacity_; }
  TuningSlider* hueSlider() const { return hue_; }
  TuningSlider* saturationSlider() const { return saturation_; }
  LayerSwitchRow* marbleRow() const { return marble_; }
  TuningSlider* speedSlider() const { return speed_; }
  QAbstractButton* templateLink() const { return template_; }

 signals:
  void templateRequested();

 private:
  void refresh();
  void store(const AmbientTuningChanges& changes);
  QWidget* buildBox();

  Container& container_;
  TarpinColors colors_;
  LayerSwitchRow* background_ = nullptr;
  LayerSwitchRow* particles_ = nullptr;
  LayerSwitchRow* bunny_ = nullptr;
  LayerSwitchRow* sound_ = nullptr;
  QWidget* particleArea_ = nullptr;
  QList<MiniChoiceChip*> particleChips_;
  QWidget* soundArea_ = nullptr;
  QList<MiniChoiceChip*> soundChips_;
  QList<QLabel*> soundHeadings_;
  TuningSlider* volume_ = nullptr;
  QAbstractButton* reset_ = nullptr;
  TuningSlider* opacity_ = nullptr;
  TuningSlider* hue_ = nullptr;
  TuningSlider* saturation_ = nullptr;
  LayerSwitchRow* marble_ = nullptr;
  TuningSlider* speed_ = nullptr;
  QAbstractButton* template_ = nullptr;
};

}  // namespace nolvex

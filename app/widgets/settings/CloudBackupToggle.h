#pragma once
// The account card's cloud backup row: a title, a line on what the backup does now, and a
// switch that stores the choice with the sync progress kept as it is.

#include <QAbstractButton>
#include <QWidget>

#include "theme/TarpinColors.h"

class QLabel;

namespace nolvex {

class Container;

// A painted on/off switch: a rounded track, in the accent while on, with a round knob.
class SettingsSwitch final : public QAbstractButton {
  Q_OBJECT

 public:
  explicit SettingsSwitch(Container& container, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TarpinColors colors_;
};

class CloudBackupToggle final : public QWidget {
  Q_OBJECT

 public:
  explicit CloudBackupToggle(Container& container, QWidget* parent = nullptr);

  SettingsSwitch& backupSwitch() const { return *switch_; }
  QString status() const;

 private:
  void follow();
  void store(bool on);

  Container& container_;
  QLabel* status_;
  SettingsSwitch* switch_;
};

}  // namespace nolvex

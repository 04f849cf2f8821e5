#pragma once
// The body of the settings' notifications card: the reminders switch as a check row, what it
// does, and a button that sends a test notification.

#include <QAbstractButton>
#include <QWidget>

#include "theme/TarpinColors.h"

namespace nolvex {

class Container;
class SettingsButton;

// A check-box icon and a line of text; the whole row is the tap target.
class SettingsCheckRow final : public QAbstractButton {
  Q_OBJECT

 public:
  SettingsCheckRow(Container& container, const QString& text, QWidget* parent = nullptr);

  void setTicked(bool ticked);
  bool ticked() const { return ticked_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool ticked_ = false;
  TarpinColors colors_;
};

class NotificationsCard final : public QWidget {
  Q_OBJECT

 public:
  explicit NotificationsCard(Container& container, QWidget* parent = nullptr);

  SettingsCheckRow& reminders() const { return *reminders_; }
  SettingsButton& sendTest() const { return *sendTest_; }

 private:
  // Ticked while the stored switch is on, and while the settings row has not loaded yet.
  bool remindersOn() const;

  Container& container_;
  SettingsCheckRow* reminders_;
  SettingsButton* sendTest_;
};

}  // namespace nolvex

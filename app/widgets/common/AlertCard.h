#pragma once
// One alert on screen: kind icon, title, body with its time, "Open" and snooze chips, a close
// button and a bar showing the 14 seconds of life left; hovering pauses that life.

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "state/notifications/AppAlert.h"
#include "state/notifications/PausableCountdown.h"
#include "theme/TarpinColors.h"

class QGraphicsOpacityEffect;
class QLabel;
class QTimer;
class QToolButton;
class QVariantAnimation;

namespace nolvex {

class ActionChip;
class Container;

class AlertCard final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 320;
  static constexpr std::chrono::milliseconds kLife{14000};

  // onOpen is given only for alerts about a task; it then shows the "Open" chip.
  AlertCard(Container& container, AppAlert alert, std::function<void()> onDismiss,
            std::function<void()> onOpen, QWidget* parent = nullptr);

  const AppAlert& alert() const { return alert_; }
  // The card's accent: the alert's colour, else the theme's accent.
  QRgb cardColor() const;
  // How far the card has come in: 0 hidden and shifted right, 1 in place.
  double appearance() const { return appearance_; }
  double lifeUsed() const { return life_.usedFraction(); }
  bool isLifeRunning() const { return life_.isRunning(); }

 signals:
  void appearanceChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void build(bool withOpen);
  void applyColors(const TarpinColors& colors);
  void snoozeFor(std::chrono::milliseconds delay);
  void dismiss();

  Container& container_;
  AppAlert alert_;
  std::function<void()> onDismiss_;
  std::function<void()> onOpen_;
  PausableCountdown life_;
  TarpinColors colors_;
  double appearance_ = 0;
  bool appearStarted_ = false;
  QGraphicsOpacityEffect* fade_;
  QVariantAnimation* appear_ = nullptr;
  QTimer* lifeRepaint_;
  QLabel* badge_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* body_ = nullptr;
  QToolButton* close_ = nullptr;
  ActionChip* open_ = nullptr;
  QList<ActionChip*> snoozeChips_;
};

}  // namespace nolvex

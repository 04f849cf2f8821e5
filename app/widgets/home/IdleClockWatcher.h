#pragma once
// Watches the pointer and the keys over the home screen for the idle clock: every event still
// reaches its target, and only Escape on a shown clock is consumed.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "state/shell/IdleClock.h"

namespace nolvex {

class IdleClockWatcher final : public QObject {
  Q_OBJECT

 public:
  // Watches the events of content and everything inside it, for as long as this object lives.
  IdleClockWatcher(Container& container, QWidget* content);
  ~IdleClockWatcher() override;

  IdleClockWatch& watch() { return watch_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool isInsideContent(QObject* object) const;

  QPointer<QWidget> content_;
  IdleClockWatch watch_;
};

}  // namespace nolvex

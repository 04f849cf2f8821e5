#pragma once
// One alert raised on screen (a card, and a desktop notification when the window is behind), and
// the kinds that choose its icon.

#include <QDateTime>
#include <QRgb>
#include <QString>
#include <optional>

namespace nolvex {

enum class AlertKind {
  soon,      // a task starts in a few minutes
  start,     // a task starts now
  marker,    // a marker's time has come
  occasion,  // an occasion is today or near
  general,   // anything announced, the test notification
};

struct AppAlert {
  QString id;  // new for every raise, also for a return after a snooze
  QString title;
  QString body;
  QDateTime raisedAt;
  AlertKind kind = AlertKind::general;
  std::optional<QRgb> color;       // none: the theme's accent
  std::optional<QString> blockId;  // the task the alert is about; the card then offers "Open"
};

}  // namespace nolvex

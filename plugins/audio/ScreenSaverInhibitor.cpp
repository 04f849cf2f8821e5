/*
 * Asks the screen saver service on the session bus to stay off and keeps the cookie it returns,
 * which release() hands back to end the request. A cookie of 0 stands for "not holding", and both
 * methods look for the service before calling it.
 */
#include "audio/ScreenSaverInhibitor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>

namespace nolvex::plugins {

namespace {

const char* const kScreenSaverService = "org.freedesktop.ScreenSaver";
const char* const kScreenSaverPath = "/org/freedesktop/ScreenSaver";

bool screenSaverPresent() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  return bus.isConnected() && bus.interface() &&
         bus.interface()->isServiceRegistered(QString::fromLatin1(kScreenSaverService)).value();
}

}  // namespace

void ScreenSaverInhibitor::hold() {
  if (cookie_ != 0 || !screenSaverPresent()) return;
  QDBusInterface saver(QString::fromLatin1(kScreenSaverService),
                       QString::fromLatin1(kScreenSaverPath),
                       QString::fromLatin1(kScreenSaverService), QDBusConnection::sessionBus());
  // This call waits for the reply because the cookie is in it. After an error the cookie stays 0,
  // so a later hold() asks again.
  const QDBusReply<quint32> reply =
      saver.call(QStringLiteral("Inhibit"), QStringLiteral("Nolvex"),
                 QStringLiteral("A video is playing"));
  if (reply.isValid()) cookie_ = reply.value();
}

void ScreenSaverInhibitor::release() {
  if (cookie_ == 0) return;
  const quint32 cookie = cookie_;
  // Cleared before the service is looked up: if the service has gone, its cookie is worthless and
  // hold() can start afresh.
  cookie_ = 0;
  if (!screenSaverPresent()) return;
  QDBusInterface saver(QString::fromLatin1(kScreenSaverService),
                       QString::fromLatin1(kScreenSaverPath),
                       QString::fromLatin1(kScreenSaverService), QDBusConnection::sessionBus());
  saver.call(QDBus::NoBlock, QStringLiteral("UnInhibit"), cookie);
}

}  // namespace nolvex::plugins

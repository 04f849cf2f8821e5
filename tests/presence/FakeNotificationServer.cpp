/*
 * Plays the daemon's side of the desktop notification protocol on the connection it is given.
 * Calls arrive through the exported slots and are stored for the test to read, while signals are
 * built by hand and sent from the same path and interface.
 */
#include "presence/FakeNotificationServer.h"

#include <QDBusMessage>

namespace nolvex::testing {
namespace {

const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

}  // namespace

FakeNotificationServer::FakeNotificationServer(QDBusConnection bus) : bus_(std::move(bus)) {}

bool FakeNotificationServer::start() {
  // The object is registered before the name is taken, so a client that sees the service can
  // already call it. If the object is refused, the name is not requested.
  return bus_.registerObject(kPath, this, QDBusConnection::ExportAllSlots) &&
         bus_.registerService(kInterface);
}

uint FakeNotificationServer::Notify(const QString& appName, uint, const QString&,
                                    const QString& summary, const QString& body,
                                    const QStringList& actions, const QVariantMap& hints, int) {
  // Ids follow the length of the list: the first call gets 1, the second 2. Clearing the list
  // would make the ids start over.
  const uint id = static_cast<uint>(received.size()) + 1;
  received.append({appName, summary, body, actions, hints, id});
  return id;
}

QStringList FakeNotificationServer::GetCapabilities() {
  return capabilities;
}

void FakeNotificationServer::invokeAction(uint id, const QString& actionKey) {
  emitSignal(QStringLiteral("ActionInvoked"), {id, actionKey});
}

void FakeNotificationServer::close(uint id) {
  // The explicit uint matters, because a plain int would be sent as a signed argument and change
  // the signal's signature.
  emitSignal(QStringLiteral("NotificationClosed"), {id, uint(2)});
}

void FakeNotificationServer::emitSignal(const QString& name, const QVariantList& arguments) {
  QDBusMessage message = QDBusMessage::createSignal(kPath, kInterface, name);
  message.setArguments(arguments);
  bus_.send(message);
}

}  // namespace nolvex::testing

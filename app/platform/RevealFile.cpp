/*
 * Asks the file manager over the session bus first, then falls back to opening the containing
 * folder, and prints a diagnostic only when both fail.
 */
#include "platform/RevealFile.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "core/Diagnostics.h"

namespace nolvex {

namespace {

constexpr int kBusTimeoutMs = 3000;

bool showOverSessionBus(const QString& absolutePath) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"),
      QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  call << QStringList{QUrl::fromLocalFile(absolutePath).toString()} << QString();
  // Blocks the calling thread for up to 3000 ms. An error or a timeout gives a message of another
  // type, which sends revealFile on to its fallback.
  const QDBusMessage reply = bus.call(call, QDBus::Block, kBusTimeoutMs);
  return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace

bool revealFile(const QString& filePath) {
  const QFileInfo file(filePath);
  if (!file.exists()) return false;
  const QString absolute = file.absoluteFilePath();
  if (showOverSessionBus(absolute)) return true;
  // For /a/b.txt this opens /a. True means only that xdg-open started, not that a folder appeared.
  if (QProcess::startDetached(QStringLiteral("xdg-open"), {file.absolutePath()})) return true;
  printDiagnostic(QStringLiteral("could not reveal %1").arg(absolute),
                  QStringLiteral("no file manager answered"));
  return false;
}

}  // namespace nolvex

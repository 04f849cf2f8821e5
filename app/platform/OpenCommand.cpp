/*
 * Hands a URL to xdg-open as a detached process; an invalid URL is refused before any process is
 * started.
 */
#include "platform/OpenCommand.h"

#include <QProcess>

namespace nolvex {

bool XdgOpenCommand::open(const QUrl& url) {
  if (!url.isValid()) return false;
  return QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromUtf8(url.toEncoded())});
}

const Cell<std::shared_ptr<OpenCommand>> openCommandProvider{
    "openCommandProvider",
    [](Ref&) -> std::shared_ptr<OpenCommand> { return std::make_shared<XdgOpenCommand>(); }};

}  // namespace nolvex

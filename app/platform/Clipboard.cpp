/*
 * Passes plain text to and from Qt's clipboard and provides that implementation through a cell,
 * typed as the interface so another can stand in.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace nolvex {

void SystemClipboard::setText(const QString& text) {
  // Without a clipboard the text is dropped.
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

QString SystemClipboard::text() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard ? clipboard->text() : QString();
}

const Cell<std::shared_ptr<Clipboard>> clipboardProvider{
    "clipboardProvider",
    [](Ref&) -> std::shared_ptr<Clipboard> { return std::make_shared<SystemClipboard>(); }};

}  // namespace nolvex

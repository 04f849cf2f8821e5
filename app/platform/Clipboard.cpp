#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace nolvex {

void SystemClipboard::setText(const QString& text) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

const Cell<std::shared_ptr<Clipboard>> clipboardProvider{
    "clipboardProvider",
    [](Ref&) -> std::shared_ptr<Clipboard> { return std::make_shared<SystemClipboard>(); }};

}  // namespace nolvex

#pragma once
// Wraps a dialog's answer so that it runs at most once, whichever of its copies is called first;
// an exception from it is reported, never thrown into the event loop.

#include <QString>
#include <exception>
#include <functional>
#include <memory>

#include "core/Diagnostics.h"

namespace nolvex {

template <class Value>
std::function<void(Value)> answerOnce(std::function<void(Value)> answer) {
  auto pending = std::make_shared<std::function<void(Value)>>(std::move(answer));
  return [pending](Value value) {
    if (!*pending) return;
    auto once = std::move(*pending);
    *pending = nullptr;
    try {
      once(std::move(value));
    } catch (const std::exception& error) {
      printDiagnostic(QStringLiteral("could not act on a dialog's answer"),
                      QString::fromUtf8(error.what()));
    }
  };
}

}  // namespace nolvex

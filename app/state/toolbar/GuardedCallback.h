#pragma once
// Ties a handle's callback to the editor that built it: once the editor is destroyed the callback
// does nothing, so a handle that outlives its editor can never reach freed memory.

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

namespace nolvex {

template <class... Args>
void guardCallback(std::function<void(Args...)>& callback, const QPointer<QObject>& editor) {
  if (!callback) return;
  callback = [editor, inner = std::move(callback)](Args... args) {
    if (editor) inner(std::forward<Args>(args)...);
  };
}

template <class... Args>
void guardCallback(std::optional<std::function<void(Args...)>>& callback,
                   const QPointer<QObject>& editor) {
  if (callback) guardCallback(*callback, editor);
}

}  // namespace nolvex

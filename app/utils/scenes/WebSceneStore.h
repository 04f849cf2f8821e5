#pragma once
// The store of scenes kept as web pictures under a "web:" key. This build holds none of them:
// every read answers none and a delete does nothing, so such a scene can only be removed.

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <optional>

namespace nolvex {

// What the store answers for a key: the picture's encoded bytes.
using WebSceneBytes = QByteArray;

// Answers none for every key.
QFuture<std::optional<WebSceneBytes>> webSceneGet(const QString& key);
// Completes at once without doing anything.
void webSceneDelete(const QString& key);

}  // namespace nolvex

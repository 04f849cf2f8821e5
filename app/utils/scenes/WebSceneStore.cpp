/*
 * Answers reads with an already finished future, so callers have nothing to wait for.
 */
#include "utils/scenes/WebSceneStore.h"

namespace nolvex {

QFuture<std::optional<WebSceneBytes>> webSceneGet(const QString&) {
  return QtFuture::makeReadyFuture(std::optional<WebSceneBytes>());
}

void webSceneDelete(const QString&) {}

}  // namespace nolvex

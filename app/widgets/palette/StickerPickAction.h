#pragma once
// What the sticker sheet hands a picked sticker to.

#include <QString>
#include <functional>

#include "core/Result.h"

namespace nolvex {

// Receives a picked sticker's cached picture and name, and calls finished once when its work is
// over (now or later), with a failure when it failed; the sheet closes only after a success.
using StickerPickAction = std::function<void(const QString& file, const QString& name,
                                             std::function<void(Status)> finished)>;

}  // namespace nolvex

#pragma once
// Reads a pack's "theme.json" into a ThemePack, and a slice guide into its four insets.

#include <QMarginsF>
#include <QString>

#include "core/Result.h"
#include "theme/ThemePack.h"

namespace nolvex::ThemePackManifest {

// True for the base of an online pack (an http or https folder address).
bool isRemote(const QString& base);

// Parses the text of "theme.json". base is the pack folder's absolute path, or for an online pack
// the address of the folder that holds "theme.json". A failure carries one sentence for the user
// naming the key or dotted path at fault.
Result<ThemePack> parse(const QString& text, const QString& base);

// The insets (left, top, right, bottom, in guide pixels) of the bounding box of the guide's pure
// green pixels.
Result<QMarginsF> sliceInsetsFromGuide(const QString& file);

}  // namespace nolvex::ThemePackManifest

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

// Parses the "theme.json" of a pack built into the planner. Its image references name the
// application's own assets, its backdrop gradient may have three colours and a live scene, and it
// also sets what only built-in packs set: the task block look ("blockBase", "blockBaseStrength",
// "blockTextures", "blockSoftPastel", "blockInk", "blockGrainKind", "blockGrainColor",
// "blockGrainAlpha", "blockAccent", "blockVisualStyle"), "ambientSound", "category", "tags" and
// "colors" (every role of a drawn set, or only "brightness" for a set derived from the pack).
Result<ThemePack> parseBuiltIn(const QString& text);

// The insets (left, top, right, bottom, in guide pixels) of the bounding box of the guide's pure
// green pixels.
Result<QMarginsF> sliceInsetsFromGuide(const QString& file);

}  // namespace nolvex::ThemePackManifest

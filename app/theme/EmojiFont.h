#pragma once
// The colour emoji font that every text of the planner falls back to for emoji.

#include <QString>

namespace nolvex {

inline const QString kEmojiFamily = QStringLiteral("Noto Color Emoji");
// Where the Debian package fonts-noto-color-emoji installs the font.
inline const QString kEmojiFontFile =
    QStringLiteral("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");

enum class EmojiFontSource {
  system,        // the system's font configuration lists it
  packagedFile,  // loaded from the package's file, which the configuration did not list
  missing,       // emoji show as empty boxes
};

// Makes the colour emoji font known to the font database, which then offers it to every font
// for the emoji that font lacks; loads the packaged file when the system does not list the
// font, and reports a missing one. Does its work once per process and answers the same after.
EmojiFontSource installEmojiFallback();

}  // namespace nolvex

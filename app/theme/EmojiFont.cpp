/*
 * Looks for the emoji family among the known fonts first, then in the packaged file, and remembers
 * the outcome for later calls.
 */
#include "theme/EmojiFont.h"

#include <QFontDatabase>

#include "core/Diagnostics.h"

namespace nolvex {
namespace {

EmojiFontSource findEmojiFont() {
  if (QFontDatabase::families().contains(kEmojiFamily)) return EmojiFontSource::system;
  const int id = QFontDatabase::addApplicationFont(kEmojiFontFile);
  // A file that loads but does not provide the expected family counts as missing too.
  if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(kEmojiFamily)) {
    return EmojiFontSource::packagedFile;
  }
  printDiagnostic(QStringLiteral("no colour emoji font"),
                  QStringLiteral("could not load ") + kEmojiFontFile);
  return EmojiFontSource::missing;
}

}  // namespace

EmojiFontSource installEmojiFallback() {
  static const EmojiFontSource source = findEmojiFont();
  return source;
}

}  // namespace nolvex

#include "theme/BundledFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include "core/Diagnostics.h"

namespace nolvex {
namespace {

void loadFonts() {
  const QStringList files{"Inter-Regular.otf",         "Inter-SemiBold.otf",
                          "JetBrainsMono-Regular.ttf", "Quicksand-Regular.ttf",
                          "Quicksand-Bold.ttf",        "MaterialIcons-Regular.ttf",
                          "Lora-Regular.woff",         "Lora-Italic.woff",
                          "Lora-Bold.woff",            "Lora-BoldItalic.woff",
                          "Nunito-Regular.woff",       "Nunito-Italic.woff",
                          "Nunito-Bold.woff",          "Nunito-BoldItalic.woff",
                          "Caveat-Regular.woff",       "Caveat-Bold.woff",
                          "space-grotesk-latin-400-normal.woff",
                          "space-grotesk-latin-700-normal.woff",
                          "cinzel-latin-600-normal.woff",
                          "cinzel-latin-700-normal.woff",
                          // The Japanese face holds only the subsets the dashboard's own
                          // lines need; other characters fall back to the system's CJK fonts.
                          "zen-old-mincho-dashboard-400-normal.woff",
                          // The bunny's faces borrow Kannada letters ("(ಠ_ಠ)"), which few
                          // desktops carry a font for.
                          "NotoSansKannada-Regular.ttf"};
  for (const QString& file : files) {
    if (QFontDatabase::addApplicationFont(QStringLiteral(":/theme/fonts/") + file) < 0) {
      printDiagnostic(QStringLiteral("could not load a bundled font"), file);
    }
  }
  // The choices name families by their short names; these point them at what is installed.
  QFont::insertSubstitutions("JetBrainsMono", {"JetBrains Mono", "DejaVu Sans Mono", "monospace"});
  QFont::insertSubstitution("SpaceGrotesk", "Space Grotesk");
  // Substitutes apply only when the bundled file of the family could not be loaded.
  QFont::insertSubstitutions("Cinzel", {"DejaVu Serif", "Noto Serif", "serif"});
  QFont::insertSubstitutions("ZenOldMincho",
                             {"Zen Old Mincho", "Noto Serif CJK JP", "Noto Sans CJK JP", "serif"});
}

}  // namespace

void registerBundledFonts() {
  static const bool loaded = (loadFonts(), true);
  (void)loaded;
}

}  // namespace nolvex

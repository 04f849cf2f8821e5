/*
 * Keeps the two font tables as function-local statics, built on the first call and handed out by
 * reference, so a reference to an entry stays valid for the rest of the run.
 */
#include "theme/AppFonts.h"

namespace nolvex {

const std::vector<AppFont>& appFonts() {
  // The default must stay at the front, because AppTheme::fontById falls back to the first entry.
  // Ids are lookup keys; renaming one sends a caller still holding the old id to that fallback.
  static const std::vector<AppFont> fonts{
      {"default", "Nolvex", std::nullopt, "SpaceGrotesk", "The original"},
      {"inter", "Clean", "Inter", "Inter", "Crisp and modern"},
      {"nunito", "Soft", "Nunito", "Nunito", "Round and friendly"},
      {"quicksand", "Candy", "Quicksand", "Quicksand", "Light and cute"},
      {"lora", "Journal", "Lora", "Lora", "A calm book serif"},
      {"noble", "Noble", "Lora", "Cinzel", "Carved capitals, dark and grand"},
      {"hand", "Handwritten", "Nunito", "Caveat", "Notes in your own hand"},
      {"mono", "Mono", "JetBrainsMono", "JetBrainsMono", "For the terminal-minded"},
  };
  return fonts;
}

const std::vector<AppFont>& writingFonts() {
  // "match" carries no family, which makes AppTheme::writingFamily fall back to the body family.
  static const std::vector<AppFont> fonts{
      {"match", "App font", std::nullopt, "", "Same as the rest of the app"},
      {"lora", "Book", "Lora", "Lora", "A calm serif for long writing"},
      {"nunito", "Rounded", "Nunito", "Nunito", "Soft and friendly"},
      {"inter", "Clean", "Inter", "Inter", "Neutral and crisp"},
      {"caveat", "Handwritten", "Caveat", "Caveat", "Like a paper notebook"},
      {"mono", "Typewriter", "JetBrainsMono", "JetBrainsMono", "Monospaced drafts"},
  };
  return fonts;
}

}  // namespace nolvex

/*
 * Looks up the caption to show for a stored chattiness or tone in the header's tables.
 */
#include "widgets/hero/BunnyCoatChoices.h"

namespace nolvex {

QString bunnyChatCaption(std::int64_t value) {
  const std::size_t index = value == 0 ? 0 : value == 2 ? 2 : 1;
  return QString::fromUtf8(kBunnyChatChoices[index].caption);
}

QString bunnyToneCaption(CompanionEdge edge) {
  for (const BunnyToneChoice& choice : kBunnyToneChoices) {
    if (choice.edge == edge) return QString::fromUtf8(choice.caption);
  }
  // An edge without a row gets an empty caption.
  return {};
}

}  // namespace nolvex

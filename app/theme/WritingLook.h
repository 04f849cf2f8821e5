#pragma once
// How the writing fields of a task page draw their live markup: the colour set and the user's
// writing font and size turned into a MarkupLook.

#include <QString>
#include <array>
#include <optional>

#include "utils/markup/MarkupLook.h"

namespace nolvex {

struct CompanionSettings;
struct TarpinColors;

// The writing sizes offered, in logical pixels, smallest first.
inline constexpr std::array<int, 5> kWritingSizes = {12, 13, 15, 17, 20};
// How strongly the fills behind highlighted runs and inline code show.
inline constexpr double kWritingHighlightOpacity = 0.30;
inline constexpr double kWritingCodeFillOpacity = 0.14;

// The row of writingFonts() marked for a stored writing font id; none for an unknown id.
std::optional<int> writingFontRow(const QString& writingFontId);
// Whether a size chip is marked for the stored writing size.
bool writingSizeMarked(int chipSize, double storedSize);

// The look for the active colour set and settings; reads nothing else but the app font's family.
MarkupLook writingLook(const TarpinColors& colors, const CompanionSettings& settings);

}  // namespace nolvex

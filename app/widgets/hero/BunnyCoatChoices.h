#pragma once
// What the coat dialog offers: the preset coats, the tones and the chattiness levels, each with
// the words it shows.

#include <QRgb>
#include <QString>
#include <array>
#include <cstdint>

#include "models/companion/CompanionSettings.h"

namespace nolvex {

struct BunnyCoatPreset {
  const char* name;
  QRgb colour;
};

inline constexpr std::array<BunnyCoatPreset, 10> kBunnyCoatPresets{{
    {"ivory", 0xFFF6ECD4},
    {"snow", 0xFFFFFFFF},
    {"ash", 0xFFD7D4CE},
    {"sand", 0xFFEFD9AE},
    {"clay", 0xFFE0B49A},
    {"rose", 0xFFF2C4CB},
    {"sage", 0xFFC9D8C0},
    {"sky", 0xFFC2D4E8},
    {"lilac", 0xFFD5C8E4},
    {"cocoa", 0xFFBE9A82},
}};

struct BunnyToneChoice {
  CompanionEdge edge;
  const char* label;
  const char* caption;
};

inline constexpr std::array<BunnyToneChoice, 4> kBunnyToneChoices{{
    {CompanionEdge::gentle, "Gentle", "tiny evil. mostly adorable."},
    {CompanionEdge::spicy, "Spicy", "scheming and sassy. no swearing."},
    {CompanionEdge::unfiltered, "Unfiltered", "swears at you, lovingly. 17+ vibes."},
    {CompanionEdge::unhinged, "Unhinged", "chaotic gremlin. R+. you asked for this."},
}};

struct BunnyChatChoice {
  std::int64_t value;
  const char* label;
  const char* caption;
};

inline constexpr std::array<BunnyChatChoice, 3> kBunnyChatChoices{{
    {0, "Quiet", "only speaks when poked or praised."},
    {1, "Normal", "speaks up every minute or two."},
    {2, "Chatty", "says something every half a minute or so."},
}};

// The caption of a stored chattiness; a value other than 0 and 2 reads as Normal's.
QString bunnyChatCaption(std::int64_t value);
QString bunnyToneCaption(CompanionEdge edge);

}  // namespace nolvex

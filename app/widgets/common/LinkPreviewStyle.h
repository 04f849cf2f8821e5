#pragma once
// The sizes, type and limits of the link preview card.

namespace nolvex::LinkPreviewStyle {

inline constexpr int kCardMaxWidth = 560;
inline constexpr double kCardRadius = 10;
inline constexpr int kCardPadding = 12;
inline constexpr int kCardGap = 12;
inline constexpr int kLineGap = 3;
inline constexpr double kSiteSize = 11;
inline constexpr double kTitleSize = 13;
inline constexpr int kTitleLines = 2;
inline constexpr double kDescriptionSize = 12;
inline constexpr int kDescriptionLines = 3;
inline constexpr double kLinkSize = 13;
inline constexpr double kPressFill = 0.08;

// The picture on the right.
inline constexpr int kPictureWidth = 96;
inline constexpr int kPictureHeight = 72;
inline constexpr double kPictureRadius = 6;
// Decoded at twice the box, from at most this many bytes, fetched within this time.
inline constexpr int kPictureDecodeFactor = 2;
inline constexpr int kPictureMaxBytes = 4 * 1024 * 1024;
inline constexpr int kPictureTimeoutMs = 10000;
inline constexpr int kPictureAllocationLimitMb = 64;

}  // namespace nolvex::LinkPreviewStyle

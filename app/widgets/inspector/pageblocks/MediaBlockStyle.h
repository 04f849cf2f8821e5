#pragma once
// The sizes, radii, opacities and limits of the media block editors: pictures, gallery thumbs,
// the file card and the profile card.

namespace nolvex::MediaBlockStyle {

// Decoding and the picture cache.
// Qt's own default: a picture whose decode needs more is shown as missing.
inline constexpr int kPictureAllocationLimitMb = 256;
inline constexpr int kPictureCacheKilobytes = 64 * 1024;
// Pictures are decoded at this many times the height they are shown at.
inline constexpr double kPictureDecodeFactor = 2;

// The image box.
inline constexpr double kImageAutoHeight = 220;
inline constexpr double kPictureRadius = 10;
inline constexpr double kMissingIcon = 30;
inline constexpr double kMissingTextSize = 12;
inline constexpr int kMissingGap = 6;
inline constexpr int kCaptionGap = 6;
inline constexpr double kCaptionSize = 12;

// Gallery thumbs.
inline constexpr double kThumbMin = 80;
inline constexpr double kThumbMax = 160;
inline constexpr int kThumbGap = 8;
inline constexpr double kThumbRadius = 8;
inline constexpr double kThumbMissingIcon = 24;
inline constexpr int kThumbRemove = 22;
inline constexpr int kThumbRemoveInset = 5;
inline constexpr double kThumbRemoveIcon = 14;
inline constexpr double kThumbRemoveFill = 0.55;

// The file card.
inline constexpr double kFileCardRadius = 10;
inline constexpr int kFileCardPaddingX = 12;
inline constexpr int kFileCardPaddingY = 10;
inline constexpr double kFileIcon = 22;
inline constexpr int kFileIconGap = 10;
inline constexpr double kFileNameSize = 13;
inline constexpr double kFileMissingSize = 11.5;
inline constexpr double kFileClose = 15;
inline constexpr double kFileHoverFill = 0.06;

// The profile card.
inline constexpr int kProfileCircle = 64;
inline constexpr double kProfileMark = 30;
inline constexpr int kProfileMarkField = 120;
inline constexpr double kProfileNameSize = 17;
inline constexpr double kProfileAboutSize = 13;
inline constexpr int kProfileGap = 6;

}  // namespace nolvex::MediaBlockStyle

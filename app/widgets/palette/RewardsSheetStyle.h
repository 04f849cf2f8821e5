#pragma once
// The rewards sheet's visual constants, in one place.

namespace nolvex::RewardsSheetStyle {

// The header: the gift, the title, the bolt and the balance.
inline constexpr int kHeaderIconPx = 20;
inline constexpr int kTitlePx = 15;
inline constexpr int kBalancePx = 15;
inline constexpr int kBoltPx = 16;
inline constexpr int kPadX = 16;
inline constexpr int kHeaderPadY = 13;

// The list: its tallest height before it scrolls and the rows in it.
inline constexpr int kListMaxHeight = 280;
inline constexpr int kListPadY = 4;
inline constexpr int kRowPadY = 6;
inline constexpr int kRowSpacing = 10;
inline constexpr int kNamePx = 13;
inline constexpr int kCostPx = 12;
inline constexpr int kRedeemPx = 12;
inline constexpr int kRedeemPadX = 10;
inline constexpr int kRedeemHeight = 24;
inline constexpr double kRedeemRadius = 7;
inline constexpr double kRedeemTintAlpha = 0.18;
inline constexpr double kRedeemBorderAlpha = 0.50;
inline constexpr int kRemoveSide = 22;
inline constexpr int kRemoveGlyphPx = 15;

// The empty text.
inline constexpr int kEmptyPx = 13;
inline constexpr double kEmptyLineHeight = 1.5;
inline constexpr int kEmptyPadY = 24;

// The add form and the link that opens it.
inline constexpr int kFormPadY = 10;
inline constexpr int kFormSpacing = 8;
inline constexpr int kFieldPx = 13;
inline constexpr int kFieldPadX = 8;
inline constexpr int kFieldHeight = 30;
inline constexpr double kFieldRadius = 8;
inline constexpr int kNameStretch = 3;
inline constexpr int kCostStretch = 1;
inline constexpr int kSubmitSide = 28;
inline constexpr int kSubmitGlyphPx = 22;
inline constexpr int kLinkPx = 13;
inline constexpr int kLinkGlyphPx = 16;

}  // namespace nolvex::RewardsSheetStyle

#pragma once
// How far two pictures of one size differ, for tests that accept rounding but not a change.

class QImage;

namespace nolvex {

// The largest difference of any premultiplied channel (alpha included) between two images of
// one size, in 8-bit steps, as they are laid over what lies beneath.
int largestChannelDifference(const QImage& a, const QImage& b);

}  // namespace nolvex

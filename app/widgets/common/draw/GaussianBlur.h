#pragma once
// Gaussian blur of painted images: the exact separable kernel, edges clamped, optionally worked
// at a reduced scale where a wide blur would not show the lost detail anyway.

#include <QImage>
#include <span>
#include <vector>

namespace nolvex {

// The normalised weights of a sampled Gaussian of that standard deviation, from -r to r with
// r = ceil(3σ); a single weight of 1 for σ below a hundredth of a pixel.
std::vector<float> gaussianKernel(double sigma);

// Blurs interleaved four-channel float pixels (width × height × 4 values) in place, each edge
// extended outwards.
void gaussianBlurPixels(std::span<float> pixels, int width, int height, double sigma);

// Blurs a premultiplied ARGB32 image in place at full scale; σ in the image's pixels.
void gaussianBlurImage(QImage& image, double sigma);

// The image blurred with σ (in its pixels), worked at `scale` (¼ to 1) of its size and brought
// back to its size; the shrinking and the smooth enlargement count towards the blur.
QImage gaussianBlurred(const QImage& image, double sigma, double scale = 1.0);

// The scale at which a blur of that σ (in device pixels) is worked: ½ for narrow blurs down to
// ¼ for wide ones, so that the reduced blur stays about 4 pixels wide; full scale below σ 2.
double blurWorkingScale(double sigma);

// σ to use at a reduced scale so that, with the resampling, the result blurs by σ × scale
// (σ itself at full scale).
double blurSigmaAtScale(double sigma, double scale);

}  // namespace nolvex

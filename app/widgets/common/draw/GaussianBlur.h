#pragma once
// Gaussian blur of painted images: the exact separable kernel, edges clamped, optionally worked
// at a reduced scale where a wide blur would not show the lost detail anyway.

#include <QImage>
#include <span>
#include <vector>

class QColor;

namespace nolvex {

// The normalised weights of a sampled Gaussian of that standard deviation, from -r to r with
// r = ceil(3σ); a single weight of 1 for σ below a hundredth of a pixel.
std::vector<float> gaussianKernel(double sigma);

// Blurs interleaved four-channel float pixels (width × height × 4 values) in place, each edge
// extended outwards.
void gaussianBlurPixels(std::span<float> pixels, int width, int height, double sigma);

// Blurs one value per pixel (width × height values, such as a shape's coverage) in place, each
// edge extended outwards: a quarter of the work of four channels.
void gaussianBlurPlane(std::span<float> values, int width, int height, double sigma);

// Blurs a premultiplied ARGB32 image in place at full scale; σ in the image's pixels.
void gaussianBlurImage(QImage& image, double sigma);

// Blurs the alpha of a premultiplied ARGB32 image (a shape's coverage, whatever its colour) in
// place at full scale and fills the image with the colour at that coverage: what blurring the
// shape painted in that colour gives, at a quarter of the work.
void gaussianBlurCoverage(QImage& image, double sigma, const QColor& color);

// The image blurred with σ (in its pixels), worked at `scale` (¼ to 1) of its size and brought
// back to its size; the shrinking and the smooth enlargement count towards the blur.
QImage gaussianBlurred(const QImage& image, double sigma, double scale = 1.0);

// The scale at which a blur of that σ (in device pixels) is worked: ½ for narrow blurs down to
// ¼ for wide ones, so that the reduced blur stays about 4 pixels wide; full scale below σ 2.
double blurWorkingScale(double sigma);

// The scale at which a blurred shape is drawn and blurred: blurWorkingScale's, and for blurs
// wider than 24 pixels further down, to 1/16, so that the reduced blur stays about 6 pixels
// wide. The shape is drawn straight at that scale, so nothing is lost in shrinking it, and a
// blur that wide leaves no detail the smooth enlargement could miss.
double shapeBlurWorkingScale(double sigma);

// σ to use at a reduced scale so that, with the resampling, the result blurs by σ × scale
// (σ itself at full scale).
double blurSigmaAtScale(double sigma, double scale);

}  // namespace nolvex

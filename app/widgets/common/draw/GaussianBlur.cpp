#include "widgets/common/draw/GaussianBlur.h"

#include <QColor>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace nolvex {

std::vector<float> gaussianKernel(double sigma) {
  if (!(sigma >= 0.01)) return {1.0f};
  const int radius = static_cast<int>(std::ceil(3.0 * sigma));
  std::vector<double> weights(static_cast<size_t>(2 * radius + 1));
  double sum = 0;
  for (int i = -radius; i <= radius; ++i) {
    const double w = std::exp(-0.5 * (i * i) / (sigma * sigma));
    weights[static_cast<size_t>(i + radius)] = w;
    sum += w;
  }
  std::vector<float> kernel(weights.size());
  for (size_t i = 0; i < weights.size(); ++i) kernel[i] = static_cast<float>(weights[i] / sum);
  return kernel;
}

namespace {

// Float buffers reused by the blurs of one thread, so that a blur neither allocates nor clears
// memory it is about to overwrite. A buffer grown past kKeptBlurValues for one large picture is
// let go after that blur, so the thread does not hold it for good.
enum class BlurBuffer { pixels, pass, row, count };
constexpr size_t kKeptBlurValues = size_t{4} << 20;

std::array<std::vector<float>, static_cast<size_t>(BlurBuffer::count)>& blurBuffers() {
  thread_local std::array<std::vector<float>, static_cast<size_t>(BlurBuffer::count)> buffers;
  return buffers;
}

std::span<float> blurBuffer(BlurBuffer which, size_t values) {
  std::vector<float>& buffer = blurBuffers()[static_cast<size_t>(which)];
  if (buffer.size() < values) buffer.resize(values);
  return {buffer.data(), values};
}

void releaseLargeBlurBuffers() {
  for (std::vector<float>& buffer : blurBuffers()) {
    if (buffer.size() > kKeptBlurValues) std::vector<float>().swap(buffer);
  }
}

// The vertical pass, from the pixels into `out`: each output row adds the rows r above and
// below it, the edge rows standing in for those beyond, one whole row per tap so that the
// compiler turns it into vector code.
void blurGaussianVertically(const float* pixels, float* out, int width, int height, int channels,
                            const std::vector<float>& kernel) {
  const int radius = static_cast<int>(kernel.size() / 2);
  const size_t stride = static_cast<size_t>(channels) * width;
  for (int y = 0; y < height; ++y) {
    float* row = out + stride * y;
    std::fill_n(row, stride, 0.0f);
    for (int k = -radius; k <= radius; ++k) {
      const float w = kernel[static_cast<size_t>(k + radius)];
      const float* in = pixels + stride * std::clamp(y + k, 0, height - 1);
      for (size_t i = 0; i < stride; ++i) row[i] += w * in[i];
    }
  }
}

// The horizontal pass, from `in` back into the pixels. Each row is padded with r copies of its
// end pixels, then every tap is added across the whole row at once.
void blurGaussianHorizontally(const float* in, float* pixels, int width, int height, int channels,
                              const std::vector<float>& kernel) {
  const int radius = static_cast<int>(kernel.size() / 2);
  const size_t rowValues = static_cast<size_t>(channels) * width;
  const std::span<float> padded =
      blurBuffer(BlurBuffer::row, static_cast<size_t>(channels) * (width + 2 * radius));
  for (int y = 0; y < height; ++y) {
    const float* source = in + rowValues * y;
    float* row = pixels + rowValues * y;
    for (int x = -radius; x < width + radius; ++x) {
      const int from = std::clamp(x, 0, width - 1);
      std::copy_n(source + channels * from, channels, padded.data() + channels * (x + radius));
    }
    std::fill_n(row, rowValues, 0.0f);
    for (size_t k = 0; k < kernel.size(); ++k) {
      const float w = kernel[k];
      const float* tap = padded.data() + channels * k;
      for (size_t i = 0; i < rowValues; ++i) row[i] += w * tap[i];
    }
  }
}

void blurGaussianChannels(std::span<float> values, int width, int height, int channels,
                          double sigma) {
  if (width <= 0 || height <= 0) return;
  const size_t count = static_cast<size_t>(channels) * width * height;
  if (values.size() < count) return;
  const std::vector<float> kernel = gaussianKernel(sigma);
  if (kernel.size() == 1) return;
  // Vertical first into a reused buffer, then horizontal back: no copy of the picture is made.
  const std::span<float> pass = blurBuffer(BlurBuffer::pass, count);
  blurGaussianVertically(values.data(), pass.data(), width, height, channels, kernel);
  blurGaussianHorizontally(pass.data(), values.data(), width, height, channels, kernel);
}

}  // namespace

void gaussianBlurPixels(std::span<float> pixels, int width, int height, double sigma) {
  blurGaussianChannels(pixels, width, height, 4, sigma);
  releaseLargeBlurBuffers();
}

void gaussianBlurPlane(std::span<float> values, int width, int height, double sigma) {
  blurGaussianChannels(values, width, height, 1, sigma);
  releaseLargeBlurBuffers();
}

void gaussianBlurImage(QImage& image, double sigma) {
  if (image.isNull() || !(sigma >= 0.01)) return;
  if (image.format() != QImage::Format_ARGB32_Premultiplied) {
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
  }
  const int w = image.width();
  const int h = image.height();
  const std::span<float> pixels = blurBuffer(BlurBuffer::pixels, static_cast<size_t>(4) * w * h);
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    float* out = pixels.data() + static_cast<size_t>(4) * w * y;
    for (int x = 0; x < w; ++x) {
      out[4 * x] = static_cast<float>(qRed(line[x]));
      out[4 * x + 1] = static_cast<float>(qGreen(line[x]));
      out[4 * x + 2] = static_cast<float>(qBlue(line[x]));
      out[4 * x + 3] = static_cast<float>(qAlpha(line[x]));
    }
  }
  blurGaussianChannels(pixels, w, h, 4, sigma);
  const auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const float* in = pixels.data() + static_cast<size_t>(4) * w * y;
    for (int x = 0; x < w; ++x) {
      const int a = channel(in[4 * x + 3]);
      // Rounding may lift a colour channel one step above its alpha; premultiplied colour never
      // exceeds its alpha.
      line[x] = qRgba(std::min(a, channel(in[4 * x])), std::min(a, channel(in[4 * x + 1])),
                      std::min(a, channel(in[4 * x + 2])), a);
    }
  }
  releaseLargeBlurBuffers();
}

void gaussianBlurCoverage(QImage& image, double sigma, const QColor& color) {
  if (image.isNull()) return;
  if (image.format() != QImage::Format_ARGB32_Premultiplied) {
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
  }
  const int w = image.width();
  const int h = image.height();
  const std::span<float> coverage = blurBuffer(BlurBuffer::pixels, static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    float* out = coverage.data() + static_cast<size_t>(w) * y;
    for (int x = 0; x < w; ++x) out[x] = static_cast<float>(qAlpha(line[x]));
  }
  blurGaussianChannels(coverage, w, h, 1, sigma);
  // The colour premultiplied, per step of coverage.
  const float alpha = color.alphaF();
  const float perStep = 1.0f / 255.0f;
  const float a = alpha * 255.0f * perStep;
  const float r = color.redF() * alpha * 255.0f * perStep;
  const float g = color.greenF() * alpha * 255.0f * perStep;
  const float b = color.blueF() * alpha * 255.0f * perStep;
  const auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const float* in = coverage.data() + static_cast<size_t>(w) * y;
    for (int x = 0; x < w; ++x) {
      const float c = in[x];
      const int ca = channel(a * c);
      line[x] = qRgba(std::min(ca, channel(r * c)), std::min(ca, channel(g * c)),
                      std::min(ca, channel(b * c)), ca);
    }
  }
  releaseLargeBlurBuffers();
}

double blurWorkingScale(double sigma) {
  // Below two pixels the blur is cheap at full scale and a reduced one would show.
  if (!(sigma >= 2.0)) return 1.0;
  return std::clamp(4.0 / sigma, 0.25, 0.5);
}

double shapeBlurWorkingScale(double sigma) {
  // Six reduced pixels keep the enlarged blur as close to the full-scale one as the quarter
  // scale does; four would add a step.
  constexpr double kReducedSigma = 6.0;
  // Enlarged further, the reduced pixels' rounding would show as a faint grid on dark skies.
  constexpr double kSmallestScale = 1.0 / 16.0;
  const double scale = blurWorkingScale(sigma);
  if (scale > 0.25) return scale;
  return std::clamp(kReducedSigma / sigma, kSmallestScale, 0.25);
}

double blurSigmaAtScale(double sigma, double scale) {
  // Averaging down and enlarging bilinearly each spread a pixel by roughly a box of one reduced
  // pixel; their variances (1/12 and 1/6) are taken out of the blur that remains to be done.
  if (scale >= 1.0) return sigma;
  const double reduced = sigma * scale;
  return std::sqrt(std::max(0.0, reduced * reduced - 0.25));
}

QImage gaussianBlurred(const QImage& image, double sigma, double scale) {
  QImage source = image.format() == QImage::Format_ARGB32_Premultiplied
                      ? image
                      : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (source.isNull() || !(sigma >= 0.01)) return source;
  const double s = std::clamp(std::isnan(scale) ? 1.0 : scale, 0.25, 1.0);
  if (s >= 1.0) {
    source.detach();
    gaussianBlurImage(source, sigma);
    return source;
  }
  const QSize reducedSize(std::max(1, static_cast<int>(std::ceil(source.width() * s))),
                          std::max(1, static_cast<int>(std::ceil(source.height() * s))));
  QImage reduced = source.scaled(reducedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  gaussianBlurImage(reduced, blurSigmaAtScale(sigma, s));
  QImage result = reduced.scaled(source.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  result.setDevicePixelRatio(source.devicePixelRatio());
  return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace nolvex

#include "widgets/common/draw/GaussianBlur.h"

#include <QColor>
#include <algorithm>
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

// One horizontal pass over the rows of interleaved pixels of `channels` values each. Each row is
// padded with r copies of its end pixels, then every tap is added across the whole row at once,
// which the compiler turns into vector code.
void blurGaussianHorizontally(std::span<float> pixels, int width, int height, int channels,
                              const std::vector<float>& kernel) {
  const int radius = static_cast<int>(kernel.size() / 2);
  const size_t rowValues = static_cast<size_t>(channels) * width;
  std::vector<float> padded(static_cast<size_t>(channels) * (width + 2 * radius));
  for (int y = 0; y < height; ++y) {
    float* row = pixels.data() + rowValues * y;
    for (int x = -radius; x < width + radius; ++x) {
      const int from = std::clamp(x, 0, width - 1);
      std::copy_n(row + channels * from, channels, padded.data() + channels * (x + radius));
    }
    std::fill_n(row, rowValues, 0.0f);
    for (size_t k = 0; k < kernel.size(); ++k) {
      const float w = kernel[k];
      const float* in = padded.data() + channels * k;
      for (size_t i = 0; i < rowValues; ++i) row[i] += w * in[i];
    }
  }
}

void blurGaussianVertically(std::span<float> pixels, int width, int height, int channels,
                            const std::vector<float>& kernel) {
  const int radius = static_cast<int>(kernel.size() / 2);
  const size_t stride = static_cast<size_t>(channels) * width;
  const std::vector<float> source(pixels.begin(),
                                  pixels.begin() + static_cast<std::ptrdiff_t>(stride * height));
  for (int y = 0; y < height; ++y) {
    float* out = pixels.data() + stride * y;
    std::fill_n(out, stride, 0.0f);
    for (int k = -radius; k <= radius; ++k) {
      const float w = kernel[static_cast<size_t>(k + radius)];
      const float* in = source.data() + stride * std::clamp(y + k, 0, height - 1);
      for (size_t i = 0; i < stride; ++i) out[i] += w * in[i];
    }
  }
}

void blurGaussianChannels(std::span<float> values, int width, int height, int channels,
                          double sigma) {
  if (width <= 0 || height <= 0) return;
  if (values.size() < static_cast<size_t>(channels) * width * height) return;
  const std::vector<float> kernel = gaussianKernel(sigma);
  if (kernel.size() == 1) return;
  blurGaussianHorizontally(values, width, height, channels, kernel);
  blurGaussianVertically(values, width, height, channels, kernel);
}

}  // namespace

void gaussianBlurPixels(std::span<float> pixels, int width, int height, double sigma) {
  blurGaussianChannels(pixels, width, height, 4, sigma);
}

void gaussianBlurPlane(std::span<float> values, int width, int height, double sigma) {
  blurGaussianChannels(values, width, height, 1, sigma);
}

void gaussianBlurImage(QImage& image, double sigma) {
  if (image.isNull() || !(sigma >= 0.01)) return;
  if (image.format() != QImage::Format_ARGB32_Premultiplied) {
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
  }
  const int w = image.width();
  const int h = image.height();
  std::vector<float> pixels(static_cast<size_t>(4) * w * h);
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
  gaussianBlurPixels(pixels, w, h, sigma);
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
}

void gaussianBlurCoverage(QImage& image, double sigma, const QColor& color) {
  if (image.isNull()) return;
  if (image.format() != QImage::Format_ARGB32_Premultiplied) {
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
  }
  const int w = image.width();
  const int h = image.height();
  std::vector<float> coverage(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    float* out = coverage.data() + static_cast<size_t>(w) * y;
    for (int x = 0; x < w; ++x) out[x] = static_cast<float>(qAlpha(line[x]));
  }
  gaussianBlurPlane(coverage, w, h, sigma);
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
}

double blurWorkingScale(double sigma) {
  // Below two pixels the blur is cheap at full scale and a reduced one would show.
  if (!(sigma >= 2.0)) return 1.0;
  return std::clamp(4.0 / sigma, 0.25, 0.5);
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

#pragma once
// One instance of the liquid-marble program: five float uniforms set by index and a fill of an
// area with the picture they give. The CPU instance renders the twin formula into a small image
// and scales it up; the GL instance runs the shader where a GL context exists.

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>

#include "widgets/hero/MarbleFormula.h"

class QPainter;

namespace nolvex {

class MarbleShader {
 public:
  static constexpr int kUniformCount = 5;

  virtual ~MarbleShader() = default;
  // Index 0 width, 1 height, 2 time, 3 speed, 4 mono (1 or 0); other indices are ignored.
  virtual void setFloat(int index, float value) = 0;
  // Fills the area (in the painter's coordinates) with the marble of the uniforms set.
  virtual void fill(QPainter& painter, const QRectF& area) = 0;
};

// The marble computed on the CPU at a fraction of the area's pixels (⅛ to ¼), optionally
// blurred at that size, smoothly scaled up; the last render is kept while the uniforms, the
// blur and the area stay the same.
class CpuMarbleShader final : public MarbleShader {
 public:
  explicit CpuMarbleShader(double resolution = 1.0 / 8);

  // A Gaussian blur of σ logical pixels over the picture, worked on the small render (where a
  // wide blur costs little); 0 for none.
  void setBlur(double sigma);

  void setFloat(int index, float value) override;
  void fill(QPainter& painter, const QRectF& area) override;

  double resolution() const { return resolution_; }
  const MarbleUniforms& uniforms() const { return uniforms_; }
  // The picture of the last fill at its reduced size.
  const QImage& lastRender() const { return render_; }

 private:
  double resolution_;
  double blur_ = 0;
  double renderedBlur_ = 0;
  MarbleUniforms uniforms_{};
  MarbleUniforms rendered_{};
  QImage render_;
};

// The program's source from its asset, or none when it is missing or empty.
std::optional<QByteArray> loadMarbleSource(const QString& path);

// Where the program lives: an asset of the application.
inline const char* const kMarbleShaderPath = ":/shaders/liquid_marble.frag";

}  // namespace nolvex

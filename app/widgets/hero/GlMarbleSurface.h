#pragma once
// The marble program run on the GPU: an OpenGL surface that compiles the program once its
// context exists and fills itself with a full-area quad; the still gradient when it will not
// compile.

#include <QByteArray>
#include <QOpenGLWidget>
#include <memory>

namespace nolvex {

class GlMarbleShader;

// Whether an OpenGL context can be made on this display (checked once per process).
bool glContextAvailable();

class GlMarbleSurface final : public QOpenGLWidget {
  Q_OBJECT

 public:
  GlMarbleSurface(QByteArray source, QWidget* parent);
  ~GlMarbleSurface() override;

  // The frame to show next.
  void showFrame(double time, double speed, bool mono);
  // Whether the program compiled; false before the context exists.
  bool compiled() const { return static_cast<bool>(shader_); }

 protected:
  void initializeGL() override;
  void paintGL() override;

 private:
  QByteArray source_;
  std::shared_ptr<GlMarbleShader> shader_;
  double time_ = 0;
  double speed_ = 0;
  bool mono_ = false;
};

}  // namespace nolvex

/*
 * Stores the latest frame's values and leaves the drawing to Qt's repaint cycle. showFrame() only
 * asks for an update, and several requests before the next paint can merge into one. Qt calls
 * initializeGL() with the context current before the first paintGL(), so a null program there
 * means that compiling failed.
 */
#include "widgets/hero/GlMarbleSurface.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>

#include "widgets/hero/GlMarbleShader.h"
#include "widgets/hero/MarblePainter.h"

namespace nolvex {

bool glContextAvailable() {
  // The local static runs this once, and later calls return the first answer even if the display
  // changes.
  static const bool available = [] {
    QOpenGLContext context;
    if (!context.create()) return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    return surface.isValid() && context.makeCurrent(&surface);
  }();
  return available;
}

GlMarbleSurface::GlMarbleSurface(QByteArray source, QWidget* parent)
    : QOpenGLWidget(parent), source_(std::move(source)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

GlMarbleSurface::~GlMarbleSurface() {
  // The program belongs to this surface's context; free it while that is current.
  makeCurrent();
  shader_.reset();
  doneCurrent();
}

void GlMarbleSurface::showFrame(double time, double speed, bool mono) {
  time_ = time;
  speed_ = speed;
  mono_ = mono;
  update();
}

void GlMarbleSurface::initializeGL() {
  shader_ = GlMarbleShader::compile(source_);
}

void GlMarbleSurface::paintGL() {
  QPainter painter(this);
  if (!shader_) {
    paintMarbleStandIn(painter, QSizeF(size()), mono_);
    return;
  }
  MarblePainter(shader_, time_, speed_, mono_).paint(painter, QSizeF(size()));
}

}  // namespace nolvex

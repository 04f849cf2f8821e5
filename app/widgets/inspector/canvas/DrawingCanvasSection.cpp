#include "widgets/inspector/canvas/DrawingCanvasSection.h"

#include <QPointer>

#include "platform/FilePicker.h"
#include "platform/PlatformCells.h"
#include "widgets/inspector/canvas/CanvasEditorSurface.h"
#include "widgets/inspector/canvas/CollapsedCanvas.h"

namespace nolvex {

DrawingCanvasSection::DrawingCanvasSection(Container& container, QString key,
                                           DrawingCanvasInputs inputs, QWidget* parent)
    : QWidget(parent),
      container_(container),
      key_(std::move(key)),
      inputs_(std::move(inputs)),
      controller_(std::make_unique<CanvasController>(inputs_.content, inputs_.fullScreen,
                                                     inputs_.onChanged)) {
  setObjectName(key_);
  if (controller_->stage() == CanvasController::Stage::edit) {
    surface_ = new CanvasEditorSurface(container_, *controller_, this);
  } else {
    card_ = new CollapsedCanvas(
        container_, *controller_, inputs_.editable ? inputs_.onExpand : std::function<void()>(),
        inputs_.editable ? inputs_.onRemove : std::function<void()>(), this);
    setFixedSize(card_->sizeHint());
  }
  controller_->setRedraw([this] { redraw(); });
}

DrawingCanvasSection::~DrawingCanvasSection() {
  // The surface and card paint from the controller; they go first.
  delete surface_;
  delete card_;
}

void DrawingCanvasSection::resizeEvent(QResizeEvent*) {
  if (surface_) surface_->setGeometry(rect());
}

void DrawingCanvasSection::redraw() {
  if (surface_) surface_->refresh();
  if (card_) card_->refresh();
}

void DrawingCanvasSection::setContent(const std::optional<QString>& content) {
  controller_->reload(content);
}

void DrawingCanvasSection::addImages() {
  pickFiles(CanvasMediaKind::image);
}

void DrawingCanvasSection::addVideo() {
  pickFiles(CanvasMediaKind::video);
}

void DrawingCanvasSection::addAudio() {
  pickFiles(CanvasMediaKind::audio);
}

void DrawingCanvasSection::pickFiles(CanvasMediaKind kind) {
  const FileKind filter = kind == CanvasMediaKind::image   ? FileKind::Image
                          : kind == CanvasMediaKind::video ? FileKind::Video
                                                           : FileKind::Audio;
  QPointer<DrawingCanvasSection> guard(this);
  platformPlugin<FilePicker>(container_)
      ->pickFiles(filter, true, [guard, kind](const QStringList& paths) {
        if (!guard) return;  // the canvas closed while the picker was open
        guard->controller_->addPickedFiles(kind, paths);
      });
}

void DrawingCanvasSection::done() {
  if (inputs_.onDone) inputs_.onDone();
}

}  // namespace nolvex

/*
 * Holds one drawing together with its tool state. Edits go through replaceContent, which changes
 * the content, and then commit, which hands the encoded text to the change sink. A drawing that
 * could not be read blocks both, so its stored text is not replaced by an empty one.
 */
#include "models/canvas/CanvasController.h"

#include "core/Diagnostics.h"

namespace nolvex {

CanvasController::CanvasController(const std::optional<QString>& content, bool fullScreen,
                                   ChangeSink onChanged)
    : stage_(fullScreen ? Stage::edit : Stage::thumbnail), onChanged_(std::move(onChanged)) {
  input_ = content;
  load(content);
}

void CanvasController::load(const std::optional<QString>& text) {
  auto decoded = CanvasContent::decode(text);
  if (decoded) {
    content_ = std::move(decoded).value();
    readable_ = true;
    readError_.clear();
    return;
  }
  // The empty content is only a placeholder; readable_ keeps it from being committed.
  content_ = CanvasContent();
  readable_ = false;
  readError_ = decoded.error();
  printDiagnostic(QStringLiteral("unreadable drawing"), readError_);
}

bool CanvasController::reload(const std::optional<QString>& content) {
  if (content == input_) return false;
  // Remembered even if the next check returns, so the same text is dismissed at once next time.
  input_ = content;
  // Text equal to the present content, such as a committed edit coming back, needs no reload.
  // Readability comes first: after a failed load the placeholder encodes to none, and an incoming
  // none would look unchanged and leave the error standing.
  if (isReadable() && content == content_.encode()) return false;
  load(content);
  redraw();
  return true;
}

void CanvasController::redraw() const {
  if (redraw_) redraw_();
}

void CanvasController::replaceContent(CanvasContent next, bool redraws) {
  if (!readable_) return;
  content_ = std::move(next);
  if (redraws) redraw();
}

void CanvasController::commit() {
  if (!isReadable() || !onChanged_) return;
  onChanged_(content_.encode());
}

// Replaces before committing, since commit encodes content_ as it then stands.
void CanvasController::undoStroke() {
  if (!isReadable() || content_.strokes.isEmpty()) return;
  QList<CanvasStroke> strokes = content_.strokes;
  strokes.removeLast();
  replaceContent(content_.copyWith({.strokes = std::move(strokes)}));
  commit();
}

void CanvasController::clearAll() {
  if (!isReadable() || content_.isEmpty()) return;
  // Also resets the paper, frame and background colour, so the commit reports none.
  replaceContent(CanvasContent());
  commit();
}

// Leaves the other modes and drops the selection; colour sampling stays as it was.
void CanvasController::chooseTool(CanvasTool tool) {
  tool_ = tool;
  placingText_ = false;
  erasing_ = false;
  selectMode_ = false;
  selectedItem_.reset();
  redraw();
}

void CanvasController::toggleEraser() {
  erasing_ = !erasing_;
  if (erasing_) {
    placingText_ = false;
    selectMode_ = false;
    selectedItem_.reset();
  }
  redraw();
}

// Choosing a colour also ends erasing, so the next stroke draws.
void CanvasController::setInkColor(quint32 argb) {
  inkColor_ = argb;
  erasing_ = false;
  redraw();
}

void CanvasController::setWidth(double width) {
  width_ = width;
  redraw();
}

void CanvasController::toggleFilled() {
  filled_ = !filled_;
  redraw();
}

void CanvasController::toggleSampleColor() {
  sampling_ = !sampling_;
  if (sampling_) placingText_ = false;
  redraw();
}

// A selection does not outlast select mode: leaving the mode clears it.
void CanvasController::toggleSelect() {
  selectMode_ = !selectMode_;
  placingText_ = false;
  if (selectMode_) {
    erasing_ = false;
  } else {
    selectedItem_.reset();
  }
  redraw();
}

void CanvasController::editText(const QString& id) {
  selectMode_ = true;
  selectedItem_ = id;
  redraw();
}

}  // namespace nolvex

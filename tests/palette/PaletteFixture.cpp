/*
 * Builds the window that palette tests open their overlays over, and gives them ways to find the
 * open overlay, create tasks and send keys.
 */
#include "PaletteFixture.h"

#include <QApplication>
#include <QKeyEvent>

#include "state/repository/TaskStore.h"
#include "theme/ThemeCells.h"

namespace nolvex::testing {

PaletteFixture::PaletteFixture() : window_(std::make_unique<QWidget>()) {
  // The sheets read the theme; the online catalogue is never fetched in tests.
  container().overrideWith(remoteThemesFetchProvider,
                           RemoteThemesFetch([](auto done) { done({}); }));
  window_->resize(1200, 800);
  window_->show();
}

PaletteOverlay* PaletteFixture::overlay() const {
  for (auto* open : window_->findChildren<PaletteOverlay*>()) {
    // Closing overlays may still be children of the window, so they are passed over.
    if (!open->isClosing()) return open;
  }
  return nullptr;
}

TaskBlock PaletteFixture::createTask(const QString& title, const QDateTime& start, int minutes) {
  NewBlockOptions options;
  options.title = title;
  return repo().tasks().createBlock(start, start.addSecs(minutes * 60), options).value();
}

void PaletteFixture::press(int key) {
  QWidget* target = QApplication::focusWidget();
  // With no focused widget the key goes to the open overlay, or to the window when there is none.
  if (!target) target = overlay() ? static_cast<QWidget*>(overlay()) : window_.get();
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &down);
}

}  // namespace nolvex::testing

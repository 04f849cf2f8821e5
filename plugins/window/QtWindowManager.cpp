#include "window/QtWindowManager.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace nolvex::plugins {

QtWindowManager::QtWindowManager() = default;

QtWindowManager::~QtWindowManager() { delete window_; }

void QtWindowManager::ensureInitialized() {
  if (window_) return;
  window_ = new QWidget;
  window_->setObjectName(QStringLiteral("MainWindow"));
  auto* layout = new QVBoxLayout(window_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The window's size and minimum size are the app's to set (waitUntilReadyToShow); the content's
  // own hints never grow or shrink it.
  layout->setSizeConstraint(QLayout::SetNoConstraint);
}

void QtWindowManager::waitUntilReadyToShow(const WindowOptions& options,
                                           std::function<void()> onReady) {
  ensureInitialized();
  window_->setWindowTitle(options.title);
  window_->setMinimumSize(options.minimumSize);
  window_->resize(options.size);
  QPalette palette = window_->palette();
  palette.setColor(QPalette::Window, options.backgroundColor);
  window_->setPalette(palette);
  window_->setAutoFillBackground(true);
  if (options.titleBarStyle == TitleBarStyle::Hidden) {
    window_->setWindowFlag(Qt::FramelessWindowHint, true);
  }
  if (options.center) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect frame(QPoint(), options.size);
      frame.moveCenter(screen->availableGeometry().center());
      window_->move(frame.topLeft());
    }
  }
  // Ready once the event loop has taken the geometry; the caller shows the window then.
  QTimer::singleShot(0, window_, std::move(onReady));
}

void QtWindowManager::setContent(QWidget* content) {
  ensureInitialized();
  // The window keeps its frame: the content fills it, whatever size the content would like.
  const QSize frame = window_->size();
  auto* layout = window_->layout();
  while (QLayoutItem* item = layout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  layout->addWidget(content);
  // Marks the size as chosen, so that showing a window not sized yet keeps it too; the position
  // is left to the app and the window system.
  window_->resize(frame);
}

void QtWindowManager::setIcon(const QString& iconPath) {
  ensureInitialized();
  window_->setWindowIcon(QIcon(iconPath));
}

void QtWindowManager::show() {
  if (window_) window_->show();
}

void QtWindowManager::focus() {
  if (!window_) return;
  window_->raise();
  window_->activateWindow();
}

void QtWindowManager::restore() {
  if (window_ && window_->isMinimized()) window_->showNormal();
}

bool QtWindowManager::isFocused() const { return window_ && window_->isActiveWindow(); }

bool QtWindowManager::isMinimized() const { return window_ && window_->isMinimized(); }

bool QtWindowManager::isVisible() const { return window_ && window_->isVisible(); }

void QtWindowManager::destroy() {
  if (window_) window_->close();
  delete window_;
}

}  // namespace nolvex::plugins

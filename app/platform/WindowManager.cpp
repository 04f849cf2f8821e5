#include "platform/WindowManager.h"

#include <QWidget>

namespace nolvex {

// With no window to hold it, the content is not kept.
void WindowManager::Unavailable::setContent(QWidget* content) { delete content; }

}  // namespace nolvex

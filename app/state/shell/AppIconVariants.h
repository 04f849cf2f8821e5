#pragma once
// The app icon's variants: the pictures the user can give the window, taskbar and tray.

#include <QString>
#include <vector>

namespace nolvex {

struct AppIconVariant {
  QString id;
  QString label;
};

// The seven variants in picker order; the first, "default", is used for an unknown id.
const std::vector<AppIconVariant>& appIconVariants();
// The variant's bundled picture (a Qt resource), for an id that is one of the variants.
QString appIconResource(const QString& id);

}  // namespace nolvex

#pragma once
// The settings panel's "Appearance" card: the theme packs, the app font and icon, the writing
// font and size, the ambient glow, the time format and, under a divider, the top-panel clock.

#include <QWidget>

namespace nolvex {

class Container;

class AppearanceSection final : public QWidget {
  Q_OBJECT

 public:
  explicit AppearanceSection(Container& container, QWidget* parent = nullptr);
};

}  // namespace nolvex

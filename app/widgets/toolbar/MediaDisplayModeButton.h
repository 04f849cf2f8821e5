#pragma once
// The button of the media controls that steps the media overlay through its looks.

#include <QString>
#include <QWidget>

#include "state/media/MediaQueue.h"

namespace nolvex {

class Container;
class ToolIcon;

class MediaDisplayModeButton final : public QWidget {
  Q_OBJECT

 public:
  explicit MediaDisplayModeButton(Container& container, QWidget* parent = nullptr);

  ToolIcon* button() const { return button_; }

  // "Normal — dimmed behind the tiles", … as the tooltip names each look.
  static QString label(MediaDisplayMode mode);
  static QString glyph(MediaDisplayMode mode);
  // The next look, after audio only back to normal.
  static MediaDisplayMode next(MediaDisplayMode mode);

 private:
  void refresh();

  Container& container_;
  ToolIcon* button_;
};

}  // namespace nolvex

/*
 * Shows the current media display mode as an icon and moves to the next mode on each tap. The mode
 * is held in a shared cell, not in the button: a tap writes the cell, and the listener runs
 * refresh, which sets icon, tooltip and highlight from it. A change made elsewhere therefore shows
 * here too.
 */
#include "widgets/toolbar/MediaDisplayModeButton.h"

#include <QHBoxLayout>

#include "core/cells/Container.h"
#include "state/media/MediaCells.h"
#include "widgets/common/toolbar/ToolIcon.h"

namespace nolvex {

// audioOnly leaves the switch for the final return, so every path returns a text. A mode added
// without a case here and in glyph would be shown as audio only.
QString _MediaDisplayModeButton::label(MediaDisplayMode mode) {
  switch (mode) {
    case MediaDisplayMode::normal:
      return QStringLiteral("Normal — dimmed behind the tiles");
    case MediaDisplayMode::imax:
      return QStringLiteral("Imax — full size, reframed to a real IMAX ratio");
    case MediaDisplayMode::blur:
      return QStringLiteral("Blur");
    case MediaDisplayMode::pixelated:
      return QStringLiteral("Pixelated");
    case MediaDisplayMode::crt:
      return QStringLiteral("CRT — scanlines and vignette");
    case MediaDisplayMode::blackAndWhite:
      return QStringLiteral("Black and white");
    case MediaDisplayMode::sepia:
      return QStringLiteral("Sepia");
    case MediaDisplayMode::audioOnly:
      break;
  }
  return QStringLiteral("Audio only — frame hidden");
}

QString _MediaDisplayModeButton::glyph(MediaDisplayMode mode) {
  switch (mode) {
    case MediaDisplayMode::normal:
      return QStringLiteral("smart_display");
    case MediaDisplayMode::imax:
      return QStringLiteral("aspect_ratio");
    case MediaDisplayMode::blur:
      return QStringLiteral("blur_on");
    case MediaDisplayMode::pixelated:
      return QStringLiteral("grid_on");
    case MediaDisplayMode::crt:
      return QStringLiteral("tv");
    case MediaDisplayMode::blackAndWhite:
      return QStringLiteral("filter_b_and_w");
    case MediaDisplayMode::sepia:
      return QStringLiteral("filter_vintage");
    case MediaDisplayMode::audioOnly:
      break;
  }
  return QStringLiteral("equalizer");
}

// Adds one to the mode's number, so the modes must be numbered without gaps, with normal first and
// audioOnly last, for taps to reach them all. A mode placed after audioOnly would be passed over,
// because audioOnly wraps to normal.
MediaDisplayMode _MediaDisplayModeButton::next(MediaDisplayMode mode) {
  if (mode == MediaDisplayMode::audioOnly) return MediaDisplayMode::normal;
  return static_cast<MediaDisplayMode>(static_cast<int>(mode) + 1);
}

_MediaDisplayModeButton::_MediaDisplayModeButton(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), button_(new ToolIcon(container, {}, this)) {
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  line->addWidget(button_);
  container_.listen(mediaDisplayModeProvider, this, [this](MediaDisplayMode) { refresh(); });
  // Sets the first look directly, without relying on the listener to report the value already in
  // the cell.
  refresh();
}

void _MediaDisplayModeButton::refresh() {
  const MediaDisplayMode mode = container_.read(mediaDisplayModeProvider);
  // The tap reads the cell again instead of using the mode read above, so it steps on from the
  // value held at that moment.
  Container& c = container_;
  button_->setOptions(
      {.icon = glyph(mode),
       .tooltip = label(mode) + QStringLiteral(" — tap for the next look"),
       .onTap = [&c] { c.set(mediaDisplayModeProvider, next(c.read(mediaDisplayModeProvider))); },
       .active = mode != MediaDisplayMode::normal});
}

}  // namespace nolvex

/*
 * Judges whether a user's step had the effect expected of it, by comparing a state taken before it
 * with one taken after. Open layers are compared as sets of widgets, file dialogs and writes as
 * counts, and pictures pixel by pixel. When the expected effect is absent, the reason goes to the
 * caller's string, which must not be null and is left untouched on success.
 */
#include "journeys/ScreenChanges.h"

#include <QApplication>
#include <QLayout>
#include <QWidget>

namespace nolvex::testing {
namespace {

// Below this many pixels a change is a hover or a caret, not something shown.
constexpr int kSeenPixels = 40;

int differingPixels(const QImage& before, const QImage& after) {
  // Pictures of different sizes count as wholly changed, which also keeps the loops below from
  // reading outside the second one.
  if (before.size() != after.size()) return before.width() * before.height();
  int differing = 0;
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) {
      if (before.pixel(x, y) != after.pixel(x, y)) ++differing;
    }
  }
  return differing;
}

}  // namespace

QSet<QObject*> layersOver(QWidget& window) {
  QSet<QObject*> layers;
  for (QObject* child : window.children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    // The layout's first item is the window's regular content, not a layer, so the window needs a
    // layout with at least one item.
    if (widget && widget->isVisible() && widget != window.layout()->itemAt(0)->widget()) {
      layers.insert(widget);
    }
  }
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top != &window && top->isVisible() && top->windowType() != Qt::ToolTip) layers.insert(top);
  }
  return layers;
}

bool showsChange(const ScreenState& before, const ScreenState& after, Shows shows, QString* why) {
  switch (shows) {
    case Shows::Layer:
      // Only additions count: going from {A} to {B} passes, while closing B out of {A, B} does
      // not.
      if (!(after.layers - before.layers).isEmpty()) return true;
      *why = QStringLiteral("nothing opened over the window");
      return false;
    case Shows::FileDialog:
      if (after.fileDialogs > before.fileDialogs) return true;
      *why = QStringLiteral("no file dialog was asked for");
      return false;
    case Shows::Screen: {
      const int pixels = differingPixels(before.picture, after.picture);
      if (pixels >= kSeenPixels) return true;
      *why = QStringLiteral("the window looks the same (%1 pixels changed)").arg(pixels);
      return false;
    }
    case Shows::Stored: {
      const int pixels = differingPixels(before.picture, after.picture);
      // Both are needed: one write with 39 changed pixels still fails.
      if (after.writes > before.writes && pixels >= kSeenPixels) return true;
      *why = QStringLiteral("%1 writes, %2 pixels changed")
                 .arg(after.writes - before.writes)
                 .arg(pixels);
      return false;
    }
  }
  return false;
}

QString nameOf(Shows shows) {
  switch (shows) {
    case Shows::Layer:
      return QStringLiteral("opens a sheet, popover or menu");
    case Shows::FileDialog:
      return QStringLiteral("asks for a file");
    case Shows::Screen:
      return QStringLiteral("changes what the window shows");
    case Shows::Stored:
      return QStringLiteral("stores a change the window shows");
  }
  return {};
}

}  // namespace nolvex::testing

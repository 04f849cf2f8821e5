#pragma once
// Everything drawn or placed on a page's sketch canvas: strokes, texts, images, audio clips,
// videos, A4 artboards, the paper style, the background colour and the frame.

#include <QList>
#include <optional>

#include "core/Result.h"
#include "models/board/Artboard.h"
#include "models/canvas/CanvasItems.h"
#include "models/canvas/CanvasStroke.h"
#include "models/page/ContentFrame.h"

namespace nolvex {

enum class CanvasPaper { plain, ruled };

namespace CanvasPaperX {
QString name(CanvasPaper paper);
// The paper of an exact name; an unmatched name or none reads as plain.
CanvasPaper parse(const std::optional<QString>& storedName);
}  // namespace CanvasPaperX

struct CanvasContentChanges;

struct CanvasContent {
  QList<CanvasStroke> strokes;
  QList<CanvasTextItem> texts;
  QList<CanvasImageItem> images;
  QList<CanvasVideoItem> videos;
  QList<CanvasAudioItem> audios;
  CanvasPaper paper = CanvasPaper::plain;
  ContentFrame frame;
  QList<Artboard> artboards;
  // 32-bit ARGB; none means the theme's colour.
  std::optional<quint32> backgroundColor;

  // Nothing at all, not even a paper style, frame setting or background colour.
  bool isEmpty() const;
  // At least one stroke, text, image, video, audio clip or artboard.
  bool hasContent() const;

  // None or the empty text gives the empty content; a JSON list is the older strokes-only
  // form; any JSON value but a list or object gives the empty content. Invalid JSON and a value
  // of the wrong type under a read key are failures, so a caller never overwrites a drawing it
  // could not read.
  static Result<CanvasContent> decode(const std::optional<QString>& text);
  // None when empty; else {"s", "t", "i"} always, then "v", "au", "p", "f", "a", "bg" when set.
  std::optional<QString> encode() const;
  CanvasContent copyWith(const CanvasContentChanges& changes) const;
};

struct CanvasContentChanges {
  std::optional<QList<CanvasStroke>> strokes;
  std::optional<QList<CanvasTextItem>> texts;
  std::optional<QList<CanvasImageItem>> images;
  std::optional<QList<CanvasVideoItem>> videos;
  std::optional<QList<CanvasAudioItem>> audios;
  std::optional<CanvasPaper> paper;
  std::optional<ContentFrame> frame;
  std::optional<QList<Artboard>> artboards;
  std::optional<quint32> backgroundColor;
  // Removes the background colour, whatever backgroundColor says.
  bool clearBackground = false;
};

}  // namespace nolvex

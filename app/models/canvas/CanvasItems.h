#pragma once
// The items placed on a drawing canvas: texts, images, audio clips and videos. Media paths are
// kept as given; this layer never opens them.

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "core/Json.h"
#include "core/Result.h"

namespace nolvex {

// Every item reader gives none for a non-object or a missing required key, and fails with a
// type error when a present key holds the wrong JSON type. Integer fields accept any number,
// truncated towards zero; one that does not fit reads as the field's default.

struct CanvasTextItem {
  static constexpr quint32 kDefaultColor = 0xFF8B5CF6;
  static constexpr double kDefaultFontSize = 15;

  QString id;
  // The top-left corner on the canvas.
  QPointF position;
  QString text;
  // 32-bit ARGB.
  quint32 color = kDefaultColor;
  double fontSize = kDefaultFontSize;

  // "id", "x", "y", "v", "c", "f".
  Json toJson() const;
  // Requires "id", "x" and "y".
  static Result<std::optional<CanvasTextItem>> fromJson(const Json& value);
};

struct CanvasImageItem {
  QString id;
  QPointF position;
  QSizeF size;
  QString path;

  // "id", "x", "y", "w", "h", "p".
  Json toJson() const;
  // Requires all six keys.
  static Result<std::optional<CanvasImageItem>> fromJson(const Json& value);
};

struct CanvasAudioItem {
  QString id;
  QPointF position;
  QSizeF size;
  QString path;
  // The playback position in milliseconds.
  qint64 positionMs = 0;

  // "id", "x", "y", "w", "h", "p", "pos".
  Json toJson() const;
  // Requires all keys but "pos".
  static Result<std::optional<CanvasAudioItem>> fromJson(const Json& value);
};

struct CanvasVideoItem {
  QString id;
  QPointF position;
  QSizeF size;
  QString path;
  qint64 positionMs = 0;
  bool muted = false;
  // Playback jumps back to the loop start on reaching the loop end; carried as read.
  std::optional<qint64> loopStartMs;
  std::optional<qint64> loopEndMs;

  // "id", "x", "y", "w", "h", "p", "pos", then "mut" when muted and "ls", "le" when set.
  Json toJson() const;
  // Requires all keys but "pos", "mut", "ls" and "le".
  static Result<std::optional<CanvasVideoItem>> fromJson(const Json& value);
};

}  // namespace nolvex

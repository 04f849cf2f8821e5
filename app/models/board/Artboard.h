#pragma once
// One A4 page frame placed on a board or a drawing canvas, for PDF output.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "core/Json.h"
#include "core/Result.h"

namespace nolvex {

struct ArtboardChanges;

struct Artboard {
  // An A4 page in PDF points, which are also board units.
  static constexpr double kShortSide = 595.28;
  static constexpr double kLongSide = 841.89;

  QString id;
  // The top-left corner in board units.
  QPointF position;
  bool landscape = false;
  // The user's name for the page; empty means unnamed.
  QString name;

  QSizeF size() const;
  QRectF rect() const { return QRectF(position, size()); }
  // The trimmed name, or defaultName(index) when that is empty.
  QString displayName(int index) const;
  // "Artboard " and the index plus 1.
  static QString defaultName(int index);

  // "id", "x", "y" always, "l": true when landscape, "n" (untrimmed) when not blank.
  Json toJson() const;
  // Gives none for a non-object or a missing id, x or y (or a non-finite x or y); an id or name
  // that is not a text, or an x or y that is not a number, is a type error.
  static Result<std::optional<Artboard>> fromJson(const Json& value);
  // Id and name stay.
  Artboard copyWith(const ArtboardChanges& changes) const;
  bool operator==(const Artboard&) const = default;
};

struct ArtboardChanges {
  std::optional<QPointF> position;
  std::optional<bool> landscape;
};

// The readable artboards of a JSON array in order; a non-array gives none; a wrong type in any
// entry fails the whole list.
Result<QList<Artboard>> decodeArtboards(const Json& value);
// The JSON array of the artboards' objects, in order.
Json encodeArtboards(const QList<Artboard>& artboards);
// 48 units below the lowest page, aligned with its left edge; (0, 0) for none.
QPointF nextArtboardPosition(const QList<Artboard>& artboards);

}  // namespace nolvex

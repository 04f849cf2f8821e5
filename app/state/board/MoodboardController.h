#pragma once
// The only writer of the moodboard's view state: each operation publishes a new MoodboardState.
// It never touches stored cards; those change through the repository.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/cells/Cells.h"
#include "state/board/MoodboardState.h"

namespace nolvex {

class MoodboardController final : public StateNotifier<MoodboardState> {
 public:
  MoodboardController() : StateNotifier<MoodboardState>(MoodboardState()) {}

  // Every field back to its default but the viewport.
  void reset();
  void clearSelection();
  // Keeps the card being edited only when it is this one.
  void selectItem(const QString& id);
  // The ids without repeats, first occurrence first; ends any edit.
  void selectItems(const QStringList& ids);
  // Keeps the card being edited only while it stays selected.
  void toggleItemSelection(const QString& id);
  void selectConnection(const QString& id);
  void beginEditing(const QString& id);
  void endEditing();
  // Enters or leaves connect mode, with no start card and no pointer.
  void toggleConnecting();
  void setConnectFrom(const std::optional<QString>& id);
  void setCursor(const std::optional<QPointF>& point);
  // Publishes nothing when the size is the current one.
  void setViewSize(QSizeF size);
  // The board point at the centre of the view, where new cards go.
  QPointF dropPoint() const;
  // Shows the rectangle in the view; none gives the default viewport.
  void fitTo(const std::optional<QRectF>& rect);
  void zoomAt(QPointF focal, double factor);
  void zoomFromCentre(double factor);
  void panBy(QPointF delta);

 private:
  QPointF viewCentre() const;
  void publish(const MoodboardStateChanges& changes);
};

extern const NotifierCell<MoodboardController> moodboardControllerProvider;

}  // namespace nolvex

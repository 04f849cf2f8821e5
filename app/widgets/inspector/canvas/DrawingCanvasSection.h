#pragma once
// The drawing of one task page: a collapsed card in the inspector, or the full-screen editor in
// the canvas pane. It holds the decoded drawing and hands every lasting change to its caller.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "models/canvas/CanvasController.h"
#include "state/toolbar/OwnerToken.h"

namespace nolvex {

class CanvasEditorSurface;
class CanvasItemWidget;
class CollapsedCanvas;
class Container;
class SaveTimer;
struct CanvasToolbarController;

struct DrawingCanvasInputs {
  // The page's canvas JSON as stored; none or empty is an empty canvas.
  std::optional<QString> content;
  // Stores the page's new canvas JSON; none means the page has no drawing.
  CanvasController::ChangeSink onChanged;
  // True only inside the canvas pane.
  bool fullScreen = false;
  // False on a reading-locked page.
  bool editable = true;
  // The canvas pane's: closes the full-screen canvas.
  std::function<void()> onDone;
  // The inspector's: opens this page's canvas full screen.
  std::function<void()> onExpand;
  // The page section list's: hides the canvas section of this page.
  std::function<void()> onRemove;
  // Makes the one-shot timers of the canvas (idle, text saves, position saves); Qt timers when
  // unset, hand-moved ones in tests.
  std::function<std::unique_ptr<SaveTimer>()> makeTimer;
};

class DrawingCanvasSection final : public QWidget {
  Q_OBJECT

 public:
  // key names the page ("canvas-<task>-<page>", "canvas-pane-<task>-<page>"); a new key makes a
  // new section, never a reused one.
  DrawingCanvasSection(Container& container, QString key, DrawingCanvasInputs inputs,
                       QWidget* parent = nullptr);
  ~DrawingCanvasSection() override;

  const QString& key() const { return key_; }
  // The caller's new stored text; the drawing changes only when it differs from its own.
  void setContent(const std::optional<QString>& content);

  CanvasController& controller() { return *controller_; }
  // The card in a page, none full screen; the editor surface full screen, none in a page.
  CollapsedCanvas* card() const { return card_; }
  CanvasEditorSurface* surface() const { return surface_; }

  // The file picker for several images, videos or audio files; what it answers after the
  // section has gone is dropped.
  void addImages();
  void addVideo();
  void addAudio();
  // The done action: closes the full-screen canvas through its caller, then releases the
  // toolbar handle.
  void done();

  // Full screen only: clears the idle flag at once and, while the canvas holds a video, sets it
  // again after kIdleAfterMs untouched.
  void resetIdleTimer();
  bool idle() const { return idle_; }
  // The toolbar handle as it would be published now.
  CanvasToolbarController toolbarRecord();

  static constexpr int kIdleAfterMs = 2500;

  // The view of a placed item by its key ("txt-<id>", "img-<id>"); none when it has none.
  CanvasItemWidget* itemView(const QString& key) const { return itemViews_.value(key); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void pickFiles(CanvasMediaKind kind);
  void redraw();
  // After the frame; several asks before it publish once.
  void publishToolbar();
  void watchActivity(QWidget* widget);
  // One view per placed item, kept by key while its item lives, stacked in drawing order.
  void syncItemViews();
  void syncItemViewsOnce();
  template <class Item, class Make, class Update>
  void syncViews(const QList<Item>& items, const QString& prefix, QHash<QString, CanvasItemWidget*>& kept,
                 Make make, Update update);

  Container& container_;
  QString key_;
  DrawingCanvasInputs inputs_;
  // Shared with the final position saves of media cards, which run after the frame in which the
  // section may have gone.
  std::shared_ptr<CanvasController> controller_;
  CollapsedCanvas* card_ = nullptr;
  CanvasEditorSurface* surface_ = nullptr;
  // Made once; every published handle carries it, and the release compares it.
  OwnerToken owner_ = OwnerToken::make();
  bool publishQueued_ = false;
  bool idle_ = false;
  std::unique_ptr<SaveTimer> idleTimer_;
  QHash<QString, CanvasItemWidget*> itemViews_;
  // The item views' keys from back to front: as built now, and as last stacked.
  QStringList stacking_;
  QStringList stacked_;
  bool syncing_ = false;
  bool resyncQueued_ = false;
};

}  // namespace nolvex

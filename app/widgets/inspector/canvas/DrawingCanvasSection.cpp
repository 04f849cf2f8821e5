/*
 * Hosts one drawing's controller and shows it either as a card or as an editor with a child widget
 * for each placed item. Changes reach the controller from item callbacks, toolbar actions and the
 * file picker; its redraw callback then brings the item views, the surface and the published
 * toolbar record up to date. Toolbar publishing and release are put off until after the frame and
 * tied to one owner token. The controller has to outlive the widgets that use it, which decides
 * the order of teardown.
 */
#include "widgets/inspector/canvas/DrawingCanvasSection.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <algorithm>
#include <utility>

#include "core/cells/Container.h"
#include "models/canvas/InkPalette.h"
#include "platform/FilePicker.h"
#include "platform/PlatformCells.h"
#include "state/canvas/ActiveCanvasVideo.h"
#include "state/toolbar/ToolbarHandleCells.h"
#include "theme/ThemeColors.h"
#include "widgets/common/SaveTimer.h"
#include "widgets/inspector/canvas/CanvasAudioWidget.h"
#include "widgets/inspector/canvas/CanvasEditorSurface.h"
#include "widgets/inspector/canvas/CanvasImageWidget.h"
#include "widgets/inspector/canvas/CanvasTextWidget.h"
#include "widgets/inspector/canvas/CanvasVideoWidget.h"
#include "widgets/inspector/canvas/CanvasZoomBadge.h"
#include "widgets/inspector/canvas/CollapsedCanvas.h"

namespace nolvex {

namespace {

// After the frame, through the container the section captured: clears the canvas handle while it
// is this section's, then lets a paused canvas video go. A container gone by then is ignored.
void releaseCanvasToolbarAfterFrame(Container& container, const OwnerToken& owner) {
  // Posted to the application object because Qt drops queued calls whose receiver has been
  // destroyed, and the section may be gone by then. The token is copied for the same reason.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [guard = QPointer<Container>(&container), owner] {
        if (!guard) return;
        releaseHandle(*guard, canvasToolbarProvider, owner);
        guard->read(activeCanvasVideoProvider).releaseIfPaused();
      },
      Qt::QueuedConnection);
}

}  // namespace

DrawingCanvasSection::DrawingCanvasSection(Container& container, QString key,
                                           DrawingCanvasInputs inputs, QWidget* parent)
    : QWidget(parent),
      container_(container),
      key_(std::move(key)),
      inputs_(std::move(inputs)),
      controller_(std::make_shared<CanvasController>(inputs_.content, inputs_.fullScreen,
                                                     inputs_.onChanged)) {
  setObjectName(key_);
  // Filled in before anything asks for a timer: the idle timer and the text, video and audio views
  // all call makeTimer, and an empty function would throw.
  if (!inputs_.makeTimer) inputs_.makeTimer = [] { return makeQtSaveTimer(); };
  // Just one of surface_ and card_ is made here and the other stays null; the later null checks
  // use this to tell the two forms apart.
  if (controller_->stage() == CanvasController::Stage::edit) {
    surface_ = new CanvasEditorSurface(container_, *controller_, this);
    // With tracking on, moves without a pressed button arrive too and count as activity.
    surface_->setMouseTracking(true);
    watchActivity(surface_);
    idleTimer_ = inputs_.makeTimer();
  } else {
    // On a locked page the card gets empty functions, so it neither opens nor offers removal.
    card_ = new CollapsedCanvas(
        container_, *controller_, inputs_.editable ? inputs_.onExpand : std::function<void()>(),
        inputs_.editable ? inputs_.onRemove : std::function<void()>(), this);
    setFixedSize(card_->sizeHint());
  }
  // Set once the surface or card exists, since redraw works on whichever was made.
  controller_->setRedraw([this] { redraw(); });
  if (surface_) {
    syncItemViews();
    // The ink palette in the record depends on whether the theme is dark, so a theme change needs
    // a new record.
    container_.listen(themeColorsProvider, this, [this](const auto&) { publishToolbar(); });
    resetIdleTimer();
    publishToolbar();
  }
}

DrawingCanvasSection::~DrawingCanvasSection() {
  if (surface_) releaseCanvasToolbarAfterFrame(container_, owner_);
  // Media callbacks share the controller and can keep it alive after this section; a redraw
  // callback left in place would then call into a destroyed object.
  controller_->setRedraw(nullptr);
  // The surface and card paint from the controller; they go first.
  delete surface_;
  delete card_;
}

void DrawingCanvasSection::resizeEvent(QResizeEvent*) {
  if (surface_) surface_->setGeometry(rect());
}

// The controller's redraw callback, also used when the idle flag flips. The views are synced
// first, so the surface and toolbar follow a matching set of items.
void DrawingCanvasSection::redraw() {
  if (surface_) {
    syncItemViews();
    surface_->refresh();
    publishToolbar();
  }
  if (card_) card_->refresh();
}

void DrawingCanvasSection::setContent(const std::optional<QString>& content) {
  controller_->reload(content);
}

void DrawingCanvasSection::addImages() {
  pickFiles(CanvasMediaKind::image);
}

void DrawingCanvasSection::addVideo() {
  pickFiles(CanvasMediaKind::video);
}

void DrawingCanvasSection::addAudio() {
  pickFiles(CanvasMediaKind::audio);
}

void DrawingCanvasSection::pickFiles(CanvasMediaKind kind) {
  const FileKind filter = kind == CanvasMediaKind::image   ? FileKind::Image
                          : kind == CanvasMediaKind::video ? FileKind::Video
                                                           : FileKind::Audio;
  QPointer<DrawingCanvasSection> guard(this);
  platformPlugin<FilePicker>(container_)
      ->pickFiles(filter, true, [guard, kind](const QStringList& paths) {
        if (!guard) return;  // the canvas closed while the picker was open
        guard->controller_->addPickedFiles(kind, paths);
      });
}

void DrawingCanvasSection::done() {
  // The caller may delete this section while closing the pane.
  Container& container = container_;
  const OwnerToken owner = owner_;
  // The function is copied as well, because deleting the section would destroy inputs_ while the
  // call is still running. From here on only these locals are used, no members.
  const std::function<void()> onDone = inputs_.onDone;
  if (onDone) onDone();
  releaseCanvasToolbarAfterFrame(container, owner);
}

void DrawingCanvasSection::publishToolbar() {
  // The flag stays set until the queued builder runs. Three redraws in one turn thus lead to one
  // record, built late enough to hold the state after the third.
  if (!surface_ || publishQueued_) return;
  publishQueued_ = true;
  publishAfterFrame<CanvasToolbarController>(
      container_, canvasToolbarProvider, this, owner_,
      [this]() -> std::optional<CanvasToolbarController> {
        // Cleared as the record is built, so that a later change queues a new one.
        publishQueued_ = false;
        return toolbarRecord();
      });
}

// Pairs a snapshot of the controller's state with actions that call back into this section. The
// values do not follow later changes, so each change has to go through publishToolbar again.
CanvasToolbarController DrawingCanvasSection::toolbarRecord() {
  CanvasController& canvas = *controller_;
  const CanvasContent& content = canvas.content();
  CanvasToolbarController record;
  record.owner = owner_;
  record.tool = canvas.tool();
  record.selecting = canvas.selectMode();
  record.erasing = canvas.erasing();
  record.strokeWidth = canvas.width();
  record.inkColour = canvas.inkColor();
  const bool dark = container_.read(themeColorsProvider).state().isDark();
  for (const quint32 colour : inkPaletteFor(dark)) record.palette.append(colour);
  record.background = content.backgroundColor;
  record.filled = canvas.filled();
  record.sampling = canvas.sampling();
  record.ruled = content.paper == CanvasPaper::ruled;
  record.artboards = static_cast<int>(content.artboards.size());
  record.canUndo = canvas.canUndo();
  record.canClear = canvas.canClear();
  record.idle = idle_;
  record.resetIdleTimer = [this] { resetIdleTimer(); };
  record.setTool = [this](CanvasTool tool) { controller_->chooseTool(tool); };
  record.toggleSelect = [this] { controller_->toggleSelect(); };
  record.toggleErase = [this] { controller_->toggleEraser(); };
  record.setStrokeWidth = [this](double width) { controller_->setWidth(width); };
  record.setInkColour = [this](QRgb colour) { controller_->setInkColor(colour); };
  record.setBackground = [this](std::optional<QRgb> colour) {
    controller_->setBackground(colour);
  };
  record.toggleFilled = [this] { controller_->toggleFilled(); };
  record.toggleSampleColor = [this] { controller_->toggleSampleColor(); };
  record.addText = [this] { controller_->addText(); };
  record.addImages = [this] { addImages(); };
  record.addVideo = [this] { addVideo(); };
  record.addAudio = [this] { addAudio(); };
  record.togglePaper = [this] { controller_->togglePaper(); };
  record.addArtboard = [this] { controller_->addArtboard(); };
  record.rotateLastArtboard = [this] { controller_->rotateLastArtboard(); };
  record.removeLastArtboard = [this] { controller_->removeLastArtboard(); };
  record.undoStroke = [this] { controller_->undoStroke(); };
  record.clearAll = [this] { controller_->clearAll(); };
  record.done = [this] { done(); };
  return record;
}

void DrawingCanvasSection::resetIdleTimer() {
  if (!inputs_.fullScreen || !idleTimer_) return;
  // Each activity restarts the full wait: a last move at 1000 ms lets the canvas go idle at 3500
  // ms.
  idleTimer_->cancel();
  // Redraws only when the flag really flips, because this runs on every pointer move.
  if (idle_) {
    idle_ = false;
    redraw();
  }
  // Comes after the flag is cleared, so a canvas that has lost its last video can still leave the
  // idle state.
  if (controller_->content().videos.isEmpty()) return;
  idleTimer_->start(kIdleAfterMs, [this] {
    // Checked again because the last video may have been deleted during the wait.
    if (controller_->content().videos.isEmpty()) return;
    idle_ = true;
    redraw();
  });
}

// Brings the views of one kind in line with its items. Each view found is taken out of itemViews_
// and put into kept, so what remains in itemViews_ after all the kinds have run belongs to deleted
// items.
template <class Item, class Make, class Update>
void DrawingCanvasSection::syncViews(const QList<Item>& items, const QString& prefix,
                                     QHash<QString, CanvasItemWidget*>& kept, Make make,
                                     Update update) {
  const CanvasController& canvas = *controller_;
  for (const Item& item : items) {
    const QString key = prefix + item.id;
    // The cast holds because each kind has its own prefix: a view under "img-7" was made by the
    // image pass. take gives null for an unknown key.
    auto* view = static_cast<decltype(make(item))>(itemViews_.take(key));
    if (!view) {
      view = make(item);
      watchActivity(view);
      // Qt does not show a child added to an already visible parent by itself.
      view->show();
    }
    // Runs for new and kept views alike, so mode, pan and zoom are passed on even when the item
    // itself is unchanged.
    update(view, item);
    view->setMode(canvas.selectMode(), canvas.selectedItem() == item.id);
    view->setView(canvas.pan(), canvas.zoom());
    kept.insert(key, view);
    stacking_.append(key);
  }
}

void DrawingCanvasSection::syncItemViews() {
  if (!surface_) return;
  // A view that hides may lose the focus and change the drawing: that change syncs again after.
  if (syncing_) {
    // A nested pass would miss the views the outer one has already moved into its kept hash and
    // make second ones for the same items. Only a request is noted instead.
    resyncQueued_ = true;
    return;
  }
  syncing_ = true;
  do {
    // Cleared before the pass, so a request made during it leads to one more round.
    resyncQueued_ = false;
    syncItemViewsOnce();
  } while (resyncQueued_);
  syncing_ = false;
}

// Builds the new set of views in the order images, videos, audio clips, texts, which is also their
// stacking order from back to front.
void DrawingCanvasSection::syncItemViewsOnce() {
  stacking_.clear();
  QHash<QString, CanvasItemWidget*> kept;
  const CanvasContent& content = controller_->content();
  CanvasController* canvas = controller_.get();
  syncViews(
      content.images, QStringLiteral("img-"), kept,
      [this, canvas](const CanvasImageItem& item) {
        // Callbacks hold a copy of the id, not the item, since the item is a reference into a list
        // that later edits may change.
        const QString id = item.id;
        CanvasItemActions actions;
        actions.select = [canvas, id] { canvas->selectItem(id); };
        actions.moveTo = [canvas, id](QPointF at) { canvas->moveImage(id, at); };
        actions.resizeTo = [canvas, id](QSizeF size) { canvas->resizeImage(id, size); };
        actions.remove = [canvas, id] { canvas->deleteImage(id); };
        actions.bringToFront = [canvas, id] { canvas->bringImageToFront(id); };
        return new CanvasImageWidget(container_, item, std::move(actions), surface_);
      },
      [](CanvasImageWidget* view, const CanvasImageItem& item) { view->setItem(item); });
  syncViews(
      content.videos, QStringLiteral("vid-"), kept,
      [this, canvas](const CanvasVideoItem& item) {
        const QString id = item.id;
        CanvasMediaActions actions;
        actions.item.select = [canvas, id] { canvas->selectItem(id); };
        actions.item.moveTo = [canvas, id](QPointF at) { canvas->moveVideo(id, at); };
        actions.item.resizeTo = [canvas, id](QSizeF size) { canvas->resizeVideo(id, size); };
        // A deleted item's video must not play on with no card and no control.
        actions.item.remove = [canvas, id, &container = container_] {
          canvas->deleteVideo(id);
          container.read(activeCanvasVideoProvider).releaseFor(id);
        };
        actions.item.bringToFront = [canvas, id] { canvas->bringVideoToFront(id); };
        actions.position = [shared = controller_, store = QPointer<Container>(&container_),
                            id](qint64 ms) {
          // Once the container has gone the position is dropped, although the controller is still
          // held here.
          if (store) shared->updateVideoPosition(id, ms);
        };
        return new CanvasVideoWidget(container_, item, std::move(actions), inputs_.makeTimer(),
                                     surface_);
      },
      [](CanvasVideoWidget* view, const CanvasVideoItem& item) { view->setItem(item); });
  syncViews(
      content.audios, QStringLiteral("aud-"), kept,
      [this, canvas](const CanvasAudioItem& item) {
        const QString id = item.id;
        CanvasMediaActions actions;
        actions.item.select = [canvas, id] { canvas->selectItem(id); };
        actions.item.moveTo = [canvas, id](QPointF at) { canvas->moveAudio(id, at); };
        actions.item.resizeTo = [canvas, id](QSizeF size) { canvas->resizeAudio(id, size); };
        actions.item.remove = [canvas, id] { canvas->deleteAudio(id); };
        actions.item.bringToFront = [canvas, id] { canvas->bringAudioToFront(id); };
        // The last save runs after the frame, when the section may be gone: it keeps the
        // controller, whose store outlives both.
        actions.position = [shared = controller_, store = QPointer<Container>(&container_),
                            id](qint64 ms) {
          if (store) shared->updateAudioPosition(id, ms);
        };
        return new CanvasAudioWidget(container_, item, std::move(actions), inputs_.makeTimer(),
                                     surface_);
      },
      [](CanvasAudioWidget* view, const CanvasAudioItem& item) { view->setItem(item); });
  // Text items get no resizeTo action, unlike the other three kinds.
  syncViews(
      content.texts, QStringLiteral("txt-"), kept,
      [this, canvas](const CanvasTextItem& item) {
        const QString id = item.id;
        CanvasTextActions actions;
        actions.item.select = [canvas, id] { canvas->selectItem(id); };
        actions.item.moveTo = [canvas, id](QPointF at) { canvas->moveText(id, at); };
        actions.item.remove = [canvas, id] { canvas->deleteText(id); };
        actions.item.bringToFront = [canvas, id] { canvas->bringTextToFront(id); };
        // Also while the section is being torn down: the controller goes last.
        actions.textChanged = [canvas, id](const QString& text) {
          // A view can report its text after its item was deleted; the lookup drops such a late
          // report.
          const auto& texts = canvas->content().texts;
          const bool present = std::any_of(texts.begin(), texts.end(),
                                           [&](const CanvasTextItem& t) { return t.id == id; });
          if (present) canvas->changeText(id, text);
        };
        actions.edit = [canvas, id] { canvas->editText(id); };
        return new CanvasTextWidget(container_, item, std::move(actions), inputs_.makeTimer(),
                                    surface_);
      },
      [](CanvasTextWidget* view, const CanvasTextItem& item) { view->setItem(item); });
  // Views whose items are gone go after this turn: one of them may be the caller.
  const QHash<QString, CanvasItemWidget*> gone = std::exchange(itemViews_, std::move(kept));
  for (CanvasItemWidget* view : gone) view->retire();
  // Later kinds and later items lie in front; restacked only when the order changed, since this
  // runs on every pointer move while drawing.
  if (stacking_ != stacked_) {
    // Raising from back to front leaves the last key on top: for img-a, img-b and txt-c the text
    // ends in front. Every key here was put into kept in this same pass, so the lookup finds a
    // view.
    for (const QString& key : std::as_const(stacking_)) itemViews_.value(key)->raise();
    // Raised last, so no item covers the zoom badge.
    surface_->zoomBadge()->raise();
    stacked_ = stacking_;
  }
}

void DrawingCanvasSection::watchActivity(QWidget* widget) {
  // Presses on an item's parts (a note's editor, a video's layer) count as activity too.
  widget->installEventFilter(this);
  // Reaches only the parts that exist at this moment. The constructor watches the surface before
  // any item view is made, so syncViews has to watch each new view itself.
  for (QWidget* part : widget->findChildren<QWidget*>()) part->installEventFilter(this);
}

bool DrawingCanvasSection::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::NativeGesture:
      // Only observes: the event is passed to the base class filter below and still reaches its
      // widget.
      resetIdleTimer();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace nolvex

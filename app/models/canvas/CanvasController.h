#pragma once
// The working state of one page's drawing canvas, without a screen: the content it shows and
// stores, the ink tools, the view transform, pointer gestures and the operations on placed
// items, artboards, paper, background and frame. Views only turn their input into these calls.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "models/canvas/CanvasContent.h"

namespace nolvex {

// The kinds of file a pick adds to the canvas.
enum class CanvasMediaKind { image, video, audio };

class CanvasController {
 public:
  static constexpr quint32 kDefaultInk = 0xFF8B5CF6;
  static constexpr double kDefaultWidth = 2.4;
  static constexpr double kMinZoom = 0.25;
  static constexpr double kMaxZoom = 4.0;
  // A shape must reach farther than this from its start to be kept.
  static constexpr double kMinShapeLength = 2.0;
  static constexpr double kTextFontSize = 15;
  static constexpr QSizeF kImageSize{160, 120};
  static constexpr QSizeF kVideoSize{240, 160};
  static constexpr QSizeF kAudioSize{220, 64};
  // How far each further file of one pick lands from the one before.
  static constexpr QPointF kPickStep{22, 22};

  // A collapsed card in a page, or the full-screen editor; fixed for the controller's life.
  enum class Stage { thumbnail, edit };
  // Stores the page's new canvas JSON; none means the page has no drawing.
  using ChangeSink = std::function<void(const std::optional<QString>& json)>;

  CanvasController(const std::optional<QString>& content, bool fullScreen, ChangeSink onChanged);

  // Called after every change that the surface must show again.
  void setRedraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }

  // ---- Content (CanvasController.cpp)
  Stage stage() const { return stage_; }
  const CanvasContent& content() const { return content_; }
  // False while the stored text could not be read: the canvas shows nothing, takes no drawing
  // and stores nothing until a new text arrives from the caller.
  bool isReadable() const { return readable_; }
  const QString& readError() const { return readError_; }
  // A new stored text from the caller. The content is replaced only when the text differs from
  // the previous one and from the encoding of what the canvas holds, so the canvas's own commit
  // coming back changes nothing. True when the content was replaced.
  bool reload(const std::optional<QString>& content);
  // Hands the encoded content to the caller (none for an empty canvas); does not wait.
  void commit();
  // Removes the newest stroke and stores; nothing without strokes.
  void undoStroke();
  // Empties the canvas and stores; nothing when it is empty already.
  void clearAll();
  bool canUndo() const { return !content_.strokes.isEmpty(); }
  bool canClear() const { return !content_.isEmpty(); }

  // ---- Tools (CanvasController.cpp); each redraws and stores nothing
  CanvasTool tool() const { return tool_; }
  quint32 inkColor() const { return inkColor_; }
  double width() const { return width_; }
  bool filled() const { return filled_; }
  bool erasing() const { return erasing_; }
  bool sampling() const { return sampling_; }
  bool selectMode() const { return selectMode_; }
  // The text tool is armed: the next tap on the drawing places a note there.
  bool placingText() const { return placingText_; }
  const std::optional<QString>& selectedItem() const { return selectedItem_; }
  // The tool, with the eraser and select mode off.
  void chooseTool(CanvasTool tool);
  // Turning the eraser on ends select mode; the tool stays.
  void toggleEraser();
  // Also turns the eraser off.
  void setInkColor(quint32 argb);
  void setWidth(double width);
  void toggleFilled();
  void toggleSampleColor();
  // Turning select mode on turns the eraser off; turning it off clears the selection.
  void toggleSelect();
  // A text note's edit button: select mode on with that note selected; the eraser stays.
  void editText(const QString& id);

  // ---- View transform and pointer input (CanvasControllerInput.cpp)
  // A canvas point c shows at the surface point pan + zoom · c.
  QPointF pan() const { return pan_; }
  double zoom() const { return zoom_; }
  QPointF toCanvas(QPointF surfacePoint) const { return (surfacePoint - pan_) / zoom_; }
  QPointF toSurface(QPointF canvasPoint) const { return pan_ + zoom_ * canvasPoint; }
  const std::optional<CanvasStroke>& strokeInProgress() const { return strokeInProgress_; }
  bool rightButtonDown() const { return rightButtonDown_; }
  bool panning() const { return panning_; }
  double lastGestureScale() const { return lastGestureScale_; }
  bool erasedDuringDrag() const { return erasedDuringDrag_; }

  // A press anywhere over the surface; only the secondary button alone sets right button down.
  void pointerPressed(bool secondaryButtonOnly);
  // A release or a cancel.
  void pointerReleased();
  // One gesture over the drawing layer, at surface points: a one-pointer drag draws, erases or
  // samples (or pans with the right button or in select mode); two pointers pinch.
  void gestureStart(QPointF surfacePoint, int pointerCount);
  void gestureUpdate(QPointF surfacePoint, int pointerCount, double scale);
  void gestureEnd();
  // The pointers changed in number: the next update measures the focal's movement from here.
  void refocusGesture(QPointF surfacePoint) { lastFocal_ = surfacePoint; }
  // A tap on the drawing layer: in select mode it clears the selection.
  void tap();

  // The drawing operations, at canvas points.
  void onPanStart(QPointF point);
  void onPanUpdate(QPointF point);
  void onPanEnd();
  // Removes every stroke the point hits; true when one was removed. Stores nothing.
  bool eraseAt(QPointF point);
  // Takes the colour of the topmost stroke under the point; the eyedropper turns off either way.
  void sampleColorAt(QPointF point);
  // Zooms about a surface point, which keeps the canvas point under it.
  void zoomAt(QPointF surfacePoint, double factor);
  // A pinch step: zooms about the canvas point focal and follows its movement delta.
  void zoomAtCanvas(QPointF focal, QPointF delta, double factor);
  // Zoom 1 and no pan.
  void resetView();

  // ---- Items, artboards, paper, background and frame (CanvasControllerItems.cpp)
  // A new empty text note, at the canvas point or else the next spot, selected in select mode;
  // stored with its first text.
  void addText(std::optional<QPointF> at = std::nullopt);
  // The text tool: the next tap on the drawing places a note where it lands; choosing a tool,
  // the eraser, the eyedropper or select mode disarms it.
  void armText();
  // The files of one pick, in order; empty paths are skipped. Stores once when any was added.
  void addPickedFiles(CanvasMediaKind kind, const QStringList& paths);
  void selectItem(const std::optional<QString>& id);
  void moveText(const QString& id, QPointF position);
  void moveImage(const QString& id, QPointF position);
  void moveVideo(const QString& id, QPointF position);
  void moveAudio(const QString& id, QPointF position);
  void resizeImage(const QString& id, QSizeF size);
  void resizeVideo(const QString& id, QSizeF size);
  void resizeAudio(const QString& id, QSizeF size);
  // The note's view shows the text already, so these three do not redraw.
  void changeText(const QString& id, const QString& text);
  void updateVideoPosition(const QString& id, qint64 positionMs);
  void updateAudioPosition(const QString& id, qint64 positionMs);
  void deleteText(const QString& id);
  void deleteImage(const QString& id);
  void deleteVideo(const QString& id);
  void deleteAudio(const QString& id);
  // Lifts the item above the others of its kind; stores even when it is on top already.
  void bringTextToFront(const QString& id);
  void bringImageToFront(const QString& id);
  void bringVideoToFront(const QString& id);
  void bringAudioToFront(const QString& id);
  void addArtboard();
  // Turns the last artboard between portrait and landscape; nothing without artboards.
  void rotateLastArtboard();
  void removeLastArtboard();
  void togglePaper();
  // None clears the background colour.
  void setBackground(std::optional<quint32> argb);
  void setFrame(const ContentFrame& frame);
  // The card's eye button: the frame with the hidden flag flipped, its crop kept.
  void toggleHiddenFromPdf();

 private:
  void load(const std::optional<QString>& text);
  // Ignored while the stored text could not be read.
  void replaceContent(CanvasContent next, bool redraws = true);
  // The reach bounds of the strokes, in their order, worked out again only when they changed.
  const QList<QRectF>& strokeReach();
  void redraw() const;
  void panBy(QPointF surfaceDelta);
  template <class Item>
  void replaceItem(QList<Item> CanvasContent::*list, const QString& id,
                   const std::function<void(Item&)>& change, bool redraws);
  template <class Item>
  void deleteItem(QList<Item> CanvasContent::*list, const QString& id);
  template <class Item>
  void bringItemToFront(QList<Item> CanvasContent::*list, const QString& id);

  Stage stage_;
  ChangeSink onChanged_;
  std::function<void()> redraw_;
  std::optional<QString> input_;
  CanvasContent content_;
  bool readable_ = true;
  QString readError_;

  CanvasTool tool_ = CanvasTool::pen;
  quint32 inkColor_ = kDefaultInk;
  double width_ = kDefaultWidth;
  bool filled_ = false;
  bool erasing_ = false;
  bool sampling_ = false;
  bool selectMode_ = false;
  bool placingText_ = false;
  // The press that placed a note: the rest of its gesture neither pans nor clears the selection.
  bool placedOnPress_ = false;
  std::optional<QString> selectedItem_;

  QPointF pan_;
  double zoom_ = 1.0;
  double lastGestureScale_ = 1.0;
  QPointF lastFocal_;
  bool rightButtonDown_ = false;
  bool panning_ = false;
  std::optional<CanvasStroke> strokeInProgress_;
  bool erasedDuringDrag_ = false;

  // The strokes the reach bounds belong to, held so their identity cannot be reused.
  QList<CanvasStroke> strokeReachOf_;
  QList<QRectF> strokeReach_;
};

}  // namespace nolvex

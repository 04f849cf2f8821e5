/*
 * Edits the placed items, artboards, paper, background and frame. A content edit works on a copy,
 * hands it to replaceContent and then calls commit, so content_ changes in one step; addText alone
 * leaves out the commit. The methods for the four kinds of item are thin calls into three
 * templates, which take the list to edit as a pointer to a member of CanvasContent. Arming the
 * text tool and selecting an item touch only the tool state and store nothing.
 */
#include "core/Ids.h"
#include "models/canvas/CanvasBounds.h"
#include "models/canvas/CanvasController.h"

namespace nolvex {

void CanvasController::addText(std::optional<QPointF> at) {
  // Checked before the flags change: replaceContent would ignore the note, but select mode and the
  // selection would already refer to it.
  if (!readable_) return;
  placingText_ = false;
  CanvasTextItem text;
  text.id = newId();
  text.position = at.value_or(nextItemSpot(content_));
  text.color = inkColor_;
  text.fontSize = kTextFontSize;
  QList<CanvasTextItem> texts = content_.texts;
  texts.append(text);
  // The selection is set before replaceContent, so the redraw that follows the new content finds
  // the note already selected.
  selectMode_ = true;
  erasing_ = false;
  selectedItem_ = text.id;
  // Stored with its first typed change, so an untouched note never reaches the page.
  replaceContent(content_.copyWith({.texts = std::move(texts)}));
}

// Select mode stays as it is. gestureStart looks at placingText_ before it considers a drag, so an
// armed one-pointer press places a note in either mode.
void CanvasController::armText() {
  if (!readable_) return;
  placingText_ = true;
  erasing_ = false;
  sampling_ = false;
  selectedItem_.reset();
  redraw();
}

void CanvasController::addPickedFiles(CanvasMediaKind kind, const QStringList& paths) {
  if (!readable_) return;
  // Worked out once for the whole pick and then stepped by kPickStep, so three files land at the
  // spot, at the spot plus (22, 22) and at the spot plus (44, 44).
  QPointF spot = nextItemSpot(content_);
  CanvasContent next = content_;
  std::optional<QString> lastId;
  for (const QString& path : paths) {
    // A skipped path uses up no step, so the files on either side of it still land one step apart.
    if (path.isEmpty()) continue;
    const QString id = newId();
    switch (kind) {
      case CanvasMediaKind::image:
        next.images.append(CanvasImageItem{id, spot, kImageSize, path});
        break;
      case CanvasMediaKind::video: {
        CanvasVideoItem video;
        video.id = id;
        video.position = spot;
        video.size = kVideoSize;
        video.path = path;
        next.videos.append(std::move(video));
        break;
      }
      case CanvasMediaKind::audio:
        next.audios.append(CanvasAudioItem{id, spot, kAudioSize, path, 0});
        break;
    }
    lastId = id;
    spot += kPickStep;
  }
  // Without an added file the method ends here, before select mode, the eraser or the selection
  // change.
  if (!lastId) return;
  selectMode_ = true;
  erasing_ = false;
  // Of several files only the last one added ends up selected.
  selectedItem_ = lastId;
  replaceContent(std::move(next));
  commit();
}

void CanvasController::selectItem(const std::optional<QString>& id) {
  // Choosing the current selection again, or clearing an empty one, costs no redraw.
  if (selectedItem_ == id) return;
  selectedItem_ = id;
  redraw();
}

// Applies change to the items with this id in a copy of the content. An id that is not found
// changes no item, yet the content is still replaced and committed.
template <class Item>
void CanvasController::replaceItem(QList<Item> CanvasContent::*list, const QString& id,
                                   const std::function<void(Item&)>& change, bool redraws) {
  CanvasContent next = content_;
  // Iterating over the non-const list detaches it from the one content_ shares, so content_ keeps
  // its old items until replaceContent.
  for (Item& item : next.*list) {
    if (item.id == id) change(item);
  }
  replaceContent(std::move(next), redraws);
  commit();
}

// Item is deduced from the member pointer, so callers need not name it. As in replaceItem, an
// unknown id still leads to a commit.
template <class Item>
void CanvasController::deleteItem(QList<Item> CanvasContent::*list, const QString& id) {
  CanvasContent next = content_;
  (next.*list).removeIf([&](const Item& item) { return item.id == id; });
  replaceContent(std::move(next));
  commit();
}

// The order of the list is the stacking order, with the last item on top.
template <class Item>
void CanvasController::bringItemToFront(QList<Item> CanvasContent::*list, const QString& id) {
  CanvasContent next = content_;
  QList<Item>& items = next.*list;
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (items[i].id != id) continue;
    // Moving instead of swapping keeps the order of the others: bringing a to the front of [a, b,
    // c] gives [b, c, a].
    if (i + 1 < items.size()) items.move(i, items.size() - 1);
    break;
  }
  replaceContent(std::move(next));
  // Stored even when the item was on top already.
  commit();
}

// Each call commits, so a caller that reports the steps of a drag one by one stores each of them.
void CanvasController::moveText(const QString& id, QPointF position) {
  // Item has to be named because it cannot be deduced from a lambda where a std::function is
  // expected. The lambda may capture by reference, as it runs before replaceItem returns.
  replaceItem<CanvasTextItem>(
      &CanvasContent::texts, id, [&](CanvasTextItem& item) { item.position = position; }, true);
}

void CanvasController::moveImage(const QString& id, QPointF position) {
  replaceItem<CanvasImageItem>(
      &CanvasContent::images, id, [&](CanvasImageItem& item) { item.position = position; }, true);
}

void CanvasController::moveVideo(const QString& id, QPointF position) {
  replaceItem<CanvasVideoItem>(
      &CanvasContent::videos, id, [&](CanvasVideoItem& item) { item.position = position; }, true);
}

void CanvasController::moveAudio(const QString& id, QPointF position) {
  replaceItem<CanvasAudioItem>(
      &CanvasContent::audios, id, [&](CanvasAudioItem& item) { item.position = position; }, true);
}

// The size is taken as given, with no minimum or aspect ratio applied, and the item's position
// stays the same.
void CanvasController::resizeImage(const QString& id, QSizeF size) {
  replaceItem<CanvasImageItem>(
      &CanvasContent::images, id, [&](CanvasImageItem& item) { item.size = size; }, true);
}

void CanvasController::resizeVideo(const QString& id, QSizeF size) {
  replaceItem<CanvasVideoItem>(
      &CanvasContent::videos, id, [&](CanvasVideoItem& item) { item.size = size; }, true);
}

void CanvasController::resizeAudio(const QString& id, QSizeF size) {
  replaceItem<CanvasAudioItem>(
      &CanvasContent::audios, id, [&](CanvasAudioItem& item) { item.size = size; }, true);
}

// A note that addText left uncommitted is stored through this call once its text changes.
void CanvasController::changeText(const QString& id, const QString& text) {
  replaceItem<CanvasTextItem>(
      &CanvasContent::texts, id, [&](CanvasTextItem& item) { item.text = text; }, false);
}

// This is the playback position in milliseconds; the place on the canvas is changed by moveVideo.
void CanvasController::updateVideoPosition(const QString& id, qint64 positionMs) {
  replaceItem<CanvasVideoItem>(
      &CanvasContent::videos, id, [&](CanvasVideoItem& item) { item.positionMs = positionMs; },
      false);
}

void CanvasController::updateAudioPosition(const QString& id, qint64 positionMs) {
  replaceItem<CanvasAudioItem>(
      &CanvasContent::audios, id, [&](CanvasAudioItem& item) { item.positionMs = positionMs; },
      false);
}

void CanvasController::deleteText(const QString& id) {
  deleteItem(&CanvasContent::texts, id);
}

void CanvasController::deleteImage(const QString& id) {
  deleteItem(&CanvasContent::images, id);
}

void CanvasController::deleteVideo(const QString& id) {
  deleteItem(&CanvasContent::videos, id);
}

void CanvasController::deleteAudio(const QString& id) {
  deleteItem(&CanvasContent::audios, id);
}

void CanvasController::bringTextToFront(const QString& id) {
  bringItemToFront(&CanvasContent::texts, id);
}

void CanvasController::bringImageToFront(const QString& id) {
  bringItemToFront(&CanvasContent::images, id);
}

void CanvasController::bringVideoToFront(const QString& id) {
  bringItemToFront(&CanvasContent::videos, id);
}

void CanvasController::bringAudioToFront(const QString& id) {
  bringItemToFront(&CanvasContent::audios, id);
}

void CanvasController::addArtboard() {
  QList<Artboard> artboards = content_.artboards;
  Artboard artboard;
  artboard.id = newId();
  // Worked out from the existing artboards, before the new one joins the list.
  artboard.position = nextArtboardPosition(artboards);
  artboards.append(std::move(artboard));
  replaceContent(content_.copyWith({.artboards = std::move(artboards)}));
  commit();
}

void CanvasController::rotateLastArtboard() {
  if (content_.artboards.isEmpty()) return;
  QList<Artboard> artboards = content_.artboards;
  // Refers into the local copy, which detaches on this access, so the artboard in content_ stays
  // unturned until replaceContent.
  Artboard& last = artboards.last();
  last = last.copyWith({.landscape = !last.landscape});
  replaceContent(content_.copyWith({.artboards = std::move(artboards)}));
  commit();
}

void CanvasController::removeLastArtboard() {
  // removeLast needs a list that is not empty, and returning here also avoids a commit without a
  // change.
  if (content_.artboards.isEmpty()) return;
  QList<Artboard> artboards = content_.artboards;
  artboards.removeLast();
  replaceContent(content_.copyWith({.artboards = std::move(artboards)}));
  commit();
}

void CanvasController::togglePaper() {
  // Plain turns into ruled, and a paper other than plain turns into plain.
  const CanvasPaper next =
      content_.paper == CanvasPaper::plain ? CanvasPaper::ruled : CanvasPaper::plain;
  replaceContent(content_.copyWith({.paper = next}));
  commit();
}

void CanvasController::setBackground(std::optional<quint32> argb) {
  // A field left out of copyWith keeps its old value, so leaving out the colour could not clear
  // it; clearBackground asks for that explicitly.
  replaceContent(argb ? content_.copyWith({.backgroundColor = *argb})
                      : content_.copyWith({.clearBackground = true}));
  commit();
}

void CanvasController::setFrame(const ContentFrame& frame) {
  replaceContent(content_.copyWith({.frame = frame}));
  commit();
}

void CanvasController::toggleHiddenFromPdf() {
  // Starts from the current frame, so only the flag differs, and leaves replacing and storing to
  // setFrame.
  setFrame(content_.frame.copyWith({.hidden = !content_.frame.hidden}));
}

}  // namespace nolvex

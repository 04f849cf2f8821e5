/*
 * Starts loading one picture in the constructor and paints it once it has arrived; until then, and
 * for a null image, nothing is drawn. The load's callback stores the image, asks for a repaint and
 * emits loaded(), and paintEvent() chooses the layout by the source's kind.
 */
#include "widgets/theme/ThemeImage.h"

#include <QPainter>
#include <QPointer>
#include <stdexcept>

#include "platform/PlatformCells.h"
#include "widgets/theme/CoverPainting.h"

namespace nolvex {
namespace {

ThemeImageSource sourceOf(const ThemeImageRef& ref) {
  if (!ref.isSet()) throw std::logic_error("ThemeImage built from an unset ThemeImageRef");
  return toProvider(ref);
}

}  // namespace

ThemeImage::ThemeImage(Container& container, const ThemeImageRef& ref,
                       std::optional<int> decodeWidth, QWidget* parent)
    : QWidget(parent), source_(sourceOf(ref)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The load may answer after the widget is gone; the guarded pointer is null by then and the
  // callback returns.
  QPointer<ThemeImage> self(this);
  loadThemeImage(source_, decodeWidth, container.read(httpClientProvider), [self](QImage image) {
    if (!self) return;
    self->image_ = std::move(image);
    self->update();
    emit self->loaded();
  });
}

void ThemeImage::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter painter(this);
  if (source_.kind == ThemeImageSource::Kind::url) {
    const QRectF at(QPointF(), QSizeF(image_.size()));
    // Moves the picture so that both centres meet: 100 by 40 in a 300 by 200 widget lands at (100,
    // 80). A larger one gets a negative offset and is cropped evenly by the widget's edges.
    painter.drawImage(at.translated(QRectF(rect()).center() - at.center()), image_);
    return;
  }
  paintCover(painter, rect(), image_);
}

}  // namespace nolvex

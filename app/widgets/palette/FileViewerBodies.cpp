/*
 * Implements the widgets that fill the file viewer's body, each loading its own file in its
 * constructor or on demand. The picture is decoded at once on the calling thread, while text is
 * read by a QtConcurrent worker whose result comes back through a future watcher and switches the
 * page of a stack. Sound and video drive player objects obtained from the container, which report
 * back through callbacks guarded by a QPointer. When loading fails or there is no video player, a
 * ViewerNote takes the content's place.
 */
#include "widgets/palette/FileViewerBodies.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <functional>
#include <limits>
#include <cmath>

#include "core/cells/Container.h"
#include "platform/AudioPlayers.h"
#include "platform/MediaPlayer.h"
#include "platform/PlatformCells.h"
#include "utils/preview/PdfTextPreview.h"
#include "utils/preview/TextFilePreview.h"
#include "widgets/common/LineSpacedTextLayout.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/palette/FilesSheetStyle.h"
#include "widgets/palette/SheetIconButton.h"

namespace nolvex {
namespace {

const QString kViewerReading = QString::fromUtf8("Reading\u2026");
const QString kViewerNotText = QStringLiteral("That file is not readable as text.");
const QString kViewerBadImage = QStringLiteral("That image could not be decoded.");
const QString kViewerPdfCaption =
    QString::fromUtf8("The text of this PDF \u2014 not its layout or pictures.");

// Keeps the alpha channel in the style sheet colour: 0x80FF0000 becomes "#80ff0000".
QString viewerInk(QRgb rgb) {
  return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

// "1:05" for 65 seconds.
// The black stage of a video, which tells when its size changes.
class ViewerVideoStage final : public QWidget {
 public:
  using QWidget::QWidget;
  // May stay empty; ViewerVideo sets it to refit its picture.
  std::function<void()> resized;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (resized) resized();
  }
};

// Minutes are not split into hours: 3,725,000 ms is 3725 s and gives "62:05". Negative times show
// as "0:00".
QString viewerClock(qint64 ms) {
  const qint64 seconds = std::max<qint64>(0, ms / 1000);
  return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

ViewerNote::ViewerNote(const QString& text, const TarpinColors& colors, QWidget* parent)
    : QWidget(parent), label_(new QLabel(text, this)) {
  setObjectName(QStringLiteral("ViewerNote"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(FilesSheetStyle::kViewerNotePad, FilesSheetStyle::kViewerNotePad,
                             FilesSheetStyle::kViewerNotePad, FilesSheetStyle::kViewerNotePad);
  // Keeps characters such as < in the text from being read as markup.
  label_->setTextFormat(Qt::PlainText);
  label_->setWordWrap(true);
  label_->setAlignment(Qt::AlignCenter);
  QFont face = label_->font();
  face.setPixelSize(FilesSheetStyle::kViewerNotePx);
  label_->setFont(face);
  label_->setStyleSheet(QStringLiteral("color: %1;").arg(viewerInk(colors.textSecondary)));
  column->addWidget(label_);
}

QString ViewerNote::text() const {
  return label_->text();
}

ViewerImage::ViewerImage(const QString& path, QSize fitInto, const TarpinColors& colors,
                         QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("ViewerImage"));
  // Decoded no larger than the view, within Qt's allocation limit, from a regular file only.
  if (QFileInfo(path).isFile()) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // The scaled size must be set before read(). A 1600×400 picture for an 800×600 view is decoded
    // at 800×200; one whose size the reader cannot tell is read unscaled.
    if (full.isValid() && (full.width() > fitInto.width() || full.height() > fitInto.height())) {
      reader.setScaledSize(full.scaled(fitInto, Qt::KeepAspectRatio));
    }
    picture_ = reader.read();
  }
  if (picture_.isNull()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    failure_ = new ViewerNote(kViewerBadImage, colors, this);
    column->addWidget(failure_);
  } else {
    setCursor(Qt::OpenHandCursor);
  }
}

QString ViewerImage::note() const {
  return failure_ ? failure_->text() : QString();
}

void ViewerImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setClipRect(rect());
  // Fitted and centred at zoom 1, scaled down only.
  const QSizeF natural = picture_.deviceIndependentSize();
  // The 1.0 keeps small pictures from being enlarged. An 800×400 picture in a 400×400 widget gets
  // 0.5 and shows as 400×200; at zoom 2 it is 800×400 with its corner at (-200, 0) before pan_ is
  // added.
  const double fit = std::min({1.0, width() / natural.width(), height() / natural.height()});
  const QSizeF shown = natural * fit * zoom_;
  const QPointF topLeft =
      QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2) + pan_;
  painter.drawImage(QRectF(topLeft, shown), picture_);
}

void ViewerImage::wheelEvent(QWheelEvent* event) {
  if (picture_.isNull()) return;
  const double steps = event->angleDelta().y() / 120.0;
  // One usual wheel notch is 120 units, so two notches multiply the zoom by 1.15², about 1.32.
  // Clamping gives exactly 1.0 at the lower end, which makes the comparison below dependable.
  zoom_ = std::clamp(zoom_ * std::pow(1.15, steps), 1.0, FilesSheetStyle::kViewerMaxZoom);
  // Back at the fitted size the picture is centred again, whatever was dragged before.
  if (zoom_ == 1.0) pan_ = {};
  update();
  event->accept();
}

void ViewerImage::mousePressEvent(QMouseEvent* event) {
  dragFrom_ = event->position();
}

void ViewerImage::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || picture_.isNull()) return;
  // Adds only the step since the last event, so dragFrom_ has to move along with the pointer.
  pan_ += event->position() - dragFrom_;
  dragFrom_ = event->position();
  update();
}

ViewerText::ViewerText(const QString& path, Source source, const TarpinColors& colors,
                       QWidget* parent)
    : QWidget(parent), colors_(colors), source_(source) {
  setObjectName(QStringLiteral("ViewerText"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (source_ == Source::pdf) {
    auto* caption = new QLabel(kViewerPdfCaption, this);
    caption->setTextFormat(Qt::PlainText);
    QFont small = caption->font();
    small.setPixelSize(FilesSheetStyle::kViewerPdfCaptionPx);
    caption->setFont(small);
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(viewerInk(colors_.textMuted)));
    column->addWidget(caption);
    column->addSpacing(FilesSheetStyle::kViewerPdfCaptionGap);
  }
  stack_ = new QStackedWidget(this);
  reading_ = new ViewerNote(kViewerReading, colors_, stack_);
  failure_ = new ViewerNote(QString(), colors_, stack_);
  text_ = new QPlainTextEdit(stack_);
  text_->setObjectName(QStringLiteral("ViewerTextBody"));
  // QPlainTextEdit takes only a document whose layout is a QPlainTextDocumentLayout, so the layout
  // is installed before the document is handed over.
  auto* document = new QTextDocument(text_);
  auto* spaced = new LineSpacedTextLayout(document);
  document->setDocumentLayout(spaced);
  text_->setDocument(document);
  spaced->setLineHeight(source_ == Source::pdf ? FilesSheetStyle::kViewerPdfLineHeight
                                               : FilesSheetStyle::kViewerTextLineHeight);
  text_->setReadOnly(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text_->setFrameShape(QFrame::NoFrame);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont face = text_->font();
  if (source_ == Source::text) {
    face.setFamilies({QStringLiteral("monospace"), QStringLiteral("Consolas"),
                      QStringLiteral("Courier New")});
    face.setStyleHint(QFont::Monospace);
    face.setPixelSize(FilesSheetStyle::kViewerTextPx);
  } else {
    face.setPixelSize(FilesSheetStyle::kViewerPdfTextPx);
  }
  text_->setFont(face);
  text_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; color: %1; }")
                           .arg(viewerInk(colors_.text)));
  // The first page added to a stack becomes the current one, so the reading note shows until
  // present() switches.
  stack_->addWidget(reading_);
  stack_->addWidget(text_);
  stack_->addWidget(failure_);
  column->addWidget(stack_, 1);

  watcher_ = new QFutureWatcher<std::optional<QString>>(this);
  // Connected before setFuture so that a quick read cannot finish unnoticed. The watcher is a
  // child of this widget, so closing the view drops the result while the worker runs on.
  connect(watcher_, &QFutureWatcherBase::finished, this, [this] {
    const std::optional<QString> result = watcher_->result();
    // Tests for a value, not for content: an empty file that was read shows as empty text, not as
    // a failure.
    if (result) {
      present(*result, false);
    } else {
      present(kViewerNotText, true);
    }
  });
  // The worker works on its own copy of the path; what it finds is shown only while the view is.
  if (source_ == Source::pdf) {
    watcher_->setFuture(QtConcurrent::run(
        [path]() -> std::optional<QString> { return readPdfTextPreview(path); }));
  } else {
    watcher_->setFuture(QtConcurrent::run([path] { return readTextPreview(path).text; }));
  }
}

bool ViewerText::isReading() const {
  return stack_->currentWidget() == reading_;
}

QString ViewerText::shownText() const {
  if (stack_->currentWidget() == failure_) return failure_->text();
  if (stack_->currentWidget() == text_) return text_->toPlainText();
  return reading_->text();
}

// Called once the worker is done. The note's text is fixed at construction, so a failure replaces
// the blank failure_ page; the member must follow, because shownText compares the current page
// with it.
void ViewerText::present(const QString& text, bool asNote) {
  if (asNote) {
    delete failure_;
    failure_ = new ViewerNote(text, colors_, stack_);
    stack_->addWidget(failure_);
    stack_->setCurrentWidget(failure_);
    return;
  }
  text_->setPlainText(text);
  stack_->setCurrentWidget(text_);
}

ViewerAudio::ViewerAudio(Container& container, const QString& path, const TarpinColors& colors,
                         QWidget* parent)
    : QWidget(parent),
      path_(path),
      colors_(colors),
      player_(platformPlugin<AudioPlayers>(container)->createPlayer()) {
  setObjectName(QStringLiteral("ViewerAudio"));
  setCursor(Qt::PointingHandCursor);
  setToolTip(QStringLiteral("Play"));
  if (player_) {
    // The player holds this callback, so it checks that the widget still exists before touching
    // it. Clearing playing_ brings the play glyph back when the sound ends.
    QPointer<ViewerAudio> self(this);
    player_->onEndOfFile([self] {
      if (!self) return;
      self->playing_ = false;
      self->update();
    });
  }
}

ViewerAudio::~ViewerAudio() {
  if (player_) {
    // Cleared before stop(), so stopping cannot call back into a widget being destroyed.
    player_->onEndOfFile({});
    player_->stop();
  }
}

// playing_ is this widget's own record, changed here and at the end of the file, and it decides
// both the next action and the glyph. Without a player a click does nothing.
void ViewerAudio::toggle() {
  if (!player_) return;
  if (playing_) {
    player_->pause();
    playing_ = false;
  } else {
    player_->setSource(AudioSource{AudioSourceKind::File, path_, {}});
    player_->play();
    playing_ = true;
  }
  setToolTip(playing_ ? QStringLiteral("Pause") : QStringLiteral("Play"));
  update();
}

// Shared by painting and hit testing so that both stay aligned. A 60 px button in a 300×200 widget
// starts at (120, 70).
QRect ViewerAudio::buttonRect() const {
  const int size = FilesSheetStyle::kViewerPlayButtonPx;
  return {(width() - size) / 2, (height() - size) / 2, size, size};
}

void ViewerAudio::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(colors_.accent));
  const QRect button = buttonRect();
  painter.drawEllipse(button);
  ThemedIcon::paintGlyph(painter, QRectF(button),
                         playing_ ? QStringLiteral("pause") : QStringLiteral("play_arrow"), 30,
                         Qt::white);
}

void ViewerAudio::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && buttonRect().contains(event->position().toPoint())) {
    toggle();
  }
}

ViewerVideo::ViewerVideo(Container& container, const QString& path, const TarpinColors& colors,
                         QWidget* parent)
    : QWidget(parent), player_(platformPlugin<MediaPlayer>(container)->createSession()) {
  setObjectName(QStringLiteral("ViewerVideo"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* stage = new ViewerVideoStage(this);
  // The stage can be resized before the surface exists, which placePicture allows for.
  stage->resized = [this] { placePicture(); };
  stage_ = stage;
  stage_->setStyleSheet(QStringLiteral("background: black;"));
  // Lets a plain QWidget subclass paint the background from its style sheet.
  stage_->setAttribute(Qt::WA_StyledBackground);
  column->addWidget(stage_, 1);
  // Leaves picture_, play_, seek_ and time_ null, which is why timeText, placePicture and the
  // destructor check their pointers.
  if (!player_) {
    auto* stageColumn = new QVBoxLayout(stage_);
    stageColumn->addWidget(
        new ViewerNote(QStringLiteral("Video cannot be played here."), colors, stage_));
    return;
  }
  picture_ = player_->createVideoSurface(stage_);

  auto* controls = new QHBoxLayout;
  controls->setSpacing(8);
  play_ = new SheetIconButton(QStringLiteral("play_arrow"), colors.text, 20,
                              QStringLiteral("Play"), this);
  controls->addWidget(play_);
  seek_ = new QSlider(Qt::Horizontal, this);
  seek_->setRange(0, 0);
  controls->addWidget(seek_, 1);
  time_ = new QLabel(viewerClock(0) + QStringLiteral(" / ") + viewerClock(0), this);
  time_->setTextFormat(Qt::PlainText);
  time_->setStyleSheet(QStringLiteral("color: %1;").arg(viewerInk(colors.textSecondary)));
  controls->addWidget(time_);
  column->addLayout(controls);

  // The handlers below may hold a raw pointer because player_ is not replaced after construction.
  MediaSession* player = player_.get();
  connect(play_, &QAbstractButton::clicked, this, [player] {
    if (player->isPlaying()) {
      player->pause();
    } else {
      player->play();
    }
  });
  // sliderMoved fires only when the user drags, so the setValue calls that follow playback do not
  // come back as seeks.
  connect(seek_, &QSlider::sliderMoved, this, [player](int ms) { player->seekMs(ms); });
  QPointer<ViewerVideo> self(this);
  // The callbacks are all registered before open(), so early reports are not lost. The grabbed
  // frame serves only for its shape; if there is none, frame_ stays invalid and the surface fills
  // the stage.
  player_->onOpened([self](bool) {
    if (!self || !self->player_) return;
    const QImage frame = self->player_->grabFrame();
    if (!frame.isNull()) self->frame_ = frame.size();
    self->placePicture();
  });
  player_->onDurationChanged([self](qint64 ms) {
    if (!self) return;
    self->durationMs_ = ms;
    // QSlider counts in int, so the range stops at 2,147,483,647 ms, about 24.8 days; the label
    // still uses the full value.
    self->seek_->setRange(0, static_cast<int>(std::min<qint64>(ms, std::numeric_limits<int>::max())));
    self->time_->setText(viewerClock(self->player_->positionMs()) + QStringLiteral(" / ") +
                         viewerClock(ms));
  });
  player_->onPositionChanged([self](qint64 ms) {
    if (!self) return;
    // Leaves the handle alone while the user holds it, or playback would pull it away; the time
    // label goes on updating.
    if (!self->seek_->isSliderDown()) {
      self->seek_->setValue(static_cast<int>(std::min<qint64>(ms, std::numeric_limits<int>::max())));
    }
    self->time_->setText(viewerClock(ms) + QStringLiteral(" / ") + viewerClock(self->durationMs_));
  });
  // The button follows what the player reports, not the click, so it also changes when playback
  // stops by itself.
  player_->onPlayingChanged([self](bool playing) {
    if (!self) return;
    self->play_->setToolTip(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    self->play_->setGlyph(playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"));
  });
  // Opened paused: nothing plays until asked.
  player_->open({QFileInfo(path).absoluteFilePath()});
}

ViewerVideo::~ViewerVideo() {
  // Runs while the stage is still alive, since child widgets are deleted only after this body.
  if (player_) player_->close();
}

QString ViewerVideo::timeText() const {
  return time_ ? time_->text() : QString();
}

void ViewerVideo::placePicture() {
  if (!picture_) return;
  // The surface covers what it is given, so it is given the frame's shape fitted into the stage.
  const QSize area = stage_->size();
  // A 1920×1080 frame in an 800×600 stage becomes 800×450, placed at (0, 75) so that equal black
  // bars remain above and below.
  const QSize fitted = frame_.isValid() ? frame_.scaled(area, Qt::KeepAspectRatio) : area;
  picture_->setGeometry((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2,
                        fitted.width(), fitted.height());
}

}  // namespace nolvex

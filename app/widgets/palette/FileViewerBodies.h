#pragma once
// The bodies of the file viewer, one per kind of preview: a note, a zoomable picture, text and
// PDF text read in a worker, a sound with one play button and a video with its controls.

#include <QFutureWatcher>
#include <QImage>
#include <QPointF>
#include <QWidget>
#include <memory>
#include <optional>

#include "theme/TarpinColors.h"

class QLabel;
class QPlainTextEdit;
class QSlider;
class QStackedWidget;

namespace nolvex {

class AudioPlayer;
class Container;
class MediaSession;
class SheetIconButton;

// A centred note in the secondary text colour.
class ViewerNote final : public QWidget {
  Q_OBJECT

 public:
  ViewerNote(const QString& text, const TarpinColors& colors, QWidget* parent = nullptr);
  QString text() const;

 private:
  QLabel* label_;
};

// The picture fitted into the body, zoomed with the wheel (up to 6×) and panned by dragging.
class ViewerImage final : public QWidget {
  Q_OBJECT

 public:
  ViewerImage(const QString& path, QSize fitInto, const TarpinColors& colors,
              QWidget* parent = nullptr);

  bool decoded() const { return !picture_.isNull(); }
  const QImage& picture() const { return picture_; }
  double zoom() const { return zoom_; }
  QString note() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  ViewerNote* failure_ = nullptr;
  double zoom_ = 1;
  QPointF pan_;
  QPointF dragFrom_;
};

// Text read in a worker, "Reading…" meanwhile, then shown selectable in a scrolling view.
class ViewerText final : public QWidget {
  Q_OBJECT

 public:
  enum class Source { text, pdf };

  ViewerText(const QString& path, Source source, const TarpinColors& colors,
             QWidget* parent = nullptr);

  bool isReading() const;
  // The text shown once read (a note when it could not be).
  QString shownText() const;

 private:
  void present(const QString& text, bool asNote);

  TarpinColors colors_;
  Source source_;
  QStackedWidget* stack_;
  ViewerNote* reading_;
  QPlainTextEdit* text_;
  ViewerNote* failure_;
  QFutureWatcher<std::optional<QString>>* watcher_;
};

// One round accent button that plays and pauses the sound on a player of its own.
class ViewerAudio final : public QWidget {
  Q_OBJECT

 public:
  ViewerAudio(Container& container, const QString& path, const TarpinColors& colors,
              QWidget* parent = nullptr);
  ~ViewerAudio() override;

  bool isPlaying() const { return playing_; }
  void toggle();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRect buttonRect() const;

  QString path_;
  TarpinColors colors_;
  std::unique_ptr<AudioPlayer> player_;
  bool playing_ = false;
};

// The video fitted on black, with play / pause, a seek bar and the time, on a player of its own.
class ViewerVideo final : public QWidget {
  Q_OBJECT

 public:
  ViewerVideo(Container& container, const QString& path, const TarpinColors& colors,
              QWidget* parent = nullptr);
  ~ViewerVideo() override;

  QString timeText() const;

 private:
  void placePicture();

  std::unique_ptr<MediaSession> player_;
  QWidget* stage_ = nullptr;
  QWidget* picture_ = nullptr;
  SheetIconButton* play_ = nullptr;
  QSlider* seek_ = nullptr;
  QLabel* time_ = nullptr;
  QSize frame_;
  qint64 durationMs_ = 0;
};

}  // namespace nolvex

#pragma once
// The settings' music library: discover, shuffle, pause and stop, the volume, the track now
// playing and the list of composed tracks, each played or removed with a tap.

#include <QAbstractButton>
#include <QList>
#include <QWidget>
#include <memory>

#include "theme/TarpinColors.h"

class QLabel;
class QScrollArea;
class QSlider;
class QVBoxLayout;

namespace nolvex {

class Container;
class MusicLibraryPort;
class PopoverGlyph;
class SettingsButton;
struct GeneratedTrack;

// "Bright" or "Calm", " · ", and the length to the nearest second as m:ss.
QString _trackLabel(const GeneratedTrack& track);

// One track of the list: a tap plays it, its close icon removes it.
class TrackRow final : public QAbstractButton {
  Q_OBJECT

 public:
  TrackRow(Container& container, const GeneratedTrack& track, bool current,
           QWidget* parent = nullptr);

  bool current() const { return current_; }
  QAbstractButton& removeButton() const { return *remove_; }
  QSize sizeHint() const override;

 signals:
  void removeRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString name_;
  QString label_;
  bool current_;
  TarpinColors colors_;
  QAbstractButton* remove_;
};

class MusicLibrarySection final : public QWidget {
  Q_OBJECT

 public:
  MusicLibrarySection(Container& container, std::unique_ptr<MusicLibraryPort> port,
                      QWidget* parent = nullptr);
  ~MusicLibrarySection() override;

  SettingsButton& discoverButton() const { return *discover_; }
  SettingsButton& shuffleButton() const { return *shuffle_; }
  // Shown only while a track is current.
  SettingsButton& pauseButton() const { return *pause_; }
  SettingsButton& stopButton() const { return *stop_; }
  QSlider& volumeSlider() const { return *volume_; }
  QString volumeText() const;
  // The now-playing line's icon and text; empty while no track is current.
  QString nowPlayingIcon() const;
  QString nowPlayingText() const;
  QString emptyText() const;
  const QList<TrackRow*>& rows() const { return rows_; }
  QScrollArea& trackFrame() const { return *frame_; }

 private:
  void follow();
  void rebuildRows();

  Container& container_;
  std::unique_ptr<MusicLibraryPort> port_;
  SettingsButton* discover_;
  SettingsButton* shuffle_;
  SettingsButton* pause_;
  SettingsButton* stop_;
  PopoverGlyph* volumeIcon_;
  QSlider* volume_;
  QLabel* volumePercent_;
  QWidget* nowPlaying_;
  PopoverGlyph* nowPlayingIcon_;
  QLabel* nowPlayingText_;
  QLabel* empty_;
  QScrollArea* frame_;
  QVBoxLayout* rowsLayout_;
  QList<TrackRow*> rows_;
  QList<GeneratedTrack> shownLibrary_;
  QString shownCurrent_;
};

}  // namespace nolvex

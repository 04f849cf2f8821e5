#pragma once
// Records, plays and removes the one voice note of an owner (a task or a page block): the owner
// gives its id and its note's path and stores what the change callback reports.

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QTimer;

namespace nolvex {

class AudioPlayer;
class AudioRecorder;
class Container;
class RecordingDot;
class RoundIconButton;
class VoiceProgressBar;

// Called with a finished recording's path, or with none when the user removes the note. It may
// run after the section has gone (a recording stopped by the section going away), so it must not
// reach back into the view.
using VoiceNoteChange = std::function<void(const std::optional<QString>& path)>;

class VoiceNoteSection final : public QWidget {
  Q_OBJECT

 public:
  VoiceNoteSection(Container& container, QString ownerId, std::optional<QString> notePath,
                   VoiceNoteChange onChange, QWidget* parent = nullptr);
  // A running recording is stopped and its file handed to the owner: going away never loses it.
  ~VoiceNoteSection() override;

  // The owner's path after a new build; a different one resets the shown length and position.
  void setNotePath(const std::optional<QString>& path);

  bool isRecording() const { return recording_; }
  bool isPlaying() const { return playing_; }
  // A path is given and a file is there.
  bool noteExists() const;
  std::optional<QDateTime> recordedAt() const;
  qint64 clipLengthMs() const { return clipLengthMs_; }
  qint64 playPositionMs() const { return positionMs_; }

  // The actions of the buttons.
  void toggleRecord();
  void togglePlay();
  void stopPlayback();
  // What the once-a-second timer runs while recording.
  void tick();

  RoundIconButton* recordButton() const { return record_; }
  RoundIconButton* playButton() const { return play_; }
  RoundIconButton* rewindButton() const { return rewind_; }
  RoundIconButton* deleteButton() const { return delete_; }
  RecordingDot* recordingDot() const { return dot_; }
  QLabel* recordingLabel() const { return recordingText_; }
  QLabel* hintLabel() const { return hint_; }
  QLabel* lengthLabel() const { return length_; }
  QLabel* recordedLabel() const { return recorded_; }
  VoiceProgressBar* progressBar() const { return bar_; }
  QTimer* ticker() const { return ticker_; }

 private:
  void startRecording();
  void stopRecording();
  void loadClipLength();
  // Made on first need (a note to measure or play), so a section without a note costs no player.
  AudioPlayer* player();
  void watchPlayer();
  void showMessage(const QString& text);
  void refresh();

  Container& container_;
  QString ownerId_;
  std::optional<QString> notePath_;
  VoiceNoteChange onChange_;
  std::shared_ptr<AudioRecorder> recorder_;
  std::unique_ptr<AudioPlayer> player_;
  bool playerAsked_ = false;

  bool recording_ = false;
  bool playing_ = false;
  std::optional<QDateTime> startedAt_;
  qint64 recordedSoFarMs_ = 0;
  qint64 clipLengthMs_ = 0;
  qint64 positionMs_ = 0;

  RoundIconButton* record_;
  RecordingDot* dot_;
  QLabel* recordingText_;
  QLabel* hint_;
  RoundIconButton* play_;
  RoundIconButton* rewind_;
  QLabel* length_;
  QLabel* recorded_;
  RoundIconButton* delete_;
  QWidget* noteGroup_;
  QWidget* recordingGroup_;
  VoiceProgressBar* bar_;
  QTimer* ticker_;
};

}  // namespace nolvex

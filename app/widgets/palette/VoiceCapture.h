#pragma once
// The voice capture sheet: records as soon as it opens, shows the running time and the words
// heard, and "Stop and create task" turns the recording into a task with the clip attached.

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "theme/TarpinColors.h"

class QLabel;
class QPushButton;
class QTimer;

namespace nolvex {

class AudioRecorder;
class Container;
class PaletteFooter;
class VoicePulse;
class VoiceTranscriber;

class VoiceCapture final : public QWidget {
  Q_OBJECT

 public:
  static const QString kFooterWithSpeech;
  static const QString kFooterWithoutSpeech;

  explicit VoiceCapture(Container& container, QWidget* parent = nullptr);
  // A recording still running is stopped and its clip deleted: a sheet dismissed by Escape or
  // the backdrop leaves neither the microphone on nor an orphan file.
  ~VoiceCapture() override;

  // The steps: starting (run once, after the first frame), the two buttons, and the ticker.
  void start();
  void stopAndSave();
  void cancel();
  void tick();

  bool isRecording() const { return recording_; }
  bool isSaving() const { return saving_; }
  const std::optional<QString>& error() const { return error_; }
  const QString& transcript() const { return transcript_; }
  // The status line before it is cut to two lines.
  const QString& statusText() const { return statusText_; }
  const std::optional<QString>& clipPath() const { return path_; }

  VoicePulse* pulse() const { return pulse_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* statusLabel() const { return status_; }
  QLabel* elapsedLabel() const { return elapsed_; }
  QPushButton* discardButton() const { return discard_; }
  QPushButton* stopButton() const { return stop_; }
  PaletteFooter* footer() const { return footer_; }
  QTimer* ticker() const { return ticker_; }

 signals:
  // After the task was made, before the sheet closes.
  void created(const QString& taskId);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool isOpen() const;
  void close();
  // Stops the recorder, then runs then on the main loop.
  void stopRecorder(std::function<void(const QString& path)> then);
  void save();
  void failSaving(const QString& error);
  void refresh();

  Container& container_;
  TarpinColors colors_;
  std::shared_ptr<AudioRecorder> recorder_;
  std::shared_ptr<VoiceTranscriber> transcriber_;
  // Gone with the sheet: answers that arrive later change nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  bool started_ = false;
  // The recorder runs (from its start until a stop was asked of it).
  bool recorderRunning_ = false;
  // Discarded, or handed over as a task or a too-short clip: going away cleans up nothing more.
  bool ended_ = false;
  bool recording_ = false;
  bool saving_ = false;
  bool speechAvailable_ = false;
  std::optional<QString> error_;
  QString transcript_;
  QString statusText_;
  std::optional<QString> path_;
  std::optional<QDateTime> startedAt_;
  qint64 elapsedMs_ = 0;

  VoicePulse* pulse_;
  QLabel* title_;
  QLabel* status_;
  QLabel* elapsed_;
  QPushButton* discard_;
  QPushButton* stop_;
  PaletteFooter* footer_;
  QTimer* ticker_;
};

}  // namespace nolvex

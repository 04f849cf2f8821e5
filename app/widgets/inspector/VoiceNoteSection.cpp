/*
 * Records, plays and deletes one voice note. The recorder, the player, the timer and the theme
 * change or announce state, and refresh() turns the fields into what the widgets show. The section
 * does not choose its own note: a finished recording or a deletion goes to the owner through
 * onChange_, and the view follows when setNotePath() is called. Recording and playback keep
 * separate state, and while recording the playback controls are hidden.
 */
#include "widgets/inspector/VoiceNoteSection.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "platform/AudioPlayers.h"
#include "platform/AudioRecorder.h"
#include "platform/PlatformCells.h"
#include "state/voice/VoiceFiles.h"
#include "theme/ThemeColors.h"
#include "utils/format/DateTimeFormat.h"
#include "utils/voice/VoiceDuration.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/inspector/RecordingDot.h"
#include "widgets/inspector/RoundIconButton.h"
#include "widgets/inspector/VoiceNoteStyle.h"
#include "widgets/inspector/VoiceProgressBar.h"

namespace nolvex {

namespace {

QString voiceLengthText(qint64 ms) {
  return fmt(std::chrono::milliseconds(ms));
}

QFont voiceNoteFont(const QFont& base, int pixelSize, QFont::Weight weight) {
  QFont font = base;
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

void paintVoiceLabel(QLabel* label, QRgb colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
  label->setPalette(palette);
}

QLabel* plainVoiceLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Hands a finished recording to the owner; the owner's callback never throws past here.
void deliverRecording(const VoiceNoteChange& onChange, const QString& path) {
  // An empty path counts as no recording, so the owner is not told and its current note stays.
  if (path.isEmpty() || !onChange) return;
  try {
    onChange(path);
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("could not keep the voice note"),
                    QString::fromUtf8(error.what()));
  }
}

}  // namespace

VoiceNoteSection::VoiceNoteSection(Container& container, QString ownerId,
                                   std::optional<QString> notePath, VoiceNoteChange onChange,
                                   QWidget* parent)
    : QWidget(parent),
      container_(container),
      ownerId_(std::move(ownerId)),
      notePath_(std::move(notePath)),
      onChange_(std::move(onChange)),
      recorder_(platformPlugin<AudioRecorder>(container)),
      ticker_(new QTimer(this)) {
  setObjectName(QStringLiteral("VoiceNoteSection"));
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(VoiceNoteStyle::kBarGap);
  auto* row = new QHBoxLayout;
  row->setSpacing(VoiceNoteStyle::kGroupGap);
  column->addLayout(row);

  // The buttons start with an empty look; refresh() gives them icon, tooltip and colour. This one
  // sits outside both groups because it is needed with and without a note.
  record_ = new RoundIconButton(
      {}, [this] { toggleRecord(); }, this);
  row->addWidget(record_, 0, Qt::AlignVCenter);

  recordingGroup_ = new QWidget(this);
  auto* recordingRow = new QHBoxLayout(recordingGroup_);
  recordingRow->setContentsMargins(0, 0, 0, 0);
  recordingRow->setSpacing(VoiceNoteStyle::kRowSpacing);
  dot_ = new RecordingDot(container_, colors.danger, recordingGroup_);
  recordingText_ = plainVoiceLabel(recordingGroup_);
  recordingText_->setFont(voiceNoteFont(font(), VoiceNoteStyle::kTimeTextSize, QFont::Bold));
  hint_ = plainVoiceLabel(recordingGroup_);
  hint_->setFont(voiceNoteFont(font(), VoiceNoteStyle::kHintTextSize, QFont::Normal));
  hint_->setText(QStringLiteral("tap stop when you're done"));
  // The row is at most 300 pixels wide: the hint and the date wrap rather than being cut.
  hint_->setWordWrap(true);
  recordingRow->addWidget(dot_, 0, Qt::AlignVCenter);
  recordingRow->addWidget(recordingText_, 0, Qt::AlignVCenter);
  recordingRow->addWidget(hint_, 1, Qt::AlignVCenter);
  row->addWidget(recordingGroup_, 1);

  noteGroup_ = new QWidget(this);
  auto* noteRow = new QHBoxLayout(noteGroup_);
  noteRow->setContentsMargins(0, 0, 0, 0);
  noteRow->setSpacing(VoiceNoteStyle::kRowSpacing);
  play_ = new RoundIconButton(
      {}, [this] { togglePlay(); }, noteGroup_);
  rewind_ = new RoundIconButton(
      {}, [this] { stopPlayback(); }, noteGroup_);
  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(0);
  length_ = plainVoiceLabel(noteGroup_);
  length_->setFont(voiceNoteFont(font(), VoiceNoteStyle::kTimeTextSize, QFont::DemiBold));
  recorded_ = plainVoiceLabel(noteGroup_);
  recorded_->setFont(voiceNoteFont(font(), VoiceNoteStyle::kRecordedTextSize, QFont::Normal));
  recorded_->setWordWrap(true);
  texts->addWidget(length_);
  texts->addWidget(recorded_);
  delete_ = new RoundIconButton(
      {},
      [this] {
        // Only the owner is told. The path and the file are left alone here, and the controls
        // disappear once setNotePath() arrives without a note.
        if (onChange_) onChange_(std::nullopt);
      },
      noteGroup_);
  noteRow->addWidget(play_, 0, Qt::AlignVCenter);
  noteRow->addWidget(rewind_, 0, Qt::AlignVCenter);
  noteRow->addLayout(texts, 1);
  noteRow->addWidget(delete_, 0, Qt::AlignVCenter);
  row->addWidget(noteGroup_, 1);

  bar_ = new VoiceProgressBar(container_, this);
  column->addWidget(bar_);

  ticker_->setInterval(VoiceNoteStyle::kRecordingTickMs);
  connect(ticker_, &QTimer::timeout, this, [this] { tick(); });
  container_.listen(themeColorsProvider, this, [this](const auto&) { refresh(); });
  // Comes before loading the clip, which returns without a refresh when there is no note or no
  // player.
  refresh();
  loadClipLength();
}

VoiceNoteSection::~VoiceNoteSection() {
  ticker_->stop();
  // Without a running recording there is nothing to deliver, and the recorder is left alone.
  if (!recording_) return;
  // The owner's callback writes through the repository and needs no view, so the recording
  // reaches the owner even though the section is gone.
  recorder_->stop(
      [onChange = onChange_](const QString& path) { deliverRecording(onChange, path); });
}

bool VoiceNoteSection::noteExists() const {
  // Asks the file system on each call, so a file removed in the meantime is noticed at the next
  // refresh. A missing path, an empty one and a folder all count as no note.
  return notePath_ && !notePath_->isEmpty() && QFileInfo(*notePath_).isFile();
}

std::optional<QDateTime> VoiceNoteSection::recordedAt() const {
  if (!noteExists()) return std::nullopt;
  // The recording time is not stored anywhere here; the file's modification time stands for it.
  return QFileInfo(*notePath_).lastModified().toLocalTime();
}

void VoiceNoteSection::setNotePath(const std::optional<QString>& path) {
  if (path == notePath_) return;
  notePath_ = path;
  // Length and position belong to the previous clip and are cleared first, so the refresh does not
  // show them beside the new note.
  clipLengthMs_ = 0;
  positionMs_ = 0;
  refresh();
  loadClipLength();
}

AudioPlayer* VoiceNoteSection::player() {
  // The player is created at first need and asked for only once. If none can be made, later calls
  // return null without trying again, so callers have to check the result.
  if (!player_ && !playerAsked_) {
    playerAsked_ = true;
    player_ = platformPlugin<AudioPlayers>(container_)->createPlayer();
    if (player_) watchPlayer();
  }
  return player_.get();
}

void VoiceNoteSection::watchPlayer() {
  // The play button follows what the player reports, not what was requested: togglePlay() never
  // sets playing_ itself.
  player_->onStateChanged([this](PlayerState state) {
    playing_ = state == PlayerState::Playing;
    refresh();
  });
  player_->onDurationChanged([this](qint64 ms) {
    clipLengthMs_ = ms;
    refresh();
  });
  player_->onPositionChanged([this](qint64 ms) {
    positionMs_ = ms;
    refresh();
  });
  player_->onEndOfFile([this] {
    // Back at zero, the bar is empty and the rewind button hides as soon as playback is no longer
    // reported.
    positionMs_ = 0;
    refresh();
  });
}

void VoiceNoteSection::loadClipLength() {
  if (!noteExists() || !player()) return;
  // Sets the source without playing, just to learn the length. If the player knows it already it
  // is used at once; otherwise it arrives through onDurationChanged().
  player_->setSource(AudioSource{AudioSourceKind::File, *notePath_, {}});
  if (const qint64 known = player_->durationMs(); known > 0) {
    clipLengthMs_ = known;
    refresh();
  }
}

void VoiceNoteSection::toggleRecord() {
  if (recording_) {
    stopRecording();
  } else {
    startRecording();
  }
}

void VoiceNoteSection::startRecording() {
  // Permission, path and recorder are tried in turn, and the fields change only after all three
  // succeed, so a failure leaves the section as it was.
  if (!recorder_->hasPermission()) {
    showMessage(QStringLiteral("Nolvex needs microphone access to record a voice note."));
    return;
  }
  // One moment serves both the new file's path and the start of the elapsed time.
  const QDateTime now = container_.read(clockProvider)->now();
  Result<QString> path = newVoiceNotePath(*container_.read(appFoldersProvider), ownerId_, now);
  // A path that could not be made becomes a failed start, so both kinds of error share the
  // handling below.
  Status started =
      path ? recorder_->start(*path, voiceRecordingSettings()) : Status::failure(path.error());
  if (!started) {
    printDiagnostic(QStringLiteral("could not start recording"), started.error());
    // A missing microphone is recognised by comparing the error text with the recorder's constant,
    // and gets a message telling the user what to do.
    if (started.error() == QLatin1String(AudioRecorder::kNoMicrophone)) {
      showMessage(QStringLiteral("No microphone found — connect one to record a voice note."));
    } else {
      showMessage(QStringLiteral("Could not start recording — ") + started.error());
    }
    return;
  }
  recording_ = true;
  startedAt_ = now;
  recordedSoFarMs_ = 0;
  ticker_->start();
  refresh();
}

void VoiceNoteSection::stopRecording() {
  ticker_->stop();
  // The fields are cleared and redrawn before the recorder stops, so if the owner answers by
  // setting a new path, the section is no longer in its recording state.
  recording_ = false;
  recordedSoFarMs_ = 0;
  startedAt_.reset();
  refresh();
  // The callback holds a copy of onChange_ and not the section, so it can still deliver if the
  // section is destroyed before the recorder answers.
  recorder_->stop(
      [onChange = onChange_](const QString& path) { deliverRecording(onChange, path); });
}

void VoiceNoteSection::tick() {
  if (!startedAt_) return;
  // Measured from the start instead of adding up ticks, so late ticks cause no drift: a start at
  // 10:00:00.000 and a tick at 10:00:03.250 give 3250 ms.
  recordedSoFarMs_ = startedAt_->msecsTo(container_.read(clockProvider)->now());
  refresh();
}

void VoiceNoteSection::togglePlay() {
  // A path whose file is gone counts as no note.
  if (!noteExists()) return;
  if (!player()) {
    printDiagnostic(QStringLiteral("could not play the voice note"),
                    QStringLiteral("no audio output"));
    return;
  }
  if (playing_) {
    player_->pause();
    return;
  }
  player_->setSource(AudioSource{AudioSourceKind::File, *notePath_, {}});
  player_->play();
}

void VoiceNoteSection::stopPlayback() {
  // Uses player_ directly, because rewinding is no reason to create a player. The position is
  // zeroed here without waiting for the player to report it.
  if (player_) player_->stop();
  positionMs_ = 0;
  refresh();
}

void VoiceNoteSection::showMessage(const QString& text) {
  // A hidden section shows no message; a failed start has already been written to the diagnostics
  // by then.
  if (!isVisible()) return;
  showSnackBar(container_, this, text, VoiceNoteStyle::kMessageMs);
}

// Derives the whole view from the fields and the file, with no memory of what was shown before.
// That lets the callbacks, ticks and setters call it in any order, as long as they store their
// value first.
void VoiceNoteSection::refresh() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  const bool exists = noteExists();
  if (recording_) {
    record_->setLook(
        {QStringLiteral("stop"), QStringLiteral("Stop recording"), true, colors.danger});
  } else {
    record_->setLook(
        {QStringLiteral("mic"),
         exists ? QStringLiteral("Record over this note") : QStringLiteral("Record a voice note"),
         false, colors.accent});
  }
  recordingGroup_->setVisible(recording_);
  dot_->setColour(colors.danger);
  recordingText_->setText(QStringLiteral("Recording  ") + voiceLengthText(recordedSoFarMs_));
  paintVoiceLabel(recordingText_, colors.danger);
  paintVoiceLabel(hint_, colors.textMuted);

  // At most one group is visible: recording hides the note's controls, and without either a
  // recording or a note just the record button remains.
  noteGroup_->setVisible(!recording_ && exists);
  play_->setLook({playing_ ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
                  playing_ ? QStringLiteral("Pause") : QStringLiteral("Play"), playing_,
                  colors.accent});
  rewind_->setLook(
      {QStringLiteral("stop"), QStringLiteral("Stop and rewind"), false, colors.textSecondary});
  // Stays visible while paused partway, so a paused note can still be sent back to the start.
  rewind_->setVisible(playing_ || positionMs_ > 0);
  // Zero means the length is not known yet, and a plain name is shown instead of a time.
  length_->setText(clipLengthMs_ == 0 ? QStringLiteral("Voice note")
                                      : voiceLengthText(positionMs_) + QStringLiteral(" / ") +
                                            voiceLengthText(clipLengthMs_));
  paintVoiceLabel(length_, colors.text);
  const std::optional<QDateTime> at = recordedAt();
  recorded_->setVisible(at.has_value());
  if (at) {
    recorded_->setText(QStringLiteral("recorded ") + formatDate(*at) + QStringLiteral(" at ") +
                       formatClock(*at));
  }
  paintVoiceLabel(recorded_, colors.textMuted);
  delete_->setLook({QStringLiteral("delete_outline"), QStringLiteral("Delete this voice note"),
                    false, colors.textMuted});

  bar_->setVisible(exists && !recording_ && clipLengthMs_ > 0);
  // A position of 15000 in a clip of 60000 gives 0.25. The cast keeps integer division from
  // rounding that down to 0, and the check avoids dividing by an unknown length of zero.
  bar_->setFraction(clipLengthMs_ > 0 ? static_cast<double>(positionMs_) / clipLengthMs_ : 0.0);
}

}  // namespace nolvex

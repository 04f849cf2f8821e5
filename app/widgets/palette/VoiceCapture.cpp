/*
 * Records a clip, shows the words heard and makes a task of both. start() runs once from a zero
 * timer, ticker_ then updates the elapsed time, and stopAndSave() or cancel() ends the run by
 * stopping the recorder first and the transcriber second, each answering through a callback. The
 * steps set state fields, and refresh() derives the labels and buttons from them. Callbacks that
 * return to the sheet carry a copy of alive_, which the destructor sets to false, and ended_ tells
 * the destructor whether the clip is still its to delete.
 */
#include "widgets/palette/VoiceCapture.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/timeline/Instant.h"
#include "platform/AudioRecorder.h"
#include "platform/PlatformCells.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "state/voice/VoiceFiles.h"
#include "state/voice/VoiceTask.h"
#include "state/voice/VoiceTranscriberCell.h"
#include "theme/ThemeColors.h"
#include "utils/voice/VoiceDuration.h"
#include "utils/voice/VoiceTranscriber.h"
#include "widgets/common/ElidedLines.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/palette/PaletteColumn.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/palette/PaletteOverlay.h"
#include "widgets/palette/VoiceCaptureStyle.h"
#include "widgets/palette/VoicePulse.h"

namespace nolvex {

namespace {

QString voiceCaptureCss(QRgb colour) {
  return QColor::fromRgba(colour).name(QColor::HexArgb);
}

QFont voiceCaptureFont(const QFont& base, int pixelSize, QFont::Weight weight) {
  QFont font = base;
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

// The pixmap is 36 × 36 device pixels at a ratio of 2, so the painter still works in an 18 × 18
// square and the glyph stays sharp on dense screens.
QIcon stopGlyphIcon(QRgb colour) {
  const int side = VoiceCaptureStyle::kStopIconSize;
  QPixmap pixmap(side * 2, side * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  drawIconGlyph(painter, QStringLiteral("stop"), QPointF(0, 0), side, QColor::fromRgba(colour));
  return QIcon(pixmap);
}

// An empty path or a missing file is silently accepted, so two clean-up paths may name the same
// clip. A failed delete is only logged.
void removeVoiceClip(const QString& path) {
  if (!path.isEmpty() && QFile::exists(path) && !QFile::remove(path)) {
    printDiagnostic(QStringLiteral("could not delete a voice clip"), path);
  }
}

}  // namespace

const QString VoiceCapture::kFooterWithSpeech = QStringLiteral(
    "Say a date, time or duration and it's scheduled that way — the rest becomes the title, and "
    "the recording stays attached");
const QString VoiceCapture::kFooterWithoutSpeech = QStringLiteral(
    "Saved as a numbered voice task with the recording attached — speech-to-text isn't available "
    "on this platform");

VoiceCapture::VoiceCapture(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      colors_(container.read(themeColorsProvider).state()),
      recorder_(platformPlugin<AudioRecorder>(container)),
      transcriber_(container.read(voiceTranscriberProvider)),
      ticker_(new QTimer(this)) {
  setObjectName(QStringLiteral("VoiceCapture"));
  setFocusPolicy(Qt::StrongFocus);

  auto* heading = new QWidget(this);
  auto* row = new QHBoxLayout(heading);
  row->setContentsMargins(VoiceCaptureStyle::kPaddingH, VoiceCaptureStyle::kPaddingV,
                          VoiceCaptureStyle::kPaddingH, VoiceCaptureStyle::kPaddingV / 2);
  row->setSpacing(VoiceCaptureStyle::kRowSpacing);
  pulse_ = new VoicePulse(container_, colors_.danger, heading);
  row->addWidget(pulse_, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_ = new QLabel(heading);
  title_->setObjectName(QStringLiteral("VoiceCaptureTitle"));
  title_->setTextFormat(Qt::PlainText);
  title_->setFont(voiceCaptureFont(font(), VoiceCaptureStyle::kTitleSize, QFont::Bold));
  title_->setStyleSheet(QStringLiteral("color: %1;").arg(voiceCaptureCss(colors_.text)));
  status_ = new QLabel(heading);
  status_->setObjectName(QStringLiteral("VoiceCaptureStatus"));
  status_->setTextFormat(Qt::PlainText);
  status_->setFont(voiceCaptureFont(font(), VoiceCaptureStyle::kStatusSize, QFont::Normal));
  // With this minimum and the Ignored policy the text has no say in the label's width. refresh()
  // cuts the text to that width, so a label that grew with its text would defeat the cut.
  status_->setMinimumWidth(1);
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  texts->addWidget(title_);
  texts->addWidget(status_);
  row->addLayout(texts, 1);
  elapsed_ = new QLabel(heading);
  elapsed_->setObjectName(QStringLiteral("VoiceCaptureElapsed"));
  elapsed_->setTextFormat(Qt::PlainText);
  elapsed_->setFont(voiceCaptureFont(font(), VoiceCaptureStyle::kElapsedSize, QFont::Bold));
  elapsed_->setStyleSheet(QStringLiteral("color: %1;").arg(voiceCaptureCss(colors_.danger)));
  row->addWidget(elapsed_, 0, Qt::AlignVCenter);

  auto* actions = new QWidget(this);
  auto* buttons = new QHBoxLayout(actions);
  buttons->setContentsMargins(VoiceCaptureStyle::kPaddingH, VoiceCaptureStyle::kPaddingV / 2,
                              VoiceCaptureStyle::kPaddingH, VoiceCaptureStyle::kPaddingV);
  buttons->setSpacing(VoiceCaptureStyle::kButtonSpacing);
  discard_ = new QPushButton(QStringLiteral("Discard"), actions);
  discard_->setCursor(Qt::PointingHandCursor);
  discard_->setFont(voiceCaptureFont(font(), VoiceCaptureStyle::kButtonTextSize, QFont::DemiBold));
  discard_->setFixedHeight(VoiceCaptureStyle::kButtonHeight);
  discard_->setStyleSheet(
      QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                     "border-radius: %2px; } QPushButton:hover { background: %3; }")
          .arg(voiceCaptureCss(colors_.textSecondary))
          .arg(VoiceCaptureStyle::kButtonRadius)
          .arg(voiceCaptureCss(colors_.focus)));
  stop_ = new QPushButton(QStringLiteral("Stop and create task"), actions);
  stop_->setCursor(Qt::PointingHandCursor);
  stop_->setIcon(stopGlyphIcon(colors_.background));
  stop_->setIconSize(QSize(VoiceCaptureStyle::kStopIconSize, VoiceCaptureStyle::kStopIconSize));
  stop_->setFont(voiceCaptureFont(font(), VoiceCaptureStyle::kButtonTextSize, QFont::DemiBold));
  stop_->setFixedHeight(VoiceCaptureStyle::kButtonHeight);
  // The style sheet replaces the native look, so the disabled state needs its own colour: the
  // accent at 40 % opacity.
  QColor fadedAccent = QColor::fromRgba(colors_.accent);
  fadedAccent.setAlphaF(0.4f);
  stop_->setStyleSheet(
      QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: %3px; "
                     "padding: 0 12px; } QPushButton:disabled { background: %4; }")
          .arg(voiceCaptureCss(colors_.background), voiceCaptureCss(colors_.accent))
          .arg(VoiceCaptureStyle::kButtonRadius)
          .arg(fadedAccent.name(QColor::HexArgb)));
  buttons->addWidget(discard_, 1);
  buttons->addWidget(stop_, 2);
  connect(discard_, &QPushButton::clicked, this, [this] { cancel(); });
  connect(stop_, &QPushButton::clicked, this, [this] { stopAndSave(); });

  footer_ = new PaletteFooter(kFooterWithoutSpeech, colors_, this);
  footer_->setWordWrap(true);
  layOutPaletteColumn(this, heading, actions, footer_, colors_);

  ticker_->setInterval(VoiceCaptureStyle::kTickMs);
  connect(ticker_, &QTimer::timeout, this, [this] { tick(); });
  // Shows the waiting state until start() runs. It must follow the building of the labels,
  // buttons, pulse and footer, since refresh() writes to them.
  refresh();
  // Recording starts once the sheet has been laid out and drawn.
  QTimer::singleShot(0, this, [this] { start(); });
}

// alive_ goes false first, so a late answer can tell that the sheet is gone. Clean-up is still
// owed whenever ended_ is false, which includes a clip whose saving failed. The callbacks given
// out here capture nothing of the sheet, so they may run after it has been destroyed.
VoiceCapture::~VoiceCapture() {
  *alive_ = false;
  ticker_->stop();
  if (ended_) return;
  // Dismissed by Escape or the backdrop: the same as Discard.
  transcriber_->stopListening([](const std::optional<QString>&) {});
  if (recorderRunning_) {
    recorderRunning_ = false;
    recorder_->stop([](const QString& path) { removeVoiceClip(path); });
  }
  if (path_) removeVoiceClip(*path_);
}

// Inside a PaletteOverlay the overlay decides whether the sheet is open, and ended_ is not asked.
// Without such an ancestor the sheet counts as open until ended_ is set.
bool VoiceCapture::isOpen() const {
  if (!*alive_) return false;
  for (const QObject* up = parent(); up; up = up->parent()) {
    if (qobject_cast<const PaletteOverlay*>(up)) return openOverlayOf(this) != nullptr;
  }
  return !ended_;
}

void VoiceCapture::close() {
  if (PaletteOverlay* overlay = openOverlayOf(this)) overlay->dismiss();
}

// started_ lets the body run once, and a sheet dismissed before the timer fired never turns the
// microphone on. Each early return with an error leaves recording_ false, so Stop stays disabled
// and Discard remains.
void VoiceCapture::start() {
  if (started_ || !isOpen()) return;
  started_ = true;
  if (!recorder_->hasPermission()) {
    error_ = QStringLiteral("Nolvex needs microphone access to record.");
    refresh();
    return;
  }
  const QDateTime now = container_.read(clockProvider)->now();
  const Result<QString> path = newVoiceCapturePath(*container_.read(appFoldersProvider), now);
  // The recorder is started only if a path could be made; both kinds of failure then share the
  // branch below.
  const Status started =
      path ? recorder_->start(*path, voiceRecordingSettings()) : Status::failure(path.error());
  if (!started) {
    printDiagnostic(QStringLiteral("could not start recording"), started.error());
    error_ = QStringLiteral("Could not start recording — ") + started.error();
    refresh();
    return;
  }
  recorderRunning_ = true;
  recording_ = true;
  path_ = *path;
  // This time was read before the recorder started, so the elapsed time also covers the recorder's
  // own start.
  startedAt_ = now;
  refresh();
  ticker_->start();
  // The sheet already shows that it is recording before speech support is checked. The result
  // decides only the footer text and whether words are listened for; without speech the recording
  // simply goes on.
  transcriber_->ensureChecked();
  speechAvailable_ = transcriber_->available();
  refresh();
  // A sheet that was closed or stopped during the speech check must not begin to listen.
  if (!isOpen() || !recording_ || !speechAvailable_) return;
  transcriber_->startListening([this, alive = alive_](const QString& words) {
    if (!*alive || !isOpen()) return;
    // Each call replaces the whole transcript rather than adding to it. This text is for display
    // only: the task gets the text that stopListening() answers with.
    transcript_ = words;
    refresh();
  });
}

void VoiceCapture::tick() {
  if (!isOpen() || !startedAt_) return;
  // The time is taken from the clock rather than by counting ticks, so late ticks add no drift.
  elapsedMs_ = startedAt_->msecsTo(container_.read(clockProvider)->now());
  refresh();
}

// With no recorder running, the continuation runs at once with an empty path. The flag is cleared
// before the stop is requested, so neither a second request nor the destructor stops the recorder
// again.
void VoiceCapture::stopRecorder(std::function<void(const QString& path)> then) {
  if (!recorderRunning_) {
    then(QString());
    return;
  }
  recorderRunning_ = false;
  recorder_->stop(std::move(then));
}

void VoiceCapture::stopAndSave() {
  // These are the conditions under which refresh() enables the button, checked again because the
  // method is public. saving_ also turns away a second call while the first still waits for its
  // answers.
  if (!recording_ || saving_ || error_) return;
  saving_ = true;
  ticker_->stop();
  refresh();
  save();
}

void VoiceCapture::save() {
  stopRecorder([this, alive = alive_](const QString& answered) {
    if (!*alive || !isOpen()) return;
    // If the recorder names no file, the path it was given at the start is used.
    const QString path = answered.isEmpty() ? path_.value_or(QString()) : answered;
    // elapsedMs_ holds the value of the last tick, not the exact length. Stopped after 0.9 s,
    // before the first tick, it is still 0 and the clip is dropped; stopped after 2.5 s it is
    // about 2000 and the clip is kept.
    if (path.isEmpty() || elapsedMs_ < VoiceCaptureStyle::kShortestClipMs) {
      ended_ = true;
      transcriber_->stopListening([](const std::optional<QString>&) {});
      removeVoiceClip(path);
      close();
      return;
    }
    transcriber_->stopListening([this, alive, path](const std::optional<QString>& text) {
      // Dismissed meanwhile: going away deleted the clip, so no task is made of it.
      if (!*alive) return;
      const VoiceTaskOutcome outcome =
          createVoiceTask(*container_.read(taskRepositoryProvider), text.value_or(QString()), path,
                          container_.read(clockProvider)->now());
      // outcome.task is read only after this check has ruled out an error.
      if (!outcome.error.isEmpty()) {
        printDiagnostic(QStringLiteral("could not save a voice clip"), outcome.error);
        failSaving(outcome.error);
        return;
      }
      // From here the clip belongs to the task. ended_ has to be set before the isOpen() check, or
      // the destructor of a sheet that closed meanwhile would delete the attached recording.
      ended_ = true;
      if (!isOpen()) return;
      const TaskBlock& task = *outcome.task;
      emit created(task.id);
      close();
      // A task that starts at 10:00 puts 10:15 in the middle of the timeline.
      container_.read(selectionProvider).selectOnly(task.id);
      container_.read(timelineViewportProvider)
          .centerOn(instantFrom(task.start.addSecs(VoiceCaptureStyle::kCentreAfterStartSecs)));
    });
  });
}

// recording_ is cleared along with saving_, which stops the pulse, and error_ keeps Stop disabled,
// so saving cannot be tried again. The clip stays on disk until Discard or dismissal deletes it.
void VoiceCapture::failSaving(const QString& error) {
  if (!isOpen()) return;
  saving_ = false;
  recording_ = false;
  error_ = QStringLiteral("Could not save that clip — ") + error;
  refresh();
}

// Setting ended_ first makes a second call return at once and takes the clean-up away from the
// destructor, so the callbacks below must delete the clip. They work on a copy of the path, which
// does not depend on the sheet.
void VoiceCapture::cancel() {
  if (ended_) return;
  ended_ = true;
  ticker_->stop();
  const std::optional<QString> kept = path_;
  stopRecorder([this, alive = alive_, kept](const QString& answered) {
    // A file other than the expected one is deleted here. The expected clip waits until the
    // transcriber has stopped.
    if (answered != kept.value_or(QString())) removeVoiceClip(answered);
    transcriber_->stopListening([this, alive, kept](const std::optional<QString>&) {
      if (kept) removeVoiceClip(*kept);
      if (*alive) close();
    });
  });
}

// The status text was cut for the old width, so it has to be cut again from the full text.
void VoiceCapture::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  refresh();
}

void VoiceCapture::refresh() {
  QString title;
  // The order matters because the states overlap: recording_ stays true while a clip is being
  // saved, so saving_ must be tested before it, and an error outranks both.
  if (error_) {
    title = QStringLiteral("Can't record");
  } else if (saving_) {
    title = QStringLiteral("Saving…");
  } else if (recording_) {
    title = QStringLiteral("Listening");
  } else {
    title = QStringLiteral("Starting…");
  }
  title_->setText(title);
  const bool heard = !error_ && !transcript_.isEmpty();
  statusText_ = error_  ? *error_
                : heard ? transcript_
                        : QStringLiteral("Say what you need to do, then stop.");
  // Keeps the width passed on at 1 or more, even before the label has been given any room.
  const int width = std::max(1, status_->width());
  status_->setText(
      elidedLines(statusText_, status_->font(), width, VoiceCaptureStyle::kStatusLines));
  status_->setStyleSheet(QStringLiteral("color: %1;")
                             .arg(voiceCaptureCss(heard ? colors_.text : colors_.textSecondary)));
  elapsed_->setVisible(!error_);
  elapsed_->setText(fmt(std::chrono::milliseconds(elapsedMs_)));
  // The pulse follows recording_ alone, so it keeps moving while the clip is being saved.
  pulse_->setActive(recording_);
  stop_->setEnabled(!error_ && recording_ && !saving_);
  footer_->setHints(speechAvailable_ ? kFooterWithSpeech : kFooterWithoutSpeech);
}

}  // namespace nolvex

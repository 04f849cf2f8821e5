#include "utils/voice/VoiceTranscriber.h"

#include <QRegularExpression>
#include <exception>

#include "core/Diagnostics.h"
#include "utils/voice/SpeechEngine.h"

namespace nolvex {

namespace {

constexpr qsizetype kVoiceTitleLimit = 60;
// A cut at the last blank is taken only when it keeps more than this many code units.
constexpr qsizetype kVoiceTitleBlankFloor = 30;

QString voiceErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

// The decimal digits without leading zeros; "" for zero.
QString voiceDigitsWithoutLeadingZeros(const QString& digits) {
  qsizetype first = 0;
  while (first < digits.size() && digits.at(first) == u'0') ++first;
  return digits.mid(first);
}

bool voiceNumberIsLess(const QString& a, const QString& b) {
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// One more than a decimal number of any length ("" counts as zero), so no existing title can
// overflow it.
QString voiceNumberPlusOne(QString digits) {
  qsizetype i = digits.size() - 1;
  while (i >= 0 && digits.at(i) == u'9') {
    digits[i] = u'0';
    --i;
  }
  if (i < 0) return QStringLiteral("1") + digits;
  digits[i] = QChar(digits.at(i).unicode() + 1);
  return digits;
}

QString numberedVoiceTitle(const QStringList& existingTitles) {
  static const QRegularExpression numbered(QStringLiteral("^voice task ([0-9]+)$"),
                                           QRegularExpression::CaseInsensitiveOption);
  QString largest;
  for (const QString& title : existingTitles) {
    const auto match = numbered.match(title.trimmed());
    if (!match.hasMatch()) continue;
    const QString number = voiceDigitsWithoutLeadingZeros(match.captured(1));
    if (voiceNumberIsLess(largest, number)) largest = number;
  }
  return QStringLiteral("Voice task ") + voiceNumberPlusOne(largest);
}

}  // namespace

VoiceTranscriber::VoiceTranscriber(std::shared_ptr<SpeechEngine> engine,
                                   SpeechListenSettings settings)
    : engine_(std::move(engine)), settings_(std::move(settings)) {}

void VoiceTranscriber::ensureChecked() {
  if (probed_) return;
  probed_ = true;
  try {
    available_ = engine_ && engine_->initialize(settings_.locale);
  } catch (...) {
    available_ = false;
    printDiagnostic(QStringLiteral("speech recognition unavailable"),
                    voiceErrorText(std::current_exception()));
  }
}

// Results of a run reach its transcriber only while the run is the current one.
struct VoiceTranscriber::Run {
  VoiceTranscriber* owner = nullptr;
};

VoiceTranscriber::~VoiceTranscriber() {
  onWords_ = nullptr;
  pendingStops_.clear();
  endRun();
  stopEngine();
}

void VoiceTranscriber::startListening(std::function<void(const QString& words)> onWords) {
  if (!available_) return;
  // A run still going ends first, so its last words cannot land in the new transcript.
  endRun();
  stopEngine();
  answerStops();
  transcript_.clear();
  onWords_ = std::move(onWords);
  auto run = std::make_shared<Run>();
  run->owner = this;
  run_ = run;
  try {
    const bool listening = engine_->listen(settings_, [run](const QString& words, bool final) {
      if (run->owner) run->owner->onResult(*run, words, final);
    });
    if (!listening && run_ == run) endRun();
  } catch (...) {
    if (run_ == run) endRun();
    printDiagnostic(QStringLiteral("could not start listening"),
                    voiceErrorText(std::current_exception()));
  }
}

void VoiceTranscriber::onResult(const Run& from, const QString& words, bool final) {
  transcript_ = words;
  if (onWords_) onWords_(words);
  // The words callback may have started another run; the end of this one changes nothing then.
  if (!final || run_.get() != &from) return;
  endRun();
  answerStops();
}

void VoiceTranscriber::stopEngine() {
  if (!available_) return;
  try {
    if (engine_->isListening()) engine_->stop();
  } catch (...) {
    // An engine that failed to stop may never send its final words: nothing waits for them.
    endRun();
    printDiagnostic(QStringLiteral("could not stop listening"),
                    voiceErrorText(std::current_exception()));
  }
}

void VoiceTranscriber::endRun() {
  if (!run_) return;
  run_->owner = nullptr;
  run_.reset();
}

void VoiceTranscriber::stopListening(std::function<void(std::optional<QString> text)> onAnswer) {
  pendingStops_.push_back(std::move(onAnswer));
  // The final words may arrive while stopping, which answers at once.
  if (run_) stopEngine();
  if (!run_) answerStops();
}

void VoiceTranscriber::answerStops() {
  const auto stops = std::move(pendingStops_);
  pendingStops_.clear();
  for (const auto& answer : stops) {
    // The first answer takes the transcript; it is reset for any after it.
    const QString text = transcript_.trimmed();
    transcript_.clear();
    if (!answer) continue;
    if (text.isEmpty()) {
      answer(std::nullopt);
    } else {
      answer(text);
    }
  }
}

QString VoiceTranscriber::titleFor(const QStringList& existingTitles, const QString& transcript) {
  const QString spoken = transcript.trimmed();
  if (!spoken.isEmpty()) {
    // Speech that leaves no words (only dots and blanks) would make an untitled task; it is
    // numbered like silence instead.
    const QString title = asTitle(spoken);
    if (!title.isEmpty()) return title;
  }
  return numberedVoiceTitle(existingTitles);
}

QString VoiceTranscriber::asTitle(const QString& text) {
  static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]"));
  static const QRegularExpression trailingDots(QStringLiteral("[.\\s]+$"),
                                               QRegularExpression::UseUnicodePropertiesOption);
  const qsizetype lineEnd = text.indexOf(lineBreak);
  QString title = (lineEnd < 0 ? text : text.left(lineEnd)).trimmed();
  if (title.size() > kVoiceTitleLimit) {
    qsizetype keep = kVoiceTitleLimit;
    // Never split a surrogate pair: half an emoji is not a character.
    if (title.at(keep - 1).isHighSurrogate() && title.at(keep).isLowSurrogate()) --keep;
    title.truncate(keep);
    const qsizetype lastBlank = title.lastIndexOf(u' ');
    if (lastBlank > kVoiceTitleBlankFloor) title.truncate(lastBlank);
    title += QChar(0x2026);
  }
  title.remove(trailingDots);
  if (title.isEmpty()) return title;
  const qsizetype firstLength =
      title.size() > 1 && title.at(0).isHighSurrogate() && title.at(1).isLowSurrogate() ? 2 : 1;
  return title.left(firstLength).toUpper() + title.mid(firstLength);
}

}  // namespace nolvex

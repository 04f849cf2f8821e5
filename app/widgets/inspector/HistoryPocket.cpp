/*
 * Shows a task's history as a header that folds a log open and shut. The pocket keeps its own copy
 * of the events, and a log widget exists just while the pocket is open: toggle creates or drops
 * it. A log is built once from the events and theme colours of that moment, so new events or a new
 * theme replace it whole. The header stays in place and has its texts and colours refreshed.
 */
#include "widgets/inspector/HistoryPocket.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "models/inspector/TaskPast.h"
#include "theme/ThemeColors.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/HistoryStyle.h"

namespace nolvex {

namespace {

QString historyCss(QRgb color) {
  // The alpha stays in the name, so 0x80ff0000 becomes "#80ff0000", a form that style sheets read
  // as alpha first.
  return QColor::fromRgba(color).name(QColor::HexArgb);
}

QLabel* historyLabel(const QString& text, const QFont& font, QRgb color, QWidget* parent) {
  auto* label = new QLabel(parent);
  // Plain text keeps markup inside an event's text from being interpreted; it shows as typed.
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  label->setStyleSheet(
      QStringLiteral("color: %1; background: transparent;").arg(historyCss(color)));
  label->setText(text);
  return label;
}

// The header's chevron, right while closed and down while open.
class HistoryChevron final : public QWidget {
 public:
  // Holds a reference to the pocket's own flag, so a toggle needs no call here, just a repaint.
  HistoryChevron(Container& container, const bool& open, QWidget* parent)
      : QWidget(parent), container_(container), open_(open) {
    setFixedSize(HistoryStyle::kChevronPx, HistoryStyle::kChevronPx);
    // Without this the chevron would take the press itself and that part of the header would not
    // react directly.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ThemedIcon::paintGlyph(
        painter, QRectF(rect()),
        open_ ? QStringLiteral("expand_more") : QStringLiteral("chevron_right"),
        HistoryStyle::kChevronPx,
        QColor::fromRgba(container_.read(themeColorsProvider).state().textMuted));
  }

 private:
  Container& container_;
  const bool& open_;
};

// The whole header row is one tap target.
class HistoryPocketHeader final : public QAbstractButton {
 public:
  explicit HistoryPocketHeader(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("HistoryPocketHeader"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("History"));
    setFixedHeight(HistoryStyle::kPocketHeaderHeight);
  }

 protected:
  // QAbstractButton leaves painting to its subclasses; here the child widgets make up the whole
  // look, so nothing is drawn.
  void paintEvent(QPaintEvent*) override {}
};

}  // namespace

// Keeps the base font's other traits and asks for a fixed pitch; the style hint guides the choice
// of a substitute when neither family is installed.
QFont historyMonoFont(const QFont& base, int px) {
  QFont mono = base;
  mono.setFamilies({QStringLiteral("JetBrainsMono"), QStringLiteral("monospace")});
  mono.setStyleHint(QFont::Monospace);
  mono.setFixedPitch(true);
  mono.setPixelSize(px);
  return mono;
}

HistoryPocket::HistoryPocket(Container& container, const QList<HistoryEvent>& events,
                             QWidget* parent)
    : QWidget(parent), container_(container), events_(events), column_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("HistoryPocket"));
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(HistoryStyle::kPocketSpacing);
  const TarpinColors& colors = container.read(themeColorsProvider).state();

  header_ = new HistoryPocketHeader(this);
  auto* row = new QHBoxLayout(header_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(HistoryStyle::kPocketHeaderSpacing);
  row->addWidget(new HistoryChevron(container, open_, header_));
  QFont captionFont = font();
  captionFont.setPixelSize(HistoryStyle::kCaptionPx);
  captionFont.setWeight(QFont::Bold);
  captionFont.setLetterSpacing(QFont::AbsoluteSpacing, HistoryStyle::kCaptionLetterSpacing);
  QLabel* caption = historyLabel(QStringLiteral("HISTORY"), captionFont, colors.textMuted, header_);
  caption->setObjectName(QStringLiteral("HistoryCaption"));
  caption->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(caption);
  count_ = historyLabel(QString(), historyMonoFont(font(), HistoryStyle::kCountPx),
                        colors.textMuted, header_);
  count_->setObjectName(QStringLiteral("HistoryCount"));
  count_->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(count_);
  row->addStretch(1);
  connect(header_, &QAbstractButton::clicked, this, &HistoryPocket::toggle);
  column_->addWidget(header_);
  // Gives the count label its first text, so it has to follow the label's creation.
  refreshHeader();
  // The caption is captured as a pointer because the pocket keeps no member for it. Both labels
  // carry their colour in a style sheet, which a repaint alone would not change.
  container_.listen(themeColorsProvider, this, [this, caption](const auto&) {
    const QString muted =
        QStringLiteral("color: %1; background: transparent;")
            .arg(historyCss(container_.read(themeColorsProvider).state().textMuted));
    caption->setStyleSheet(muted);
    count_->setStyleSheet(muted);
    header_->update();
    // The log's labels took their colours when built, so an open log is built again.
    if (log_) replaceLog();
  });
}

// Needs an existing log: callers check log_ first. The old one is hidden at once because
// deleteLater leaves it alive until control returns to the event loop, and it would otherwise show
// beside its successor.
void HistoryPocket::replaceLog() {
  column_->removeWidget(log_);
  log_->hide();
  log_->deleteLater();
  log_ = new HistoryLog(container_, events_, this);
  column_->addWidget(log_);
}

void HistoryPocket::setEvents(const QList<HistoryEvent>& events) {
  // An equal list leaves the open log alone, and with it any text the user has selected there.
  if (events == events_) return;
  // Must come before the two steps below, since both read events_ and not the argument.
  events_ = events;
  refreshHeader();
  if (log_) replaceLog();
}

// The flag flips first, as the branches and the chevron go by its new value. Opening builds the
// log from the current events, so changes that arrived while closed are included.
void HistoryPocket::toggle() {
  open_ = !open_;
  if (open_) {
    log_ = new HistoryLog(container_, events_, this);
    column_->addWidget(log_);
  } else if (log_) {
    column_->removeWidget(log_);
    log_->hide();
    log_->deleteLater();
    // Cleared so that setEvents and the theme listener do not touch a log that is about to be
    // deleted.
    log_ = nullptr;
  }
  header_->update();
  updateGeometry();
}

void HistoryPocket::refreshHeader() {
  // No events reads "empty" rather than 0; three events read "3".
  count_->setText(events_.isEmpty() ? QStringLiteral("empty") : QString::number(events_.size()));
}

// Builds either a single placeholder label or a grid with one row per line from historyLogLines.
// The events are used just during construction; afterwards the labels hold the text.
HistoryLog::HistoryLog(Container& container, const QList<HistoryEvent>& events, QWidget* parent)
    : QWidget(parent), container_(container), empty_(events.isEmpty()) {
  setObjectName(QStringLiteral("HistoryLog"));
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  const QFont mono = historyMonoFont(font(), HistoryStyle::kLogPx);
  if (empty_) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(HistoryStyle::kLogIndent, 0, 0, 0);
    QLabel* nothing =
        historyLabel(QStringLiteral("nothing recorded yet"), mono, colors.textMuted, this);
    nothing->setObjectName(QStringLiteral("HistoryNothing"));
    // The placeholder joins whats_ without a partner in times_, which lines() allows for.
    whats_.append(nothing);
    layout->addWidget(nothing);
    return;
  }
  auto* grid = new QGridLayout(this);
  const int pad = HistoryStyle::kLogPadding;
  grid->setContentsMargins(pad, pad, pad, pad);
  grid->setHorizontalSpacing(0);
  grid->setVerticalSpacing(HistoryStyle::kLogLineSpacing);
  int at = 0;
  for (const HistoryLogLine& line : historyLogLines(events)) {
    QLabel* time = historyLabel(line.time, mono, colors.textMuted, this);
    QLabel* what = historyLabel(line.what, mono, colors.text, this);
    // Long texts wrap within their column, and top alignment keeps the time level with the first
    // line.
    what->setWordWrap(true);
    what->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(time, at, 0, Qt::AlignTop);
    grid->addWidget(what, at, 1, Qt::AlignTop);
    times_.append(time);
    whats_.append(what);
    ++at;
  }
  // The text column takes all spare width, leaving the times as narrow as their content.
  grid->setColumnStretch(1, 1);
}

// Joins each time and text with nothing between them. An empty log has one entry in whats_ and
// none in times_, so it yields the single line "nothing recorded yet".
QStringList HistoryLog::lines() const {
  QStringList shown;
  for (qsizetype index = 0; index < whats_.size(); ++index) {
    shown.append((index < times_.size() ? times_[index]->text() : QString()) +
                 whats_[index]->text());
  }
  return shown;
}

void HistoryLog::paintEvent(QPaintEvent*) {
  // The placeholder stands without a frame; the outline belongs to a log with entries.
  if (empty_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor::fromRgba(container_.read(themeColorsProvider).state().border), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), HistoryStyle::kLogRadius,
                          HistoryStyle::kLogRadius);
}

}  // namespace nolvex

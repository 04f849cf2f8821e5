/*
 * Builds the music controls once, then brings them in line with the port's state whenever it
 * signals a change. Taps and slider moves only call the port; the labels, icons and rows change
 * when follow() reads the state back. follow() ends in rebuildRows(), which replaces the track
 * rows only if the library or the current track differs from what is shown. A TrackRow paints
 * itself and reports taps as signals, which the section ties to playing or removing that track.
 */
#include "widgets/settings/MusicLibrarySection.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/cells/Container.h"
#include "models/sound/GeneratedTrack.h"
#include "theme/BundledFonts.h"
#include "theme/ColorMath.h"
#include "widgets/common/FlowLayout.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/common/icons/PopoverGlyph.h"
#include "widgets/settings/MusicLibraryPort.h"
#include "widgets/settings/SettingsControls.h"

namespace nolvex {

namespace {

constexpr int kMusicButtonGap = 8;
constexpr int kMusicBlockGap = 10;
constexpr int kMusicListGap = 14;
constexpr int kMusicListMaxHeight = 220;
// The row's size hint and the height sum in rebuildRows() both rest on this, so a row of another
// height would throw off the frame's height.
constexpr int kTrackRowHeight = 36;
constexpr int kTrackRowInset = 12;
constexpr int kTrackIconSize = 16;
constexpr int kTrackRemoveSize = 20;
constexpr int kMusicIconSize = 16;
constexpr double kComposingOpacity = 0.55;
constexpr int kMusicTextSize = 12;
constexpr int kMusicSmallTextSize = 11;

// The handle is taller than the 3 px groove; the negative vertical margin lets it stand out above
// and below, where it would otherwise be held to the groove's height.
QString musicSliderStyle(const TarpinColors& colors) {
  return QStringLiteral(
             "QSlider::groove:horizontal { height: 3px; background: %1; border-radius: 1px; }"
             "QSlider::sub-page:horizontal { background: %2; border-radius: 1px; }"
             "QSlider::handle:horizontal { background: %2; width: 12px; height: 12px;"
             " margin: -5px 0; border-radius: 6px; }")
      .arg(styleSheetColor(colors.border), styleSheetColor(colors.accent));
}

QLabel* musicText(QRgb color, int size) {
  auto* label = new QLabel;
  // One of these labels shows a track's name, and a label left to guess the format would render a
  // name that looks like markup as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                           .arg(styleSheetColor(color))
                           .arg(size));
  return label;
}

}  // namespace

QString _trackLabel(const GeneratedTrack& track) {
  // Rounds before splitting into minutes and seconds, so 59.6 becomes 60 and reads 1:00, not 0:60;
  // 125.4 reads 2:05.
  const long long whole = std::llround(track.seconds);
  return (track.major ? QStringLiteral("Bright") : QStringLiteral("Calm")) +
         QStringLiteral(" · ") +
         QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

// ---- TrackRow ----

TrackRow::TrackRow(Container& container, const GeneratedTrack& track, bool current,
                   QWidget* parent)
    : QAbstractButton(parent),
      name_(track.name),
      label_(_trackLabel(track)),
      current_(current),
      colors_(settingsColors(container)) {
  setText(track.name);
  setAccessibleName(track.name);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // As a child widget the button takes the clicks on its own area, so removing a track doesn't
  // also click the row and play it.
  auto* remove = new QToolButton(this);
  // Set in the icon font below, where this word stands for the close icon; the tooltip and the
  // accessible name carry the readable wording.
  remove->setText(QStringLiteral("close"));
  remove->setToolTip(QStringLiteral("Remove"));
  remove->setAccessibleName(QStringLiteral("Remove ") + track.name);
  remove->setCursor(Qt::PointingHandCursor);
  remove->setAutoRaise(true);
  remove->setFixedSize(kTrackRemoveSize, kTrackRemoveSize);
  remove->setStyleSheet(QStringLiteral("QToolButton { font-family: '%1'; font-size: 14px; "
                                       "color: %2; border: none; }")
                            .arg(kIconFontFamily, styleSheetColor(colors_.textMuted)));
  connect(remove, &QToolButton::clicked, this, &TrackRow::removeRequested);
  remove_ = remove;
}

// Only the height is binding, through the Fixed vertical policy; the width is a starting wish, as
// the row expands sideways.
QSize TrackRow::sizeHint() const { return {200, kTrackRowHeight}; }

// The row has no layout, so the button is placed by hand at each resize. paintEvent() works out
// where the text must end from the same inset and size, so the two have to change together.
void TrackRow::resizeEvent(QResizeEvent*) {
  remove_->move(width() - kTrackRowInset - kTrackRemoveSize, (height() - kTrackRemoveSize) / 2);
}

void TrackRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (underMouse()) painter.fillRect(rect(), withAlphaF(colors_.text, 0.04));
  const QColor accent = QColor::fromRgba(colors_.accent);
  drawIconGlyph(painter, current_ ? QStringLiteral("equalizer") : QStringLiteral("music_note"),
                QPointF(kTrackRowInset, (height() - kTrackIconSize) / 2.0), kTrackIconSize,
                current_ ? accent : QColor::fromRgba(colors_.textSecondary));
  QFont small;
  setLiftedPixelSize(small, kMusicSmallTextSize);
  const double labelWidth = QFontMetricsF(small).horizontalAdvance(label_);
  // The length label is laid out from the right and the name gets what is left. In a row 300 px
  // wide, right is 260 and left is 36; a label 60 px wide then starts at 200, and the name has 156
  // px.
  const double right = width() - kTrackRowInset - kTrackRemoveSize - 8;
  const double left = kTrackRowInset + kTrackIconSize + 8;
  painter.setFont(small);
  painter.setPen(QColor::fromRgba(colors_.textMuted));
  painter.drawText(QRectF(right - labelWidth, 0, labelWidth, height()),
                   Qt::AlignVCenter | Qt::AlignRight, label_);
  QFont name;
  setLiftedPixelSize(name, kMusicTextSize);
  // The weight is set before the name is measured below, because bold text is wider and would be
  // cut at the wrong place if measured as normal.
  name.setWeight(current_ ? QFont::Bold : QFont::Normal);
  painter.setFont(name);
  painter.setPen(current_ ? accent : QColor::fromRgba(colors_.text));
  // In a very narrow row the difference goes below zero, so it is held at 0.
  const double nameWidth = std::max(0.0, right - labelWidth - 8 - left);
  painter.drawText(QRectF(left, 0, nameWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(name).elidedText(name_, Qt::ElideRight, nameWidth));
}

// ---- MusicLibrarySection ----

MusicLibrarySection::MusicLibrarySection(Container& container,
                                         std::unique_ptr<MusicLibraryPort> port, QWidget* parent)
    : QWidget(parent), container_(container), port_(std::move(port)) {
  setObjectName(QStringLiteral("MusicLibrarySection"));
  const TarpinColors& colors = settingsColors(container);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* buttons = new QWidget;
  auto* flow = new FlowLayout(kMusicButtonGap, buttons);
  discover_ = new SettingsButton(container, QStringLiteral("auto_awesome"),
                                 QStringLiteral("Discover"), [this] { port_->discover(); });
  shuffle_ =
      new SettingsButton(container, QStringLiteral("shuffle"), QStringLiteral("Shuffle"), [this] {
        // The mode is read at the time of the tap, so the one button starts shuffling or stops it
        // according to what the player does now.
        if (port_->state().mode == MusicPlaybackMode::shuffle) {
          port_->stop();
        } else {
          port_->startShuffle();
        }
      });
  pause_ = new SettingsButton(container, QStringLiteral("pause"), QStringLiteral("Pause"),
                              [this] { port_->togglePause(); });
  stop_ = new SettingsButton(container, QStringLiteral("stop"), QStringLiteral("Stop"),
                             [this] { port_->stop(); });
  for (SettingsButton* button : {discover_, shuffle_, pause_, stop_}) flow->addWidget(button);
  // The button takes ownership of the effect. follow() casts the button's effect back to this type
  // without a check, so setting another kind of effect on it would break that cast.
  auto* composing = new QGraphicsOpacityEffect(discover_);
  composing->setOpacity(1);
  discover_->setGraphicsEffect(composing);
  column->addWidget(buttons);

  column->addSpacing(kMusicBlockGap);
  auto* volumeRow = new QHBoxLayout;
  volumeRow->setSpacing(8);
  volumeIcon_ = new PopoverGlyph(QStringLiteral("volume_up"), kMusicIconSize, colors.textSecondary);
  volume_ = new QSlider(Qt::Horizontal);
  // The slider counts whole percents while the port takes 0 to 1, so position 37 is sent as 0.37.
  volume_->setRange(0, 100);
  volume_->setAccessibleName(QStringLiteral("Music volume"));
  volume_->setStyleSheet(musicSliderStyle(colors));
  volumePercent_ = musicText(colors.textSecondary, kMusicSmallTextSize);
  // A fixed width keeps the slider from changing length as the text goes from 5% to 100%.
  volumePercent_->setFixedWidth(34);
  volumePercent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  volumeRow->addWidget(volumeIcon_);
  volumeRow->addWidget(volume_, 1);
  volumeRow->addWidget(volumePercent_);
  column->addLayout(volumeRow);
  // Runs during a drag too, as a slider tracks the mouse by default. follow() blocks this signal
  // when it moves the slider itself.
  connect(volume_, &QSlider::valueChanged, this, [this](int value) {
    port_->setVolume(value / 100.0);
  });

  nowPlaying_ = new QWidget;
  auto* nowRow = new QHBoxLayout(nowPlaying_);
  nowRow->setContentsMargins(0, kMusicBlockGap, 0, 0);
  nowRow->setSpacing(6);
  nowPlayingIcon_ = new PopoverGlyph(QStringLiteral("repeat"), kMusicIconSize, colors.accent);
  nowPlayingText_ = musicText(colors.text, kMusicTextSize);
  // Ignoring the text's own width keeps a long track name from widening the whole section;
  // follow() cuts the text to fit instead.
  nowPlayingText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  nowRow->addWidget(nowPlayingIcon_);
  nowRow->addWidget(nowPlayingText_, 1);
  column->addWidget(nowPlaying_);

  column->addSpacing(kMusicListGap);
  empty_ = musicText(colors.textMuted, kMusicSmallTextSize);
  empty_->setText(QStringLiteral("No tracks yet — Discover makes the first one."));
  column->addWidget(empty_);
  frame_ = new QScrollArea;
  // The style sheet picks the frame and its list by these object names, so the border stays off
  // the rows and other children.
  frame_->setObjectName(QStringLiteral("musicTracks"));
  frame_->setFrameShape(QFrame::NoFrame);
  frame_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Makes the list as wide as the frame, which the rows need since sideways scrolling is off.
  frame_->setWidgetResizable(true);
  frame_->setStyleSheet(
      QStringLiteral("QScrollArea#musicTracks { border: 1px solid %1; border-radius: 10px; "
                     "background: transparent; } "
                     "QWidget#musicTrackList { background: transparent; }")
          .arg(styleSheetColor(colors.border)));
  auto* list = new QWidget;
  list->setObjectName(QStringLiteral("musicTrackList"));
  list->setAutoFillBackground(false);
  rowsLayout_ = new QVBoxLayout(list);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
  frame_->setWidget(list);
  frame_->viewport()->setAutoFillBackground(false);
  column->addWidget(frame_);

  // Connected and run last, because follow() touches the widgets created above and their pointers
  // hold nothing usable before that.
  connect(port_.get(), &MusicLibraryPort::changed, this, [this] { follow(); });
  follow();
}

// Defined here, where MusicLibraryPort is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete the port.
MusicLibrarySection::~MusicLibrarySection() = default;

QString MusicLibrarySection::volumeText() const { return volumePercent_->text(); }

QString MusicLibrarySection::nowPlayingIcon() const {
  // isHidden() reflects the flag that follow() sets, not whether the widget is on screen, so these
  // getters also answer while a parent of the section isn't shown.
  return nowPlaying_->isHidden() ? QString() : nowPlayingIcon_->icon();
}

QString MusicLibrarySection::nowPlayingText() const {
  return nowPlaying_->isHidden() ? QString() : nowPlayingText_->text();
}

QString MusicLibrarySection::emptyText() const {
  return empty_->isHidden() ? QString() : empty_->text();
}

void MusicLibrarySection::follow() {
  const MusicPlayerState state = port_->state();
  const TarpinColors& colors = settingsColors(container_);
  discover_->setText(state.isGenerating ? QStringLiteral("Composing…")
                                        : QStringLiteral("Discover"));
  // Keeps a second tap from asking for another track while one is being composed.
  discover_->setEnabled(!state.isGenerating);
  static_cast<QGraphicsOpacityEffect*>(discover_->graphicsEffect())
      ->setOpacity(state.isGenerating ? kComposingOpacity : 1.0);
  const bool shuffling = state.mode == MusicPlaybackMode::shuffle;
  shuffle_->setText(shuffling ? QStringLiteral("Shuffling") : QStringLiteral("Shuffle"));
  const bool playing = state.current.has_value();
  pause_->setHidden(!playing);
  stop_->setHidden(!playing);
  pause_->setText(state.paused ? QStringLiteral("Resume") : QStringLiteral("Pause"));
  pause_->setGlyph(state.paused ? QStringLiteral("play_arrow") : QStringLiteral("pause"));
  // The new texts can change the width these buttons want, so the flow layout is told to place
  // them again.
  discover_->updateGeometry();
  shuffle_->updateGeometry();

  // Clamped first, so 1.4 shows as 100. Rounding matters because 0.29 * 100 comes out just under
  // 29 as a double; cutting it off would make the slider step back to 28 after the user chose 29.
  const int volume = static_cast<int>(std::lround(std::clamp(state.volume, 0.0, 1.0) * 100));
  // While the user holds the handle the slider is left alone, so an update can't pull it away from
  // the mouse.
  if (volume_->value() != volume && !volume_->isSliderDown()) {
    // Without the blocker, setValue() would send the rounded value back to the port: a volume of
    // 0.537 would be overwritten with 0.54.
    const QSignalBlocker quiet(volume_);
    volume_->setValue(volume);
  }
  volumePercent_->setText(QString::number(volume) + QLatin1Char('%'));
  // Goes by the rounded percent, so a volume of 0.004 shows 0% together with the muted icon.
  volumeIcon_->setGlyph(volume == 0 ? QStringLiteral("volume_off") : QStringLiteral("volume_up"),
                        colors.textSecondary);

  nowPlaying_->setHidden(!playing);
  if (playing) {
    nowPlayingIcon_->setGlyph(shuffling ? QStringLiteral("shuffle") : QStringLiteral("repeat"),
                              colors.accent);
    // The layout disregards the text's length, so the line is cut here with an ellipsis to the
    // label's present width, taken as at least 40 px.
    nowPlayingText_->setText(
        QFontMetricsF(nowPlayingText_->font())
            .elidedText(state.current->name + QStringLiteral(" · ") + _trackLabel(*state.current),
                        Qt::ElideRight, std::max(40, nowPlayingText_->width())));
  }
  rebuildRows();
}

void MusicLibrarySection::rebuildRows() {
  const QList<GeneratedTrack> library = port_->library();
  const MusicPlayerState state = port_->state();
  const QString current = state.current ? state.current->id : QString();
  // Set before the early return: on the first call an empty library with no current track equals
  // the initial shown values, and the note and the frame would otherwise never get their state.
  empty_->setHidden(!library.isEmpty());
  frame_->setHidden(library.isEmpty());
  // Volume, pause and composing changes stop here, which keeps the rows and the scroll position.
  // The current track is compared too, as a row gets its highlight only when it is constructed.
  if (library == shownLibrary_ && current == shownCurrent_) return;
  shownLibrary_ = library;
  shownCurrent_ = current;
  // This can run inside a row's own click, when playing or removing its track makes the port
  // signal a change. Deleting the row at once would destroy the sender while it is still emitting,
  // so that waits for the event loop.
  for (TrackRow* row : rows_) row->deleteLater();
  rows_.clear();
  while (QLayoutItem* item = rowsLayout_->takeAt(0)) delete item;
  const TarpinColors& colors = settingsColors(container_);
  for (int i = 0; i < library.size(); ++i) {
    if (i > 0) {
      auto* divider = new QFrame;
      divider->setFixedHeight(1);
      divider->setStyleSheet(QStringLiteral("background: %1; margin: 0 %2px;")
                                 .arg(styleSheetColor(colors.hairline))
                                 .arg(kTrackRowInset));
      rowsLayout_->addWidget(divider);
    }
    const GeneratedTrack& track = library[i];
    auto* row = new TrackRow(container_, track, track.id == current);
    // The lambdas hold a copy of the track, because the reference points into the local list,
    // which is gone when the tap comes.
    connect(row, &QAbstractButton::clicked, this, [this, track] { port_->playTrack(track); });
    connect(row, &TrackRow::removeRequested, this, [this, track] { port_->remove(track); });
    rowsLayout_->addWidget(row);
    rows_ << row;
  }
  // Each row counts 36 px and a 1 px divider, plus 2 px for the frame's border. Three tracks give
  // 113 px; six give 224, which is capped at 220, and the list scrolls from there on.
  const int rowsHeight = static_cast<int>(library.size()) * (kTrackRowHeight + 1) + 2;
  frame_->setFixedHeight(std::min(kMusicListMaxHeight, rowsHeight));
}

}  // namespace nolvex

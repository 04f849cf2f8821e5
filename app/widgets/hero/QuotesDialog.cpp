/*
 * Shows the pool of quotes with the shuffle interval and lets the user add, edit and remove
 * quotes. Clicks on chips and rows only write to the settings store; they do not touch the list on
 * screen. The dialog listens to the pool, the interval and the current quote, and any report from
 * them makes refresh() read all three again and rebuild the rows. Row pointers are therefore valid
 * only until the next refresh. showQuotesDialog puts the dialog into a layer over the caller's
 * window.
 */
#include "widgets/hero/QuotesDialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/shell/QuoteRotation.h"
#include "state/dashboard/QuoteCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/ThemeColors.h"
#include "widgets/common/ElidedLines.h"
#include "widgets/common/FilterChip.h"
#include "widgets/common/ThemedScrollBars.h"
#include "widgets/common/dialog/DialogButtons.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/hero/QuoteEditorDialog.h"
#include "widgets/hero/QuoteStyle.h"

namespace nolvex {

namespace {

// A glyph of the icon font as a button icon.
QIcon quoteGlyphIcon(const QString& glyph, QRgb color) {
  // The pixmap has 32 × 32 pixels at a ratio of 2, so it counts as 16 × 16 and stays sharp on
  // dense screens. The ratio is set before the painter is created so that the painter works in the
  // 16 × 16 coordinates.
  QPixmap pixmap(QSize(16, 16) * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  ThemedIcon::paintGlyph(painter, QRectF(0, 0, 16, 16), glyph, 16, QColor::fromRgba(color));
  return QIcon(pixmap);
}

// The glyph drawn as a plain label with an optional tooltip.
QLabel* quoteGlyphLabel(const QString& glyph, int px, QRgb color, QWidget* parent) {
  auto* label = new QLabel(parent);
  QPixmap pixmap(QSize(px, px) * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  ThemedIcon::paintGlyph(painter, QRectF(0, 0, px, px), glyph, px, QColor::fromRgba(color));
  painter.end();
  label->setPixmap(pixmap);
  // The label is fixed to the logical size: an 18 pixel glyph has a 36 pixel pixmap but takes 18
  // in the row.
  label->setFixedSize(px, px);
  return label;
}

QFrame* quoteDivider(QRgb color, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background: %1;").arg(cssColor(color)));
  return line;
}

}  // namespace

// ---- HourChip ----

HourChip::HourChip(int hours, bool selected, const TarpinColors& colors, QWidget* parent)
    : QWidget(parent), hours_(hours), chip_(new FilterChip(labelFor(hours), selected, colors, this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(chip_);
  // The chip sends its own hours along, so the dialog can handle every choice alike without
  // finding out which chip was clicked.
  connect(chip_, &QAbstractButton::clicked, this, [this] { emit chosen(hours_); });
}

QString HourChip::labelFor(int hours) {
  // 6 becomes "6h", 24 becomes "1d" and 72 becomes "3d". The division drops part days, so from 24
  // up a label is exact only for multiples of 24.
  if (hours < 24) return QString::number(hours) + QLatin1Char('h');
  return QString::number(hours / 24) + QLatin1Char('d');
}

// ---- QuoteRow ----

QuoteRow::QuoteRow(Container& container, const Quote& quote, bool current, QWidget* parent)
    : QWidget(parent), quote_(quote), current_(current) {
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, QuoteStyle::kRowGap, 0, QuoteStyle::kRowGap);
  row->setSpacing(QuoteStyle::kRowGap + 2);
  auto* mark = quoteGlyphLabel(current ? QStringLiteral("play_arrow") : QStringLiteral("format_quote"),
                               QuoteStyle::kRowMarkPx, current ? colors.accent2 : colors.textMuted,
                               this);
  mark->setObjectName(current ? QStringLiteral("QuoteRowPlaying") : QStringLiteral("QuoteRowMark"));
  row->addWidget(mark, 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  QFont textFont;
  // Text is cut to lines with this font, so its pixel size must match the one given to
  // dialogText() below, or the cut would not fit the drawn text.
  textFont.setPixelSize(DialogMetrics::kRowTitlePx);
  // The row has no width yet while it is being built, so the cut uses a fixed 420 − 110 = 310
  // pixels and at most 3 lines.
  auto* text = dialogText(elidedLines(quote.text, textFont,
                                      QuoteStyle::kDialogContentWidth - 110,
                                      QuoteStyle::kRowTextLines),
                          DialogMetrics::kRowTitlePx, colors.text, this);
  // The tooltip carries the whole text, since the label may show only its beginning.
  text->setToolTip(quote.text);
  texts->addWidget(text);
  if (!quote.author.isEmpty()) {
    auto* author = dialogText(QStringLiteral("— ") + quote.author, DialogMetrics::kRowSubtitlePx,
                              colors.textMuted, this);
    texts->addWidget(author);
  }
  row->addLayout(texts, 1);

  // The seed quote gets a lock, and the constructor ends here, before the edit and remove buttons
  // are created. Code that works on rows has to expect either the lock or the two buttons.
  if (quote.id == seedQuote().id) {
    lock_ = quoteGlyphLabel(QStringLiteral("lock_outline"), DialogMetrics::kRowIconPx,
                            colors.textMuted, this);
    lock_->setToolTip(QStringLiteral("Nolvex's own line — always in the pool"));
    row->addWidget(lock_, 0, Qt::AlignTop);
    return;
  }
  edit_ = new GlyphButton(QStringLiteral("edit"), QuoteStyle::kRowActionPx, colors.textSecondary,
                          QStringLiteral("Edit this quote"), this);
  remove_ = new GlyphButton(QStringLiteral("delete_outline"), QuoteStyle::kRowActionPx,
                            colors.textSecondary, QStringLiteral("Remove this quote"), this);
  row->addWidget(edit_, 0, Qt::AlignTop);
  row->addWidget(remove_, 0, Qt::AlignTop);
  connect(edit_, &QAbstractButton::clicked, this, [this, &container] {
    // The call makes a copy of the quote for the editor and opens it over the window, not the row,
    // so the editor stays usable after a refresh has replaced this row.
    _openEditor(container, window(), quote_);
  });
  connect(remove_, &QAbstractButton::clicked, this, [this, &container] {
    // The row does not take itself off the list; it goes when the pool reports its change and
    // refresh() rebuilds the rows. A failed removal leaves it in place and prints a diagnostic.
    const Status removed =
        container.read(taskRepositoryProvider)->settings().removeQuote(quote_.id);
    if (!removed) printDiagnostic(QStringLiteral("could not remove the quote"), removed.error());
  });
}

// ---- QuotesDialog ----

QuotesDialog::QuotesDialog(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), colors_(container.read(themeColorsProvider).state()) {
  setObjectName(QStringLiteral("QuotesDialog"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(DialogMetrics::kPadding, DialogMetrics::kPadding,
                             DialogMetrics::kPadding, DialogMetrics::kPadding);
  column->setSpacing(QuoteStyle::kRowGap);
  column->addWidget(
      dialogText(QStringLiteral("Quotes"), DialogMetrics::kTitlePx, colors_.text, this, QFont::Bold));
  column->addSpacing(DialogMetrics::kHeaderGap / 2);
  column->addWidget(
      dialogText(QStringLiteral("Shuffle every"), DialogMetrics::kRowSubtitlePx, colors_.textSecondary, this));
  auto* chipRow = new QHBoxLayout;
  chipRow->setSpacing(QuoteStyle::kChipGap);
  for (int hours : kHourChoices) {
    // Chips start unselected because the refresh() at the end of the constructor marks the one
    // that matches the stored hours.
    auto* chip = new HourChip(hours, false, colors_, this);
    chips_.append(chip);
    chipRow->addWidget(chip);
    connect(chip, &HourChip::chosen, this, [this](int chosen) {
      // The click only stores the hours; the selection is set by refresh() when the interval cell
      // reports.
      const Status stored =
          container_.read(taskRepositoryProvider)->settings().setQuoteShuffleHours(chosen);
      if (!stored) printDiagnostic(QStringLiteral("could not store the shuffle hours"), stored.error());
    });
  }
  chipRow->addStretch(1);
  column->addLayout(chipRow);

  note_ = dialogText(QStringLiteral("Only one quote in the pool, so nothing rotates yet — add "
                                    "another and this interval starts meaning something."),
                     DialogMetrics::kRowSubtitlePx, colors_.textMuted, this);
  note_->setWordWrap(true);
  column->addWidget(note_);
  column->addSpacing(QuoteStyle::kPoolGap);

  auto* countRow = new QHBoxLayout;
  count_ = dialogText(QString(), DialogMetrics::kRowTitlePx, colors_.text, this, QFont::DemiBold);
  countRow->addWidget(count_, 1);
  add_ = dialogButton(QStringLiteral("Add"), DialogButtonKind::Quiet, colors_, this);
  add_->setIcon(quoteGlyphIcon(QStringLiteral("add"), colors_.accent2));
  countRow->addWidget(add_);
  column->addLayout(countRow);
  connect(add_, &QPushButton::clicked, this,
          [this] { _openEditor(container_, window(), std::nullopt); });

  pool_ = new QScrollArea(this);
  pool_->setFrameShape(QFrame::NoFrame);
  pool_->setWidgetResizable(true);
  pool_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pool_->setMaximumHeight(QuoteStyle::kPoolMostHeight);
  pool_->viewport()->setAutoFillBackground(false);
  pool_->setStyleSheet(QStringLiteral(
      "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  themeScrollBars(container, *pool_);
  poolBody_ = new QWidget(pool_);
  poolRows_ = new QVBoxLayout(poolBody_);
  poolRows_->setContentsMargins(0, 0, 0, 0);
  poolRows_->setSpacing(0);
  pool_->setWidget(poolBody_);
  column->addWidget(pool_);
  column->addStretch(1);

  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  done_ = dialogButton(QStringLiteral("Done"), DialogButtonKind::Accent, colors_, this);
  actions->addWidget(done_);
  column->addLayout(actions);
  connect(done_, &QPushButton::clicked, this, [this] {
    if (DialogLayer* layer = DialogLayer::of(this)) layer->dismiss();
  });

  // The three cells report values of different types, so the lambda is generic; it ignores the
  // value, as refresh() reads them all itself.
  const auto again = [this](const auto&) { refresh(); };
  container_.listen(quotePoolProvider, this, again);
  container_.listen(quoteShuffleHoursProvider, this, again);
  container_.listen(currentQuoteProvider, this, again);
  refresh();
}

void QuotesDialog::refresh() {
  const QList<Quote>& pool = container_.read(quotePoolProvider);
  const qint64 hours = container_.read(quoteShuffleHoursProvider);
  const QString currentId = container_.read(currentQuoteProvider).id;
  // A stored interval that is not among the choices leaves all chips unselected.
  for (HourChip* chip : chips_) chip->chip()->setSelected(chip->hours() == hours);
  // The note is for a pool of exactly one; it is hidden for an empty pool as well as for two or
  // more.
  note_->setVisible(pool.size() == 1);
  count_->setText(QStringLiteral("In the pool (%1)").arg(pool.size()));

  // takeAt() hands the item over, so it is deleted here, but the item does not own its widget,
  // which needs its own deletion. The stretch at the end has no widget. deleteLater() matters
  // because a refresh can be set off by a click in one of these rows, whose handler may still be
  // running.
  while (QLayoutItem* item = poolRows_->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  // The old rows are about to be destroyed, so their pointers must not stay in the list.
  rows_.clear();
  for (qsizetype i = 0; i < pool.size(); ++i) {
    // Dividers go only between rows: three quotes get two.
    if (i > 0) poolRows_->addWidget(quoteDivider(colors_.hairline, poolBody_));
    auto* row = new QuoteRow(container_, pool[i], pool[i].id == currentId, poolBody_);
    rows_.append(row);
    poolRows_->addWidget(row);
  }
  poolRows_->addStretch(1);
  // The list is as high as its rows up to a limit: 150 stays 150, while 900 becomes 280 and
  // scrolls. It is measured after the rows are added, so the hint covers the new content.
  const int wanted = poolBody_->sizeHint().height();
  pool_->setFixedHeight(std::min(wanted, QuoteStyle::kPoolMostHeight));
}

void showQuotesDialog(Container& container, QWidget* over, std::function<void()> done) {
  // With no widget to open over, done still runs, at once, so a caller waiting for the end is not
  // left hanging.
  if (!over) {
    if (done) done();
    return;
  }
  auto* dialog = new QuotesDialog(container);
  auto* layer = new DialogLayer(
      container, over, dialog,
      QSize(QuoteStyle::kDialogContentWidth + 2 * DialogMetrics::kPadding, QuoteStyle::kDialogHeight),
      DialogMetrics::kSmartViewHeightShare);
  // The callback is copied into the connection because this function returns while the dialog is
  // still open. An empty one is not connected, since calling an empty std::function throws.
  if (done) QObject::connect(layer, &ModalLayer::finished, layer, [done] { done(); });
}

}  // namespace nolvex

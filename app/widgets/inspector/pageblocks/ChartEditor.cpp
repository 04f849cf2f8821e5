/*
 * Edits a chart block's title and bars, and draws the chart from the same bars. The block in the
 * current input is the one source: an edit copies the bar list, changes the copy, reports it, and
 * then sync brings the title, drawing, cards and rows in line. An input change from outside goes
 * through sync as well. Widgets are matched to bars by position, so lists grow and shrink at their
 * end and survivors take new contents in place. Fields can hold text not yet reported, which is
 * flushed before bars are added or removed and before the editor goes.
 */
#include "widgets/inspector/pageblocks/ChartEditor.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "widgets/common/FlowLayout.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BlockListParts.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/ChartPainters.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/TableStyle.h"
#include "widgets/inspector/pageblocks/TextBlockFields.h"

namespace nolvex {

namespace TB = TableStyle;

namespace {

const QString kChartNoLabel = QStringLiteral("\u2014");

// The number a value field's text spells; 0 when it spells none.
double chartValueOf(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  // The whole text has to be a number: "12" gives 12, while "12abc" and "1,5" give 0. The finite
  // test is needed because "inf" and "nan" convert without an error.
  return ok && std::isfinite(value) ? value : 0;
}

// Whether a picture drawn from one list would look the same drawn from the other.
bool sameChartBars(const QList<PageBlockBar>& a, const QList<PageBlockBar>& b) {
  // With both ends given, lists of different lengths count as different. Order matters too, since
  // a bar's place decides how it is drawn.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const PageBlockBar& x, const PageBlockBar& y) {
                      return x.label == y.label && x.value == y.value;
                    });
}

// A removed widget may be the one answering the click: it leaves at once, goes after the event;
// its fields report nothing more.
void retireChartWidget(QWidget* widget) {
  // This has to come before the retiring: text still pending in a field would otherwise be
  // reported later under an index that may by then belong to another bar.
  for (BlockField* field : widget->findChildren<BlockField*>()) field->forget();
  retireWidget(widget);
}

// The pie itself, painted anew from its bars.
class PieDisc final : public QWidget {
 public:
  PieDisc(Container& container, QWidget* parent) : QWidget(parent), container_(container) {
    setFixedSize(TB::kPieSize, TB::kPieSize);
  }
  void setBars(const QList<PageBlockBar>& bars) {
    // sync runs after each edit, including one to the title, so unchanged bars are common here and
    // need no repaint.
    if (sameChartBars(bars, bars_)) return;
    bars_ = bars;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const TarpinColors& colors = blockColors(container_);
    QPainter painter(this);
    PieChartPainter(bars_, pieTotal(bars_), colors.isDark(), colors.hairline)
        .paint(painter, QSizeF(size()));
  }

 private:
  Container& container_;
  QList<PageBlockBar> bars_;
};

// "Reading from a table — edit the numbers there" after a link icon.
class LinkedChartLine final : public QWidget {
 public:
  LinkedChartLine(Container& container, QWidget* parent) : QWidget(parent), container_(container) {
    // The height is rounded up to whole pixels, with 4 to spare for the line of text.
    setFixedHeight(int(std::ceil(TB::kLinkIcon)) + 4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const TarpinColors& colors = blockColors(container_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawIconGlyph(painter, QStringLiteral("link"), QPointF(0, (height() - TB::kLinkIcon) / 2),
                  TB::kLinkIcon, QColor::fromRgba(colors.accent2));
    const double x = TB::kLinkIcon + TB::kLegendSwatchGap;
    const QFont font = paintedBlockFont(TB::kLinkedTextSize);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(colors.textMuted));
    // The lower bound keeps the room from turning negative when the row is narrower than the icon
    // and its gap.
    const QString shown = QFontMetricsF(font).elidedText(ChartEditor::kLinkedText, Qt::ElideRight,
                                                         std::max(0.0, width() - x));
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
  }

 private:
  Container& container_;
};

}  // namespace

const QString ChartEditor::kLinkedText =
    QStringLiteral("Reading from a table \u2014 edit the numbers there");

LineChartView::LineChartView(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setFixedHeight(TB::kLineChartHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LineChartView::setBars(const QList<PageBlockBar>& bars) {
  // The painter reads nothing but the bars and the theme, so equal bars would give the same
  // picture again.
  if (sameChartBars(bars, bars_)) return;
  bars_ = bars;
  update();
}

void LineChartView::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container_);
  QPainter painter(this);
  LineChartPainter(bars_, colors.accent, colors.hairline).paint(painter, QSizeF(size()));
}

PieLegendRow::PieLegendRow(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), swatch_(0) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The height is measured from the legend's font once, here; a font size that changed later would
  // need it set again.
  setFixedHeight(sizeHint().height());
}

void PieLegendRow::setEntry(QRgb swatch, const QString& label, const QString& share) {
  if (swatch == swatch_ && label == label_ && share == share_) return;
  swatch_ = swatch;
  label_ = label;
  share_ = share;
  update();
}

QSize PieLegendRow::sizeHint() const {
  const QFontMetricsF metrics(paintedBlockFont(TB::kLegendSize));
  return QSize(120, int(std::ceil(metrics.height())));
}

void PieLegendRow::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double swatchTop = (height() - TB::kLegendSwatch) / 2.0;
  painter.fillRect(QRectF(0, swatchTop, TB::kLegendSwatch, TB::kLegendSwatch),
                   QColor::fromRgba(swatch_));
  const QFont font = paintedBlockFont(TB::kLegendSize);
  const QFontMetricsF metrics(font);
  painter.setFont(font);
  const double shareWidth = metrics.horizontalAdvance(share_);
  const double x = TB::kLegendSwatch + TB::kLegendSwatchGap;
  // The share is measured first and always gets its full width; the label is shortened to what is
  // left. In a row 200 wide, with a swatch of 10, gaps of 8 and a share of 30, the label starts at
  // 18 and has 144.
  const double room = std::max(0.0, width() - x - shareWidth - TB::kLegendSwatchGap);
  painter.setPen(QColor::fromRgba(colors.text));
  painter.drawText(QRectF(x, 0, room, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   metrics.elidedText(label_, Qt::ElideRight, room));
  painter.setPen(QColor::fromRgba(colors.textMuted));
  painter.drawText(QRectF(width() - shareWidth, 0, shareWidth, height()),
                   Qt::AlignVCenter | Qt::AlignRight, share_);
}

PieChartView::PieChartView(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), pie_(new PieDisc(container, this)) {
  // As high as the pie: the legend scrolls rather than stretch the block.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(TB::kPieSize);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(TB::kPieLegendGap);
  row->addWidget(pie_, 0, Qt::AlignVCenter);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  // It is made without a parent because the scroll area takes ownership of it below.
  list_ = new QWidget;
  list_->setAutoFillBackground(false);
  listColumn_ = new QVBoxLayout(list_);
  listColumn_->setContentsMargins(0, 0, 0, 0);
  listColumn_->setSpacing(TB::kLegendRowGap);
  // The stretch stays last and takes up the spare height, so a short legend keeps its rows at the
  // top. New rows are inserted before it.
  listColumn_->addStretch();
  // setWidget also switches the widget's background filling on, which is why it is switched off
  // again afterwards and not only before.
  scroll->setWidget(list_);
  // The legend sits on the block's own background.
  list_->setAutoFillBackground(false);
  row->addWidget(scroll, 1);
}

void PieChartView::setBars(const QList<PageBlockBar>& bars) {
  static_cast<PieDisc*>(pie_)->setBars(bars);
  const double total = pieTotal(bars);
  const bool dark = blockColors(container_).isDark();
  // The rows are kept by position and take their new entries in place.
  int shown = 0;
  for (int i = 0; i < bars.size(); ++i) {
    const PageBlockBar& bar = bars.at(i);
    // Bars without a positive value get no legend row. Written as a negation, the test also drops
    // a value that is not a number.
    if (!(bar.value > 0)) continue;
    // shown counts the rows used so far and never passes the number of rows, so one new row at a
    // time is enough.
    if (shown == rows_.size()) {
      auto* row = new PieLegendRow(container_, list_);
      listColumn_->insertWidget(shown, row);
      rows_.append(row);
    }
    // The colour follows the bar's place in the full list, not the row's. Bars of 5, 0 and 15 with
    // a total of 20 give two rows, in the colours of places 0 and 2, reading 25% and 75%. Shares
    // are rounded one by one, so three equal bars read 33% each and add up to 99.
    rows_.at(shown++)->setEntry(
        chartSlotColor(i, dark), bar.label.isEmpty() ? kChartNoLabel : bar.label,
        QString::number(std::lround(bar.value / total * 100)) + QLatin1Char('%'));
  }
  // Rows beyond the last one used are left over from a longer legend and go from the end.
  while (rows_.size() > shown) {
    PieLegendRow* gone = rows_.takeLast();
    listColumn_->removeWidget(gone);
    retireChartWidget(gone);
  }
}

StatCard::StatCard(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {}

void StatCard::setBar(const PageBlockBar& bar) {
  const QString value = chartNumberText(bar.value);
  const QString label = bar.label.isEmpty() ? kChartNoLabel : bar.label;
  if (value == value_ && label == label_) return;
  value_ = value;
  label_ = label;
  // The size hint depends on both texts, so the layout has to ask for it again; a repaint alone
  // would keep the old width.
  updateGeometry();
  update();
}

QSize StatCard::sizeHint() const {
  const QFontMetricsF value(paintedBlockFont(TB::kStatValueSize, QFont::Bold));
  const QFontMetricsF label(paintedBlockFont(TB::kStatLabelSize));
  const double wide = std::max(value.horizontalAdvance(value_), label.horizontalAdvance(label_));
  // The wider of the two texts sets the width, but the minimum holds for short ones. With a
  // minimum of 80 and 10 of padding, a text 40 wide gives 80 and one 90 wide gives 110.
  return QSize(std::max(TB::kStatCardMinWidth, int(std::ceil(wide)) + 2 * TB::kStatCardPadX),
               int(std::ceil(value.height() + label.height())) + 2 * TB::kStatCardPadY);
}

void StatCard::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor::fromRgba(colors.border), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), TB::kStatCardRadius,
                          TB::kStatCardRadius);
  const QFont valueFont = paintedBlockFont(TB::kStatValueSize, QFont::Bold);
  const QFont labelFont = paintedBlockFont(TB::kStatLabelSize);
  const double valueHeight = QFontMetricsF(valueFont).height();
  const double labelHeight = QFontMetricsF(labelFont).height();
  // The two lines are centred as one stack, so a card made higher than its hint keeps them
  // together.
  const double top = (height() - valueHeight - labelHeight) / 2;
  const QRectF inner = QRectF(rect()).adjusted(TB::kStatCardPadX, 0, -TB::kStatCardPadX, 0);
  painter.setFont(valueFont);
  painter.setPen(QColor::fromRgba(colors.text));
  painter.drawText(QRectF(inner.left(), top, inner.width(), valueHeight), Qt::AlignCenter, value_);
  painter.setFont(labelFont);
  painter.setPen(QColor::fromRgba(colors.textMuted));
  painter.drawText(QRectF(inner.left(), top + valueHeight, inner.width(), labelHeight),
                   Qt::AlignCenter,
                   QFontMetricsF(labelFont).elidedText(label_, Qt::ElideRight, inner.width()));
}

BarTrack::BarTrack(Container& container, QWidget* parent) : QWidget(parent), container_(container) {
  setFixedHeight(TB::kBarTrackHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BarTrack::setFill(double fill) {
  // The exact comparison is enough: it only saves a repaint when the same fraction is set again.
  if (fill == fill_) return;
  fill_ = fill;
  update();
}

void BarTrack::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath track;
  track.addRoundedRect(QRectF(rect()), TB::kBarTrackRadius, TB::kBarTrackRadius);
  painter.fillPath(track, withAlphaF(colors.text, TB::kBarTrackShade));
  if (fill_ <= 0) return;
  // A very short fill cannot have the full corner radius, since a radius is held to half the
  // width, so its corners would stick out of the track without this clip.
  painter.setClipPath(track);
  QPainterPath filled;
  // The fill is a fraction of the track: 0.25 on a track 200 wide paints 50.
  filled.addRoundedRect(QRectF(0, 0, width() * fill_, height()), TB::kBarTrackRadius,
                        TB::kBarTrackRadius);
  painter.fillPath(filled, QColor::fromRgba(colors.accent));
}

// Members are initialised in the order the class declares them, so rowBox_ has to be declared
// before rowColumn_, which is built on it. titleInput reads the block through input(), which the
// base has already been given.
ChartEditor::ChartEditor(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent),
      column_(new QVBoxLayout(this)),
      title_(new BlockField(container, titleInput(), this)),
      rowBox_(new QWidget(this)),
      rowColumn_(new QVBoxLayout(rowBox_)),
      addRow_(new QWidget(this)),
      linked_(new LinkedChartLine(container, this)) {
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(TB::kChartSpacing);
  column_->addWidget(title_);
  // The line, the pie and the stat cards draw above the rows; bars and progress draw in them.
  const PageBlockKind kind = this->input().block.kind;
  // The kind is looked at once, here. sync only updates the views that were made, so an editor
  // does not turn into another kind of chart later. The pointers of the other views stay null and
  // are tested before use.
  if (kind == PageBlockKind::chartLine) {
    line_ = new LineChartView(container, this);
    column_->addWidget(line_);
  } else if (kind == PageBlockKind::chartPie) {
    pie_ = new PieChartView(container, this);
    column_->addWidget(pie_);
  } else if (kind == PageBlockKind::stats) {
    cardBox_ = new QWidget(this);
    new FlowLayout(TB::kStatCardGap, cardBox_);
    column_->addWidget(cardBox_);
  }
  rowColumn_->setContentsMargins(0, 0, 0, 0);
  rowColumn_->setSpacing(TB::kChartSpacing);
  column_->addWidget(rowBox_);
  auto* addLine = new QHBoxLayout(addRow_);
  addLine->setContentsMargins(0, 0, 0, 0);
  add_ = new GhostButton(
      container, QStringLiteral("add"),
      this->input().block.kind == PageBlockKind::stats ? QStringLiteral("Add figure")
                                                       : QStringLiteral("Add bar"),
      /*compact=*/true, [this] { addBar(); }, addRow_);
  addLine->addWidget(add_);
  addLine->addStretch();
  column_->addWidget(addRow_);
  column_->addWidget(linked_);
  // The last step fills the views and makes the rows, so it needs the widgets above to exist.
  sync();
}

ChartEditor::~ChartEditor() {
  // Text typed just before the editor goes is reported here. It has to happen in this body, while
  // the child fields and the base that does the reporting are still alive; the children are
  // deleted only in the base destructor.
  title_->flushPending();
  flushRows();
}

GhostButton* ChartEditor::addButton() const {
  // isHidden tells whether the row was hidden on purpose, so the answer is right even before the
  // window is shown, when isVisible would still be false.
  return addRow_->isHidden() ? nullptr : add_;
}

QWidget* ChartEditor::linkedLine() const {
  return linked_->isHidden() ? nullptr : linked_;
}

BlockFieldInput ChartEditor::titleInput() {
  BlockFieldInput field =
      blockFieldInput(input(), input().block.title, QStringLiteral("What this measures"), false);
  field.style.weight = QFont::DemiBold;
  field.onChanged = [this](const QString& text) {
    report(input().block.copyWith({.title = text}));
  };
  return field;
}

BlockFieldInput ChartEditor::labelInput(int index) {
  BlockFieldInput field;
  // value() gives a default bar for an index past the end, where at() would not allow it.
  field.text = input().block.bars.value(index).label;
  field.hint = QStringLiteral("label");
  field.onChanged = [this, index](const QString& text) {
    // The callback keeps the index it was made with, and the list may have become shorter since.
    if (index >= input().block.bars.size()) return;
    // The bar is copied from the current block at the time of the edit, so a new label does not
    // undo a value entered meanwhile.
    PageBlockBar bar = input().block.bars.at(index);
    bar.label = text;
    setBar(index, bar);
  };
  return field;
}

BlockFieldInput ChartEditor::valueInput(int index) {
  const double value = input().block.bars.value(index).value;
  BlockFieldInput field;
  // Empty at 0, so the hint "0" shows.
  field.text = value == 0 ? QString() : chartNumberText(value);
  field.hint = QStringLiteral("0");
  field.onChanged = [this, index](const QString& text) {
    if (index >= input().block.bars.size()) return;
    PageBlockBar bar = input().block.bars.at(index);
    // Text that spells no number is stored as 0, and so is an emptied field.
    bar.value = chartValueOf(text);
    setBar(index, bar);
  };
  return field;
}

void ChartEditor::syncRows() {
  const PageBlock& block = input().block;
  // A linked chart shows the table's numbers: its own bars are not edited here.
  const int count = block.isLinked() ? 0 : int(block.bars.size());
  // Rows leave only at the end, whichever bar was removed. When the second of three bars goes, the
  // third row is retired and the second takes over the old third bar's contents in the loop below.
  // This keeps a row's position equal to the index its callbacks captured.
  while (rows_.size() > count) {
    QWidget* gone = rows_.takeLast().row;
    rowColumn_->removeWidget(gone);
    retireChartWidget(gone);
  }
  const bool stats = block.kind == PageBlockKind::stats;
  while (rows_.size() < count) {
    const int index = int(rows_.size());
    Row row;
    row.row = new QWidget(rowBox_);
    auto* line = new QHBoxLayout(row.row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(TB::kBarRowGap);
    row.label = new BlockField(container(), labelInput(index), row.row);
    row.label->setObjectName(block.id + QStringLiteral("-bar-label-") + QString::number(index));
    row.label->setFixedWidth(TB::kBarLabelWidth);
    line->addWidget(row.label, 0, Qt::AlignVCenter);
    // A stats row has no track, as its figure is shown on a card; the stretch pushes the value to
    // the right instead.
    if (stats) {
      line->addStretch(1);
    } else {
      row.track = new BarTrack(container(), row.row);
      line->addWidget(row.track, 1, Qt::AlignVCenter);
    }
    row.value = new BlockField(container(), valueInput(index), row.row);
    row.value->setObjectName(block.id + QStringLiteral("-bar-value-") + QString::number(index));
    row.value->setFixedWidth(TB::kBarValueWidth);
    line->addWidget(row.value, 0, Qt::AlignVCenter);
    row.remove = new BlockGlyphButton(
        container(), QStringLiteral("close"), TB::kBarRemove, QStringLiteral("Remove this bar"),
        [this, index] { removeBar(index); }, row.row);
    line->addWidget(row.remove, 0, Qt::AlignVCenter);
    rowColumn_->insertWidget(index, row.row);
    rows_.append(row);
  }
  // The scale is worked out from the whole list, so one edited value can change the fill of other
  // rows; that is why the tracks are refreshed together.
  const double scale = chartBarScale(block.kind, block.bars);
  for (int i = 0; i < rows_.size(); ++i) {
    rows_[i].label->setInput(labelInput(i));
    rows_[i].value->setInput(valueInput(i));
    // Index i is valid here, because the loops above made the rows as many as the bars. For a
    // linked chart there are no rows and this loop does nothing.
    if (rows_[i].track) rows_[i].track->setFill(chartBarFill(block.bars.at(i).value, scale));
  }
}

void ChartEditor::syncCards() {
  // Only a stats block has the box. Unlike the rows, its cards are drawn for a linked block as
  // well.
  if (!cardBox_) return;
  const QList<PageBlockBar>& bars = input().block.bars;
  while (cards_.size() > bars.size()) {
    StatCard* gone = cards_.takeLast();
    cardBox_->layout()->removeWidget(gone);
    retireChartWidget(gone);
  }
  while (cards_.size() < bars.size()) {
    auto* card = new StatCard(container(), cardBox_);
    cardBox_->layout()->addWidget(card);
    cards_.append(card);
  }
  for (int i = 0; i < cards_.size(); ++i) cards_[i]->setBar(bars.at(i));
  // An empty box would still take up the column's spacing, so it is hidden.
  cardBox_->setVisible(!bars.isEmpty());
  // Changed figures can change the cards' widths, so sizes the layout may have kept are dropped
  // and the cards are wrapped anew.
  cardBox_->layout()->invalidate();
}

void ChartEditor::sync() {
  const PageBlock& block = input().block;
  title_->setInput(titleInput());
  if (line_) line_->setBars(block.bars);
  if (pie_) pie_->setBars(block.bars);
  syncCards();
  syncRows();
  // syncRows has to run first, since it decides how many rows there are.
  rowBox_->setVisible(!rows_.isEmpty());
  // Adding a bar and the note about the table exclude each other: a linked block shows the note,
  // an unlinked one the button.
  addRow_->setVisible(!block.isLinked());
  linked_->setVisible(block.isLinked());
  updateGeometry();
}

void ChartEditor::flushRows() {
  // A flushed field may call back into setBar and sync while this loop runs. An edit to a bar
  // keeps the number of bars, so rows_ is not resized under the loop.
  for (const Row& row : rows_) {
    row.label->flushPending();
    row.value->flushPending();
  }
}

void ChartEditor::change(const QList<PageBlockBar>& bars) {
  // sync reads the bars back from input(), so the report has to come first.
  report(input().block.copyWith({.bars = bars}));
  sync();
}

void ChartEditor::setBar(int index, const PageBlockBar& bar) {
  QList<PageBlockBar> bars = input().block.bars;
  if (index < 0 || index >= bars.size()) return;
  bars[index] = bar;
  change(bars);
}

void ChartEditor::addBar() {
  // The flush comes before the list is copied: a value still pending would be missing from the
  // copy, and reporting that copy would put the old value back.
  flushRows();
  QList<PageBlockBar> bars = input().block.bars;
  bars.append(PageBlockBar{});
  change(bars);
}

void ChartEditor::removeBar(int index) {
  // Flushing while the indexes still match lets each pending text reach its own bar; after the
  // removal, those behind it would land one bar too far.
  flushRows();
  QList<PageBlockBar> bars = input().block.bars;
  if (index < 0 || index >= bars.size()) return;
  bars.removeAt(index);
  change(bars);
}

void ChartEditor::inputChanged() {
  sync();
}

}  // namespace nolvex

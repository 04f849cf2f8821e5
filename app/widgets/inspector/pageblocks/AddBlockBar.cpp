/*
 * Builds a bar with four faces in one column, shows one at a time and hands new blocks to the
 * callbacks in its input. The constructor makes all the faces once, and setFace switches between
 * them by visibility, so typed text and tiles outlive a switch. A tapped kind goes through
 * pickKind, which adds a blank block at once or, for a table, opens the size prompt that ends in
 * confirmSize. A template goes through pickTemplate to onAddMany. Each of these closes the box
 * before it calls out.
 */
#include "widgets/inspector/pageblocks/AddBlockBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "core/Ids.h"
#include "models/page/PageBlockFactory.h"
#include "models/page/PageTable.h"
#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "widgets/common/FlowLayout.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/KindTile.h"
#include "widgets/inspector/pageblocks/PageBlockStyle.h"

namespace nolvex {

namespace S = PageBlockStyle;

namespace {

QString headingOfGroup(PageBlockGroup group) {
  switch (group) {
    case PageBlockGroup::write:
      return QStringLiteral("WRITE");
    case PageBlockGroup::show:
      return QStringLiteral("SHOW");
    case PageBlockGroup::sign:
      return QStringLiteral("SIGN");
    case PageBlockGroup::page:
      return QStringLiteral("PAGE PARTS");
  }
  return {};
}

QLabel* barLabel(const QString& text, const QFont& font, QRgb color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Plain text keeps a label such as "<b>" from being read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  QPalette palette = label->palette();
  // WindowText is the palette role a QLabel draws its text with; the other roles stay as
  // inherited.
  palette.setColor(QPalette::WindowText, QColor::fromRgba(color));
  label->setPalette(palette);
  return label;
}

QLabel* mutedHeading(Container& container, const QString& text, QWidget* parent) {
  return barLabel(text, blockFont(S::kHeadingSize, QFont::Bold, S::kHeaderLetterSpacing),
                  blockColors(container).textMuted, parent);
}

QPushButton* textButton(Container& container, const QString& text, bool accent, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setFont(blockFont(12, QFont::DemiBold));
  const TarpinColors& colors = blockColors(container);
  // name() gives #rrggbb, so any alpha in the theme colour is dropped here.
  button->setStyleSheet(
      QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 8px; }")
          .arg(QColor::fromRgba(accent ? colors.accent : colors.textSecondary).name()));
  return button;
}

ToolIcon* iconButton(Container& container, const QString& icon, const QString& tooltip,
                     std::function<void()> onTap, bool accent, QWidget* parent) {
  ToolIconOptions options;
  options.icon = icon;
  options.tooltip = tooltip;
  options.onTap = std::move(onTap);
  if (accent) options.tint = blockColors(container).accent;
  auto* button = new ToolIcon(container, std::move(options), parent);
  // The button shows only an icon, so the tooltip also serves as its name for screen readers.
  button->setAccessibleName(tooltip);
  return button;
}

}  // namespace

// The input is moved into input_ before the body runs, so the body and the panel builders must
// read input_ and not the parameter.
AddBlockBar::AddBlockBar(Container& container, AddBlockBarInput input, QWidget* parent)
    : QWidget(parent),
      container_(container),
      input_(std::move(input)),
      faces_(new QVBoxLayout(this)) {
  faces_->setContentsMargins(0, 0, 0, 0);
  auto* closed = new QWidget(this);
  auto* closedRow = new QHBoxLayout(closed);
  closedRow->setContentsMargins(0, 0, 0, 0);
  openButton_ = new GhostButton(
      container, QStringLiteral("add"), input_.label, false, [this] { setFace(Face::kinds); },
      closed);
  closedRow->addWidget(openButton_);
  closedRow->addStretch();
  faces_->addWidget(closed);
  closed_ = closed;
  kindPanel_ = makeKindPanel();
  faces_->addWidget(kindPanel_);
  sizePrompt_ = makeSizePrompt();
  faces_->addWidget(sizePrompt_);
  templateList_ = makeTemplateList();
  faces_->addWidget(templateList_);
  // Must follow the panel builders, which fill tiles_ and templateButton_. The argument is a copy
  // of input_, so moving it back into input_ loses nothing.
  setInput(input_);
  setFace(Face::closed);
}

// Updates the existing widgets and leaves the face alone. The label is read only while the faces
// are built, so a new label does not change the texts already shown.
void AddBlockBar::setInput(AddBlockBarInput input) {
  input_ = std::move(input);
  for (KindTile* tile : tiles_) tile->setPlaced(input_.placedParts.contains(tile->kind()));
  // An empty std::function converts to false, so the button shows only while there is a callback
  // for templates.
  if (templateButton_) templateButton_->setVisible(static_cast<bool>(input_.onAddMany));
}

// The one place that changes the face after construction. A request for templates without
// onAddMany falls back to the kinds, so the list cannot be opened when its picks would go nowhere.
void AddBlockBar::setFace(Face face) {
  if (face == Face::templates && !input_.onAddMany) face = Face::kinds;
  face_ = face;
  // The closed face has no painted box around it, so it takes no padding either.
  const int boxPadding = face == Face::closed ? 0 : S::kBarPadding;
  faces_->setContentsMargins(boxPadding, boxPadding, boxPadding, boxPadding);
  // Only the shown face takes room in the bar.
  closed_->setVisible(face == Face::closed);
  kindPanel_->setVisible(face == Face::kinds);
  sizePrompt_->setVisible(face == Face::size);
  templateList_->setVisible(face == Face::templates);
  // The prompt takes the keyboard as it opens, so a size can be typed at once and Enter reaches
  // confirmSize.
  if (face == Face::size) sizeField_->setFocus(Qt::OtherFocusReason);
  updateGeometry();
  // paintEvent depends on face_, so the box has to be repainted along with the switch.
  update();
}

// Returns null for a kind that has no tile.
KindTile* AddBlockBar::tile(PageBlockKind kind) const {
  for (KindTile* tile : tiles_) {
    if (tile->kind() == kind) return tile;
  }
  return nullptr;
}

// QMap sorts by key, so iterating gives PAGE PARTS, SHOW, SIGN, WRITE and not the order on screen.
QMap<QString, int> AddBlockBar::tilesByHeading() const {
  return headingCounts_;
}

void AddBlockBar::pickKind(PageBlockKind kind) {
  // Both conditions must hold: a placement kind already on the page is ignored and the box stays
  // open, while other kinds can be added again and again.
  if (input_.placedParts.contains(kind) && PageBlockKindX::isPlacement(kind)) return;
  // A table needs its size first, so nothing is added yet; confirmSize finishes the job.
  if (kind == PageBlockKind::table) {
    setFace(Face::size);
    return;
  }
  setFace(Face::closed);
  if (input_.onAdd) input_.onAdd(blankPageBlock(kind));
}

void AddBlockBar::confirmSize() {
  const std::optional<TableSize> size = parseTableSize(sizeField_->text());
  // Text that does not parse leaves the prompt open with the text in place, so it can be
  // corrected.
  if (!size) return;
  setFace(Face::closed);
  PageBlock table = blankPageBlock(PageBlockKind::table);
  // Columns go before rows, the order that the prompt's own label gives.
  table.cells = emptyGrid(size->columns, size->rows);
  if (input_.onAdd) input_.onAdd(table);
}

// Looks the template up by its exact name and uses the first match. An unknown name changes
// nothing, and the box stays open.
void AddBlockBar::pickTemplate(const QString& name) {
  for (const PageTemplate& pageTemplate : pageTemplates()) {
    if (pageTemplate.name != name) continue;
    setFace(Face::closed);
    // The template's builder is given newId as its source of ids.
    if (input_.onAddMany) input_.onAddMany(pageTemplate.build([] { return newId(); }));
    return;
  }
}

void AddBlockBar::paintEvent(QPaintEvent*) {
  if (face_ == Face::closed) return;
  const TarpinColors& colors = blockColors(container_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // A pen one pixel wide is centred on its path, so a left edge at 0.5 covers 0 to 1; without the
  // inset half the border would be cut off.
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), S::kBarRadius, S::kBarRadius);
  painter.fillPath(path, QColor::fromRgba(colors.raised));
  painter.setPen(QPen(QColor::fromRgba(colors.border), 1));
  painter.drawPath(path);
}

// Serves two faces: the template list gets a back arrow and a fixed heading, the kind panel gets
// the bar's label and the template button. Both end with a close button that adds nothing.
QWidget* AddBlockBar::makeHeaderRow(QWidget* parent, bool templates) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  if (templates) {
    layout->addWidget(iconButton(
        container_, QStringLiteral("arrow_back"), QStringLiteral("Back"),
        [this] { setFace(Face::kinds); }, false, row));
    layout->addWidget(mutedHeading(container_, QStringLiteral("TEMPLATES"), row));
  } else {
    layout->addWidget(mutedHeading(container_, input_.label.toUpper(), row));
  }
  layout->addStretch();
  if (!templates) {
    // Kept in a member so that setInput can show or hide it as onAddMany comes and goes.
    templateButton_ = iconButton(
        container_, QStringLiteral("dashboard_customize"), QStringLiteral("Start from a template"),
        [this] { setFace(Face::templates); }, true, row);
    layout->addWidget(templateButton_);
  }
  layout->addWidget(iconButton(
      container_, QStringLiteral("close"), QStringLiteral("Close without adding anything"),
      [this] { setFace(Face::closed); }, false, row));
  return row;
}

QWidget* AddBlockBar::makeKindPanel() {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(S::kTileSpacing);
  column->addWidget(makeHeaderRow(panel, false));
  // This list sets the order of the groups on screen; within a group the kinds keep the order of
  // PageBlockKindX::all().
  for (PageBlockGroup group :
       {PageBlockGroup::write, PageBlockGroup::show, PageBlockGroup::sign, PageBlockGroup::page}) {
    QList<PageBlockKind> kinds;
    for (PageBlockKind kind : PageBlockKindX::all()) {
      if (PageBlockKindX::group(kind) == group) kinds.append(kind);
    }
    // A group without kinds gets no heading and no entry in headingCounts_.
    if (kinds.isEmpty()) continue;
    const QString heading = headingOfGroup(group);
    column->addSpacing(4);
    column->addWidget(mutedHeading(container_, heading, panel));
    auto* tiles = new QWidget(panel);
    auto* flow = new FlowLayout(S::kTileSpacing, tiles);
    for (PageBlockKind kind : kinds) {
      // The kind is captured by value because the loop variable is gone by the time the tile is
      // tapped.
      auto* tile = new KindTile(
          container_, kind, [this, kind] { pickKind(kind); }, tiles);
      flow->addWidget(tile);
      tiles_.append(tile);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Tells the column that the height of the tile area depends on the width it is given.
    policy.setHeightForWidth(true);
    tiles->setSizePolicy(policy);
    column->addWidget(tiles);
    headingCounts_.insert(heading, static_cast<int>(kinds.size()));
  }
  return panel;
}

// Enter and "Add" both run confirmSize. "Back" only switches the face, and nothing here resets the
// field, so the last typed size is there when the prompt opens again.
QWidget* AddBlockBar::makeSizePrompt() {
  const TarpinColors& colors = blockColors(container_);
  auto* prompt = new QWidget(this);
  auto* row = new QHBoxLayout(prompt);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  auto* icon = new ToolIcon(
      container_, {.icon = QStringLiteral("grid_on"), .tint = colors.accent, .interactive = false},
      prompt);
  row->addWidget(icon);
  row->addWidget(
      barLabel(QStringLiteral("How big?"), blockFont(12.5, QFont::DemiBold), colors.text, prompt));
  // This is real text, so Enter works straight away. Once the field is emptied the placeholder
  // looks the same, but text() is then empty.
  sizeField_ = new QLineEdit(QStringLiteral("3x2"), prompt);
  sizeField_->setPlaceholderText(QStringLiteral("3x2"));
  sizeField_->setAlignment(Qt::AlignCenter);
  sizeField_->setFixedWidth(S::kSizeFieldWidth);
  sizeField_->setAccessibleName(QStringLiteral("Table size"));
  sizeField_->setFont(blockFont(12.5));
  sizeField_->setStyleSheet(
      QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3; "
                     "border-radius: 6px; padding: 3px 4px; selection-background-color: %4; }")
          .arg(QColor::fromRgba(colors.surface).name(), QColor::fromRgba(colors.text).name(),
               QColor::fromRgba(colors.border).name(), QColor::fromRgba(colors.accent).name()));
  connect(sizeField_, &QLineEdit::returnPressed, this, [this] { confirmSize(); });
  row->addWidget(sizeField_);
  row->addWidget(
      barLabel(QStringLiteral("columns × rows"), blockFont(12), colors.textSecondary, prompt));
  row->addStretch();
  auto* back = textButton(container_, QStringLiteral("Back"), false, prompt);
  connect(back, &QPushButton::clicked, this, [this] { setFace(Face::kinds); });
  row->addWidget(back);
  auto* add = textButton(container_, QStringLiteral("Add"), true, prompt);
  connect(add, &QPushButton::clicked, this, [this] { confirmSize(); });
  row->addWidget(add);
  return prompt;
}

// Built even when no templates are offered; setFace is what keeps the list closed then.
QWidget* AddBlockBar::makeTemplateList() {
  const TarpinColors& colors = blockColors(container_);
  auto* list = new QWidget(this);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(makeHeaderRow(list, true));
  for (const PageTemplate& pageTemplate : pageTemplates()) {
    auto* entry = new QPushButton(list);
    entry->setFlat(true);
    entry->setCursor(Qt::PointingHandCursor);
    // The button has no text of its own, only labels laid over it, so its name and description are
    // set by hand.
    entry->setAccessibleName(pageTemplate.name);
    entry->setAccessibleDescription(pageTemplate.blurb);
    auto* lines = new QVBoxLayout(entry);
    lines->setContentsMargins(8, 6, 8, 6);
    lines->setSpacing(1);
    auto* name = barLabel(pageTemplate.name, blockFont(12.5, QFont::DemiBold), colors.text, entry);
    // Lets the mouse reach the button beneath the label, so the whole entry can be clicked.
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* blurb = barLabel(pageTemplate.blurb, blockFont(11), colors.textMuted, entry);
    blurb->setAttribute(Qt::WA_TransparentForMouseEvents);
    lines->addWidget(name);
    lines->addWidget(blurb);
    // A QPushButton sizes itself from its own text and icon, not from a layout inside it. The
    // margins (6 + 6) and the spacing (1) take 13 of the 14 added, so labels 16 and 14 high give
    // 44.
    entry->setMinimumHeight(name->sizeHint().height() + blurb->sizeHint().height() + 14);
    entry->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; }"));
    // The name is copied into the lambda, which outlives the loop's reference to the template.
    connect(entry, &QPushButton::clicked, this,
            [this, pick = pageTemplate.name] { pickTemplate(pick); });
    column->addWidget(entry);
  }
  return list;
}

}  // namespace nolvex

/*
 * Composes a filter rule from chips, fields and a check box and stores it under a name. The
 * choices live in members, apart from the name and the search words, which are read from their
 * fields; the widgets only reflect them. A change updates its member or field and then calls
 * refresh, which asks each chip's predicate again and rewrites the summary, the layout text and
 * the state of Save. The lane and tag sections are replaced whenever their providers report, while
 * the other sections are built once. Saving uses the same rule method as the summary, so the rule
 * described is the rule stored.
 */
#include "widgets/filters/SmartViewDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/TrackQueries.h"
#include "models/task/TaskEnums.h"
#include "state/repository/LaneCells.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/NameCount.h"
#include "state/repository/TaskCells.h"
#include "state/shell/ViewLensState.h"
#include "theme/ThemeColors.h"
#include "widgets/common/FilterChip.h"
#include "widgets/common/FlowLayout.h"
#include "widgets/common/dialog/DialogButtons.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/filters/CheckRow.h"

namespace nolvex {
namespace {

constexpr int kChipGap = 6;
constexpr int kSectionGap = 14;
// Upper limit on the tag chips; tags further down the provider's list are not offered.
constexpr int kOfferedTags = 12;
constexpr int kLensLines = 2;
// The windows offered, in days; none stands for any time.
const std::array<std::optional<qint64>, 4> kWindows{std::nullopt, 0, 7, 30};

// Zero is a window of its own and differs from no value, so the optional is tested before it is
// read. The offered windows become "Any time", "Today", "Within 7 days" and "Within 30 days".
QString windowLabel(const std::optional<qint64>& days) {
  if (!days) return QStringLiteral("Any time");
  if (*days == 0) return QStringLiteral("Today");
  return QStringLiteral("Within %1 days").arg(*days);
}

// Adds value at the end when absent, else removes it.
template <class T>
void toggleIn(QList<T>& set, const T& value) {
  // removeOne tells whether it found the value, so one call both tests and removes. Toggling A, B
  // and A again on an empty list leaves just B; what remains stands in the order it was tapped.
  if (!set.removeOne(value)) set.append(value);
}

// Captures the layout anew on each call, so the text follows the workspace only when refresh asks
// for it again.
QString layoutText(Container& container) {
  return QStringLiteral("Open it laid out like this — ") + captureViewLens(container).describe();
}

QLineEdit* dialogField(const QString& hint, const TarpinColors& colors, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setPlaceholderText(hint);
  QFont font = field->font();
  font.setPixelSize(DialogMetrics::kRowTitlePx);
  field->setFont(font);
  field->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; border: 1px solid "
                                      "%3; border-radius: 8px; padding: 6px 8px; } "
                                      "QLineEdit:focus { border-color: %4; }")
                           .arg(cssColor(colors.text), cssColor(colors.surface),
                                cssColor(colors.border), cssColor(colors.focus)));
  return field;
}

}  // namespace

SmartViewDialog::SmartViewDialog(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), colors_(container.read(themeColorsProvider).state()) {
  setObjectName(QStringLiteral("SmartViewDialog"));
  auto* column = new QVBoxLayout(this);
  const int pad = DialogMetrics::kPadding;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(DialogMetrics::kHeaderGap);

  QHBoxLayout* header = dialogHeader(QStringLiteral("New smart view"), colors_.text, this);
  header->addWidget(closeButton(colors_.textMuted, this));
  column->addLayout(header);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  // buildBody creates name_, text_, the summary and the layout row, so the focus proxy and the
  // refreshes below depend on it. The scroll area becomes the owner of the body.
  scroll->setWidget(buildBody());
  // Both fills are switched off after setWidget because that call turns on autoFillBackground for
  // the body, which would then cover the dialog's own background.
  scroll->viewport()->setAutoFillBackground(false);
  scroll->widget()->setAutoFillBackground(false);
  column->addWidget(scroll, 1);

  problem_ = dialogText(QString(), DialogMetrics::kRowSubtitlePx + 1, colors_.danger, this);
  problem_->setObjectName(QStringLiteral("SmartViewProblem"));
  problem_->setWordWrap(true);
  // A hidden widget takes no room in the layout, so there is no gap above the buttons until save
  // shows a message.
  problem_->hide();
  column->addWidget(problem_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  QPushButton* cancel =
      dialogButton(QStringLiteral("Cancel"), DialogButtonKind::Quiet, colors_, this);
  connect(cancel, &QPushButton::clicked, this, [this] {
    // Without an enclosing layer, Cancel does nothing.
    if (DialogLayer* layer = DialogLayer::of(this)) layer->dismiss();
  });
  buttons->addWidget(cancel);
  saveButton_ = dialogButton(QStringLiteral("Save"), DialogButtonKind::Accent, colors_, this);
  saveButton_->setObjectName(QStringLiteral("SmartViewSave"));
  connect(saveButton_, &QPushButton::clicked, this, &SmartViewDialog::save);
  buttons->addWidget(saveButton_);
  column->addLayout(buttons);

  // Focus given to the dialog lands in the name field, so the user can type at once.
  setFocusProxy(name_);
  // A lane list is used even when the state also carries an error; with no value at all, showLanes
  // gets an empty list and leaves the section out. Tags are handled in the same way.
  const auto showLaneState = [this](const AsyncValue<Tracks>& lanes) {
    showLanes(lanes.hasValue() ? lanes.value() : Tracks{});
  };
  const auto showTagState = [this](const AsyncValue<QList<NameCount>>& tags) {
    showTags(tags.hasValue() ? tags.value() : QList<NameCount>{});
  };
  container.listen(tracksProvider, this, showLaneState);
  container.listen(tagsInUseProvider, this, showTagState);
  // The direct reads put both sections in place before the constructor returns. They come after
  // buildBody because the sections go into the holders created there.
  showLaneState(container.read(tracksProvider));
  showTagState(container.read(tagsInUseProvider));
  // The name is still empty here, so Save starts out disabled.
  refresh();
}

// The body is created without a parent, and the caller must give it an owner. The order in which
// sections are added to the column is the order on screen.
QWidget* SmartViewDialog::buildBody() {
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("SmartViewBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 4, 0);
  column->setSpacing(kSectionGap);

  QLabel* explanation = dialogText(
      QStringLiteral("Re-checked every time you open it, so it keeps meaning the same thing as the "
                     "weeks go by."),
      DialogMetrics::kRowSubtitlePx + 1, colors_.textSecondary, body);
  explanation->setWordWrap(true);
  column->addWidget(explanation);

  auto* nameBox = new QVBoxLayout;
  nameBox->setSpacing(4);
  nameBox->addWidget(
      dialogText(QStringLiteral("Name"), DialogMetrics::kRowSubtitlePx, colors_.textMuted, body));
  name_ = dialogField(QStringLiteral("e.g. This week, high priority"), colors_, body);
  name_->setObjectName(QStringLiteral("SmartViewName"));
  connect(name_, &QLineEdit::textChanged, this, &SmartViewDialog::refresh);
  nameBox->addWidget(name_);
  column->addLayout(nameBox);

  column->addWidget(chipSection(QStringLiteral("STATE"), body, [this](QWidget* in, QLayout* flow) {
    // Several states can be on together, as toggleIn adds or removes one at a time. Each closure
    // copies state, since the loop variable is gone by the time a chip is tapped.
    for (BlockState state : kBlockStateNames.values()) {
      addChip(
          in, flow, BlockStateX::label(state), [this, state] { return states_.contains(state); },
          [this, state] { toggleIn(states_, state); });
    }
  }));
  column->addWidget(
      chipSection(QStringLiteral("PRIORITY"), body, [this](QWidget* in, QLayout* flow) {
        for (TaskPriority priority : kTaskPriorityNames.values()) {
          addChip(
              in, flow, TaskPriorityX::label(priority),
              [this, priority] { return priorities_.contains(priority); },
              [this, priority] { toggleIn(priorities_, priority); });
        }
      }));
  column->addWidget(chipSection(QStringLiteral("WHEN"), body, [this](QWidget* in, QLayout* flow) {
    for (const auto& days : kWindows) {
      // A single choice: a tap overwrites within_, and refresh then turns the other chips off.
      // Tapping the chosen chip again leaves it on. Two empty optionals compare equal and an empty
      // one never equals 0, so "Any time" is on at first and "Today" is not.
      addChip(
          in, flow, windowLabel(days), [this, days] { return within_ == days; },
          [this, days] { within_ = days; });
    }
  }));

  // These empty holders reserve the place of the lane and tag sections between WHEN and MATCHING,
  // so a section that is replaced later returns to the same spot.
  laneHolder_ = new QVBoxLayout;
  laneHolder_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(laneHolder_);
  tagHolder_ = new QVBoxLayout;
  tagHolder_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(tagHolder_);

  auto* matching = new QVBoxLayout;
  matching->setSpacing(6);
  matching->addWidget(caption(QStringLiteral("MATCHING"), body));
  text_ = dialogField(QStringLiteral("Words in the title or notes"), colors_, body);
  text_->setObjectName(QStringLiteral("SmartViewText"));
  connect(text_, &QLineEdit::textChanged, this, &SmartViewDialog::refresh);
  matching->addWidget(text_);
  column->addLayout(matching);

  trayRow_ = new CheckRow(QStringLiteral("Include the tray"), tray_, 1, colors_, body);
  trayRow_->setObjectName(QStringLiteral("SmartViewTray"));
  // rule() reads tray_ and not the row, so the member has to be set before refresh rewrites the
  // summary.
  connect(trayRow_, &QAbstractButton::toggled, this, [this](bool on) {
    tray_ = on;
    refresh();
  });
  column->addWidget(trayRow_);

  auto* summaryBox = new QWidget(body);
  summaryBox->setObjectName(QStringLiteral("SmartViewSummaryBox"));
  // The id selector confines the background and border to the box; without a selector, the style
  // would also reach the icon and the label inside it.
  summaryBox->setStyleSheet(
      QStringLiteral("#SmartViewSummaryBox { background: %1; border: 1px solid %2; "
                     "border-radius: 8px; }")
          .arg(cssColor(colors_.surface), cssColor(colors_.hairline)));
  auto* summaryRow = new QHBoxLayout(summaryBox);
  summaryRow->setContentsMargins(10, 8, 10, 8);
  summaryRow->setSpacing(8);
  summaryRow->addWidget(
      new ThemedIcon(container_, QStringLiteral("filter_list"), 16, colors_.accent2, summaryBox), 0,
      Qt::AlignTop);
  summary_ = dialogText(QString(), DialogMetrics::kRowTitlePx, colors_.text, summaryBox);
  summary_->setObjectName(QStringLiteral("SmartViewSummary"));
  summary_->setWordWrap(true);
  summaryRow->addWidget(summary_, 1);
  column->addWidget(summaryBox);

  // keepLayout_ starts as true, so the layout is stored unless the user unticks this row. The
  // choice never enters the rule; save passes the lens separately.
  layoutRow_ = new CheckRow(layoutText(container_), keepLayout_, kLensLines, colors_, body);
  layoutRow_->setObjectName(QStringLiteral("SmartViewKeepLayout"));
  connect(layoutRow_, &QAbstractButton::toggled, this, [this](bool on) {
    keepLayout_ = on;
    refresh();
  });
  column->addWidget(layoutRow_);
  // Takes up spare height, so the sections stay together at the top when the dialog is taller than
  // they need.
  column->addStretch(1);
  return body;
}

QWidget* SmartViewDialog::caption(const QString& text, QWidget* parent) const {
  QLabel* label =
      dialogText(text, DialogMetrics::kCaptionPx, colors_.textMuted, parent, QFont::DemiBold);
  QFont font = label->font();
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
  label->setFont(font);
  return label;
}

// fill runs before this method returns, which is why callers may let it capture their lists by
// reference. The closures it passes on to addChip live as long as the chips and have to copy what
// they use.
QWidget* SmartViewDialog::chipSection(const QString& title, QWidget* parent,
                                      const std::function<void(QWidget*, QLayout*)>& fill) {
  auto* section = new QWidget(parent);
  section->setObjectName(title);
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(caption(title, section));
  auto* chips = new QWidget(section);
  auto* flow = new FlowLayout(kChipGap, chips);
  fill(chips, flow);
  column->addWidget(chips);
  return section;
}

// Ties a chip to two closures: selected reads the choice from the members, and tap changes it.
// After a tap, refresh asks all chips again and not just this one, which is how the single choice
// sections clear their previous chip.
void SmartViewDialog::addChip(QWidget* parent, QLayout* flow, const QString& label,
                              std::function<bool()> selected, std::function<void()> tap) {
  auto* chip = new FilterChip(label, selected(), colors_, parent);
  connect(chip, &QAbstractButton::clicked, this, [this, tap = std::move(tap)] {
    tap();
    refresh();
  });
  flow->addWidget(chip);
  // selected was already called for the chip's first state, so it can be moved into the binding
  // only now.
  chips_.push_back(ChipBinding{chip, std::move(selected)});
}

void SmartViewDialog::showLanes(const Tracks& lanes) {
  // Deleting the section deletes its chips too, which turns their QPointers in chips_ null.
  // laneSection_ is a QPointer as well and becomes null, so a repeated delete has no effect.
  delete laneSection_;
  // With a single lane no lane condition can be chosen.
  if (lanes.size() < 2) {
    // Needed on this early exit as well, to drop the bindings of the chips just deleted.
    refresh();
    return;
  }
  laneSection_ =
      chipSection(QStringLiteral("LANE"), this, [this, &lanes](QWidget* in, QLayout* flow) {
        // An empty track_ stands for no lane condition. Each lane chip replaces the value, so at
        // most one lane is chosen at a time.
        addChip(
            in, flow, QStringLiteral("Any lane"), [this] { return !track_; },
            [this] { track_.reset(); });
        for (const Track& lane : lanes) {
          // The id is copied because the chip outlives the lanes parameter.
          addChip(
              in, flow, lane.name, [this, id = lane.id] { return track_ == id; },
              [this, id = lane.id] { track_ = id; });
        }
      });
  // Adding the section to the holder moves it from the dialog into the body, where it scrolls with
  // the rest.
  laneHolder_->addWidget(laneSection_);
  refresh();
}

void SmartViewDialog::showTags(const QList<NameCount>& tags) {
  // Works like the lane section, except that a single tag is enough to show it and several tags
  // can be chosen together.
  delete tagSection_;
  if (tags.isEmpty()) {
    refresh();
    return;
  }
  tagSection_ =
      chipSection(QStringLiteral("TAGGED"), this, [this, &tags](QWidget* in, QLayout* flow) {
        // Takes tags from the front of the list: 30 tags give 12 chips, and 5 give 5. The explicit
        // type is needed because the size and the limit have different integer types.
        for (qsizetype i = 0; i < std::min<qsizetype>(tags.size(), kOfferedTags); ++i) {
          const QString tag = tags[i].name;
          addChip(
              in, flow, tag, [this, tag] { return tags_.contains(tag); },
              [this, tag] { toggleIn(tags_, tag); });
        }
      });
  tagHolder_->addWidget(tagSection_);
  refresh();
}

FilterRule SmartViewDialog::rule() const {
  FilterRule rule;
  rule.states = states_;
  rule.priorities = priorities_;
  rule.track = track_;
  rule.within = within_;
  // Only a completely empty field leaves the text condition unset; what was typed is passed on
  // untrimmed.
  if (text_ && !text_->text().isEmpty()) rule.text = text_->text();
  rule.tray = tray_;
  rule.tags = tags_;
  return rule;
}

bool SmartViewDialog::canSave() const {
  // A name of blanks alone trims to nothing and does not count.
  return name_ && !name_->text().trimmed().isEmpty();
}

void SmartViewDialog::refresh() {
  // Dead bindings have to go first: the next line dereferences each chip, and those of a replaced
  // section no longer exist.
  std::erase_if(chips_, [](const ChipBinding& binding) { return binding.chip.isNull(); });
  for (const ChipBinding& binding : chips_) binding.chip->setSelected(binding.selected());
  // The null checks allow refresh to run before all widgets have been created.
  if (summary_) summary_->setText(rule().describe());
  if (layoutRow_) layoutRow_->setText(layoutText(container_));
  if (saveButton_) saveButton_->setEnabled(canSave());
}

void SmartViewDialog::save() {
  // Tested again because save is public and can be called while the button is disabled.
  if (!canSave()) return;
  std::optional<ViewLens> lens;
  // Captured at the moment of saving; with the row unticked, an empty optional is passed and the
  // view is stored without a lens.
  if (keepLayout_) lens = captureViewLens(container_);
  const auto saved = container_.read(taskRepositoryProvider)
                         ->markers()
                         .saveFilter(name_->text().trimmed(), rule(), lens);
  if (!saved) {
    printDiagnostic(QStringLiteral("could not save the smart view"), saved.error());
    // The error detail goes to the diagnostics only. The choices stay as they are, so the user can
    // press Save again.
    problem_->setText(QStringLiteral("The smart view could not be saved. Please try again."));
    problem_->show();
    return;
  }
  if (DialogLayer* layer = DialogLayer::of(this)) layer->dismiss();
}

}  // namespace nolvex

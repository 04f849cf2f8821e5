/*
 * Edits the selected ping in place, with the selection and the marker list as its two sources.
 * Both listeners lead to follow(), which looks the selected id up in the list, shows or hides the
 * controls and rebuilds the button callbacks for that marker. Edits go straight to the marker
 * store, and the buttons take their new look when the list comes back. shownId_ links the text
 * field to one marker, so typing is written to the ping whose label the field was filled from.
 */
#include "widgets/toolbar/PingActions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskRepository.h"
#include "state/timeline/AllMarkers.h"
#include "state/timeline/TimelineModeCells.h"
#include "theme/BundledFonts.h"
#include "theme/ThemeColors.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {
namespace {

constexpr int kPingFieldWidth = 160;
constexpr int kPingGlyphSize = 18;

// A failed write is only printed; the caller gets no result and carries on.
void reportMarkerWrite(const char* phrase, const Status& status) {
  if (!status) printDiagnostic(QString::fromUtf8(phrase), status.error());
}

// The result points into the list passed in and is valid only as long as that list is. A null list
// and an unknown id both give null.
const Marker* findMarker(const Markers* markers, const QString& id) {
  if (!markers) return nullptr;
  for (const Marker& marker : *markers) {
    if (marker.id == id) return &marker;
  }
  return nullptr;
}

}  // namespace

PingActions::PingActions(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      glyph_(new QLabel(QStringLiteral("location_on"))),
      field_(new QLineEdit),
      reminder_(new ToolIcon(container, {.icon = QStringLiteral("notifications_off"),
                                         .tooltip = QString::fromUtf8(
                                             "Reminder off \u2014 tap to turn on")})),
      delete_(new ToolIcon(container, {.icon = QStringLiteral("delete"),
                                       .tooltip = QStringLiteral("Delete"),
                                       .danger = true})) {
  setObjectName(QStringLiteral("PingActions"));
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(ToolbarStyle::kClusterGap);
  QFont iconFont(kIconFontFamily);
  iconFont.setPixelSize(kPingGlyphSize);
  glyph_->setFont(iconFont);
  glyph_->setTextFormat(Qt::PlainText);
  // The controls are created without a parent; adding them to this widget's layout makes them its
  // direct children, which follow() relies on to find them.
  line->addWidget(glyph_);
  // Capturing c by reference binds to the container itself, not to this local name, so the
  // callback stays valid after the constructor returns.
  Container& c = container_;
  line->addWidget(new ToolIcon(c, {.icon = QStringLiteral("near_me"),
                                   .tooltip = QStringLiteral("Select"),
                                   .onTap = [&c] { finish(c); }}));
  field_->setFrame(false);
  field_->setPlaceholderText(QStringLiteral("Ping"));
  field_->setFixedWidth(kPingFieldWidth);
  line->addWidget(field_);
  line->addWidget(reminder_);
  line->addWidget(delete_);

  // textEdited fires for the user's edits but not for setText, so filling the field in follow()
  // does not write the label back. Each edit is stored as it is typed, which leaves Return with
  // nothing to save.
  connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!shownId_) return;
    reportMarkerWrite("could not rename the ping",
                      container_.read(taskRepositoryProvider)->markers().renameMarker(*shownId_, text));
  });
  connect(field_, &QLineEdit::returnPressed, this, [this] { finish(container_); });

  // Kept as a lambda because it runs twice over: once now and again at each theme change.
  auto applyColors = [this] {
    const TarpinColors& colors = container_.read(themeColorsProvider).state();
    QPalette p = glyph_->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgba(colors.accent2));
    glyph_->setPalette(p);
    // The field lies on the strip itself: no fill of its own, the theme's text and hint colours.
    QPalette fieldColors = field_->palette();
    fieldColors.setColor(QPalette::Base, Qt::transparent);
    fieldColors.setColor(QPalette::Text, QColor::fromRgba(colors.text));
    fieldColors.setColor(QPalette::PlaceholderText, QColor::fromRgba(colors.textMuted));
    fieldColors.setColor(QPalette::Highlight, QColor::fromRgba(colors.accent));
    fieldColors.setColor(QPalette::HighlightedText, QColor::fromRgba(colors.background));
    field_->setPalette(fieldColors);
  };
  applyColors();
  container_.listen(themeColorsProvider, this, [applyColors](const auto&) { applyColors(); });
  // The flag tells follow() which source changed: only a new marker list may lead to deselecting a
  // ping that is not found.
  container_.listen(selectedPingIdProvider, this, [this](const auto&) { follow(false); });
  container_.listen(allMarkersProvider, this, [this](const auto&) { follow(true); });
  follow(false);
}

// Clearing the selection is what hides the controls, by way of the listener on
// selectedPingIdProvider. Being static, it can be called from callbacks that hold only the
// container.
void PingActions::finish(Container& container) {
  container.set(selectedPingIdProvider, std::optional<QString>());
  container.set(timelineToolProvider, TimelineTool::select);
}

void PingActions::follow(bool markersChanged) {
  const std::optional<QString> id = container_.read(selectedPingIdProvider);
  const auto& markers = container_.read(allMarkersProvider);
  const Marker* marker = id ? findMarker(markers.valueOrNull(), *id) : nullptr;
  // Only direct children are switched, since the field and the icons may have inner widgets whose
  // visibility is their own affair. The visibility of this widget itself is left alone.
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    w->setVisible(marker != nullptr);
  }
  if (!marker) {
    // A ping deleted elsewhere deselects itself once the markers change without it; a new one
    // is not in the list until the list comes again, and one that has not loaded yet stays
    // selected.
    if (id && markersChanged && markers.hasValue()) {
      // Deferred to the event loop so that the selection is not written from within a listener's
      // run. By then the widget may be gone or another ping selected, hence the guard and the
      // second comparison with id.
      QTimer::singleShot(0, this, [guard = QPointer<PingActions>(this), id] {
        if (guard && guard->container_.read(selectedPingIdProvider) == id) {
          guard->container_.set(selectedPingIdProvider, std::optional<QString>());
        }
      });
    }
    return;
  }
  // An empty shownId_ compares unequal to any id, so the first marker always fills the field. When
  // the list returns with the same ping, the text and cursor are left as they are.
  if (shownId_ != marker->id) {
    shownId_ = marker->id;
    field_->setText(marker->label);
  }
  Container& c = container_;
  // Copied out because marker points into the current list, which may have been replaced by the
  // time a button is tapped.
  const QString markerId = marker->id;
  const bool notify = marker->notify;
  reminder_->setOptions(
      {.icon = notify ? QStringLiteral("notifications_active") : QStringLiteral("notifications_off"),
       .tooltip = notify ? QString::fromUtf8("Reminder on \u2014 tap to turn off")
                         : QString::fromUtf8("Reminder off \u2014 tap to turn on"),
       .onTap =
           [&c, markerId, notify] {
             // Writes the opposite of the value captured here. With notify false a tap stores
             // true, and the next list makes follow() rebuild this callback with notify true.
             reportMarkerWrite("could not switch the ping's reminder",
                               c.read(taskRepositoryProvider)->markers().setMarkerNotify(markerId, !notify));
           },
       .active = notify});
  delete_->setOptions({.icon = QStringLiteral("delete"),
                       .tooltip = QStringLiteral("Delete"),
                       .onTap =
                           [&c, markerId] {
                             reportMarkerWrite(
                                 "could not delete the ping",
                                 c.read(taskRepositoryProvider)->markers().deleteMarker(markerId));
                             // Deselects at once instead of waiting for follow() to notice that
                             // the marker has gone.
                             finish(c);
                           },
                       .danger = true});
}

}  // namespace nolvex

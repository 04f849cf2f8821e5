#include "widgets/common/SmallTextLift.h"

#include <QApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <utility>

#include "theme/UiMetrics.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/WindowMetricsWatch.h"

namespace nolvex {
namespace {

// What a widget looked like before and after the lift, kept on the widget itself so that it goes
// with it.
constexpr const char* kBaseFont = "nolvexLiftBaseFont";
constexpr const char* kBasePixels = "nolvexLiftBasePixels";
constexpr const char* kShownFont = "nolvexLiftShownFont";
constexpr const char* kBaseSheet = "nolvexLiftBaseSheet";
constexpr const char* kShownSheet = "nolvexLiftShownSheet";

constexpr double kSamePixels = 0.01;

double pixelsOf(const QFont& font, double dpi) {
  return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi / 72.0;
}

// Fractional pixel sizes go in as points, which keep them whole.
QFont withPixels(QFont font, double pixels, double dpi) {
  font.setPointSizeF(pixels * 72.0 / dpi);
  return font;
}

double lift(double pixels) {
  return UiMetrics::touchPreset().textSize(pixels);
}

double applicationDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchY() : 96.0;
}

// A style sheet takes whole pixels only (a fraction makes it drop the size): a lifted size goes
// in as points, as withPixels does.
QString liftedSheet(const QString& sheet, double dpi) {
  static const QRegularExpression fontSize(QStringLiteral(R"(font-size\s*:\s*([0-9]*\.?[0-9]+)px)"),
                                           QRegularExpression::CaseInsensitiveOption);
  QString out;
  qsizetype from = 0;
  for (auto match = fontSize.globalMatch(sheet); match.hasNext();) {
    const QRegularExpressionMatch found = match.next();
    out += sheet.mid(from, found.capturedStart(1) - from);
    const double pixels = found.captured(1).toDouble();
    const double lifted = lift(pixels);
    out += lifted == pixels ? found.captured(1) + QStringLiteral("px")
                            : QString::number(lifted * 72.0 / dpi, 'f', 3) + QStringLiteral("pt");
    from = found.capturedEnd(0);
  }
  return out + sheet.mid(from);
}

bool sheetSizesFont(const QString& sheet) {
  static const QRegularExpression sizing(QStringLiteral(R"(font(-size)?\s*:)"),
                                         QRegularExpression::CaseInsensitiveOption);
  return sheet.contains(sizing);
}

bool sizesItsOwnText(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (w->property(SmallTextLift::kSizesItsOwnText).toBool()) return true;
  }
  return false;
}

void forget(QWidget* widget) {
  for (const char* name : {kBaseFont, kBasePixels, kShownFont, kBaseSheet, kShownSheet}) {
    widget->setProperty(name, QVariant());
  }
}

}  // namespace

SmallTextLift::SmallTextLift(Container& container, QWidget* root) : QObject(root) {
  qApp->installEventFilter(this);
  auto* watch = new WindowMetricsWatch(
      container, root, [this](const UiMetrics& metrics) { setLifted(metrics.liftSmallText); });
  // The watch calls back into this object: it goes with it.
  watch->setParent(this);
}

SmallTextLift::~SmallTextLift() {
  qApp->removeEventFilter(this);
  // The root is being torn down around us (its children are already gone): it is not restored,
  // only the windows and the application font that outlive it.
  QWidget* root = qobject_cast<QWidget*>(parent());
  setLifted(false, root ? root->window() : nullptr);
}

void SmallTextLift::setLifted(bool lifted, const QWidget* goingWindow) {
  if (lifted == lifted_) return;
  lifted_ = lifted;
  setSmallTextLifted(lifted);
  pending_.clear();
  const QWidgetList windows = QApplication::topLevelWidgets();
  if (lifted) {
    liftApplicationFont();
    for (QWidget* window : windows) visitTree(window);
  } else {
    for (QWidget* window : windows) {
      if (window != goingWindow) restore(window);
    }
    if (const QVariant base = qApp->property(kBaseFont); base.isValid()) {
      busy_ = true;
      QApplication::setFont(base.value<QFont>());
      QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationFontChange);
      busy_ = false;
    }
    qApp->setProperty(kBaseFont, QVariant());
    qApp->setProperty(kShownFont, QVariant());
  }
  // Painted text takes its size from the lift as it paints (LiftedText): every view paints again,
  // and one that measures its painted text for its size is measured again.
  for (QWidget* widget : QApplication::allWidgets()) {
    if (widget->window() == goingWindow) continue;
    widget->updateGeometry();
    widget->update();
  }
}

void SmallTextLift::liftApplicationFont() {
  const QFont base = QApplication::font();
  const double dpi = applicationDpi();
  const double pixels = pixelsOf(base, dpi);
  qApp->setProperty(kBaseFont, base);
  qApp->setProperty(kBasePixels, pixels);
  busy_ = true;
  if (lift(pixels) != pixels) {
    QApplication::setFont(withPixels(base, lift(pixels), dpi));
    // The widgets take the new font from posted events: before they are judged against it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationFontChange);
  }
  busy_ = false;
  qApp->setProperty(kShownFont, QApplication::font());
}

bool SmallTextLift::eventFilter(QObject* watched, QEvent* event) {
  if (!lifted_ || busy_) return false;
  switch (event->type()) {
    case QEvent::ApplicationFontChange:
      // The application chose another font while lifted: that one is the new base.
      if (watched == qApp && QApplication::font() != qApp->property(kShownFont).value<QFont>()) {
        liftApplicationFont();
      }
      return false;
    case QEvent::Polish:
    case QEvent::FontChange:
    case QEvent::StyleChange:
      // The style (and a style sheet) sets the font after these: look once it is done.
      if (watched->isWidgetType()) {
        pending_.append(static_cast<QWidget*>(watched));
        if (!flushQueued_) {
          flushQueued_ = true;
          QMetaObject::invokeMethod(this, &SmallTextLift::flushPending, Qt::QueuedConnection);
        }
      }
      return false;
    default:
      return false;
  }
}

void SmallTextLift::flushPending() {
  flushQueued_ = false;
  const auto pending = std::exchange(pending_, {});
  if (!lifted_) return;
  for (const QPointer<QWidget>& widget : pending) {
    if (widget) visit(widget);
  }
}

void SmallTextLift::visitTree(QWidget* widget) {
  if (sizesItsOwnText(widget)) return;
  visit(widget);
  for (QObject* child : widget->children()) {
    if (child->isWidgetType()) visitTree(static_cast<QWidget*>(child));
  }
}

void SmallTextLift::visit(QWidget* widget) {
  if (sizesItsOwnText(widget)) return;
  // A widget's font is judged against its parent's as lifted, so the parent goes first.
  QWidget* parent = widget->isWindow() ? nullptr : widget->parentWidget();
  if (parent && !parent->property(kShownFont).isValid()) visit(parent);
  liftSheet(widget);
  liftFont(widget);
}

void SmallTextLift::liftSheet(QWidget* widget) {
  const QString sheet = widget->styleSheet();
  if (sheet.isEmpty() || widget->property(kShownSheet).toString() == sheet) return;
  widget->setProperty(kBaseSheet, sheet);
  const QString lifted = liftedSheet(sheet, widget->logicalDpiY());
  if (lifted != sheet) {
    busy_ = true;
    widget->setStyleSheet(lifted);
    busy_ = false;
  }
  widget->setProperty(kShownSheet, lifted);
}

void SmallTextLift::liftFont(QWidget* widget) {
  const QFont current = widget->font();
  const QVariant shown = widget->property(kShownFont);
  if (shown.isValid() && shown.value<QFont>() == current) return;
  const double dpi = widget->logicalDpiY();
  const double pixels = pixelsOf(current, dpi);
  const QWidget* parent = widget->isWindow() ? nullptr : widget->parentWidget();
  const QFont parentFont = parent ? parent->font() : QApplication::font();
  const double parentPixels =
      pixelsOf(parentFont, parent ? parent->logicalDpiY() : applicationDpi());
  const QVariant parentBase =
      (parent ? static_cast<const QObject*>(parent) : qApp)->property(kBasePixels);
  // A font of the parent's size is the parent's (inherited, or copied from it): lifted with it.
  // A style sheet's font is lifted in the sheet.
  const bool parents = std::abs(pixels - parentPixels) <= kSamePixels;
  const bool own =
      widget->testAttribute(Qt::WA_SetFont) && !parents && !sheetSizesFont(widget->styleSheet());
  if (!own) {
    widget->setProperty(kBasePixels,
                        parents && parentBase.isValid() ? parentBase.toDouble() : pixels);
    widget->setProperty(kShownFont, current);
    return;
  }
  widget->setProperty(kBaseFont, current);
  widget->setProperty(kBasePixels, pixels);
  const double lifted = lift(pixels);
  if (lifted != pixels) {
    busy_ = true;
    widget->setFont(withPixels(current, lifted, dpi));
    busy_ = false;
  }
  widget->setProperty(kShownFont, widget->font());
  // Children that set a font of their own did not follow: they are judged again.
  for (QObject* child : widget->children()) {
    if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow()) {
      visitTree(static_cast<QWidget*>(child));
    }
  }
}

void SmallTextLift::restore(QWidget* widget) {
  busy_ = true;
  const QVariant baseFont = widget->property(kBaseFont);
  if (baseFont.isValid() && widget->font() == widget->property(kShownFont).value<QFont>()) {
    widget->setFont(baseFont.value<QFont>());
  }
  const QVariant baseSheet = widget->property(kBaseSheet);
  if (baseSheet.isValid() && widget->styleSheet() == widget->property(kShownSheet).toString()) {
    widget->setStyleSheet(baseSheet.toString());
  }
  busy_ = false;
  forget(widget);
  for (QObject* child : widget->children()) {
    if (child->isWidgetType()) restore(static_cast<QWidget*>(child));
  }
}

}  // namespace nolvex

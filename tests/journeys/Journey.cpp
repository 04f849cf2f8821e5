#include "journeys/Journey.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPointingDevice>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>

#include "AppMain.h"
#include "core/cells/Container.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "platform/FilePicker.h"
#include "platform/MediaPlayer.h"
#include "platform/PlatformCells.h"
#include "platform/SpeechRecognition.h"
#include "window/QtWindowManager.h"

namespace nolvex::testing {
namespace {

// The window a point of this element lies in: its own widget's window (a menu is a window of its
// own), else the main window.
QWidget* windowOf(const ScreenControl& control, QWidget* main) {
  if (auto* widget = qobject_cast<QWidget*>(control.object.data())) return widget->window();
  return main;
}

// The widget under a point of the screen: in a popup or menu over the window first.
QWidget* widgetAt(const QPoint& global, QWidget* main) {
  std::vector<QWidget*> windows;
  if (QWidget* popup = QApplication::activePopupWidget()) windows.push_back(popup);
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top != main && top->isVisible() && top->windowType() != Qt::ToolTip) windows.push_back(top);
  }
  windows.push_back(main);
  for (QWidget* window : windows) {
    const QPoint local = window->mapFromGlobal(global);
    if (!window->rect().contains(local)) continue;
    QWidget* child = window->childAt(local);
    return child ? child : window;
  }
  return nullptr;
}

QRect globalRect(const QWidget* widget) {
  return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// The scroll area whose page holds the widget, if any.
QAbstractScrollArea* scrollAreaAround(QWidget* widget) {
  for (QWidget* up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
    auto* area = qobject_cast<QAbstractScrollArea*>(up);
    if (area && area->viewport()->isAncestorOf(widget)) return area;
  }
  return nullptr;
}

}  // namespace

Journey::Journey()
    : windowManager_(std::make_shared<plugins::QtWindowManager>()),
      filePicker_(std::make_shared<FakeFilePicker>()),
      media_(std::make_shared<FakeMediaPlayer>()),
      speech_(std::make_shared<FakeSpeechRecognition>()),
      audio_{std::make_shared<FakeAudioRecorder>(), std::make_shared<FakeAudioPlayers>()} {
  // The desktop's own settings (reduced motion from a portal) stay out of a journey: motion is
  // off, as in every view test.
  qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  // A caret that blinks would make two looks at a still screen differ.
  QApplication::setCursorFlashTime(0);

  // The window runs offscreen as it does on a desktop; what cannot run here (no sound device,
  // microphone, speech model or file dialog) is the tests' stand-ins; the tray, the hotkey and
  // desktop notifications are unavailable, as on a desktop without them.
  auto registry = std::make_shared<PlatformRegistry>();
  registry->registerPlugin(QString::fromLatin1(WindowManager::kChannel), windowManager_);
  registry->registerPlugin(QString::fromLatin1(AudioPlayers::kChannel), audio_.players);
  registry->registerPlugin(QString::fromLatin1(AudioRecorder::kChannel), audio_.recorder);
  registry->registerPlugin(QString::fromLatin1(SpeechRecognition::kChannel), speech_);
  registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel), media_);
  registry->registerPlugin(QString::fromLatin1(FilePicker::kChannel), filePicker_);
  container().overrideWith(platformRegistryProvider,
                           std::shared_ptr<const PlatformRegistry>(registry));

  QObject::connect(container().read(databaseProvider).get(), &AppDatabase::tablesChanged,
                   &writeWatch_, [this] { ++writes_; });
  if (!appMain(container(), {})) {
    ADD_FAILURE() << "the planner did not start";
    return;
  }
  settle();
  QWidget* shown = windowManager_->window();
  if (!shown || !QTest::qWaitForWindowExposed(shown)) {
    ADD_FAILURE() << "the planner's window was not shown";
    return;
  }
  shown->activateWindow();
  if (!QTest::qWaitForWindowActive(shown)) ADD_FAILURE() << "the planner's window is not active";
  settle();
  // A fresh profile starts with the welcome tour; each journey begins where a user who skipped it
  // does, on the home screen.
  click(QStringLiteral("Skip"));
}

Journey::~Journey() {
  // The views go before the cells they read, as when the program ends.
  windowManager_->destroy();
  settle();
}

QWidget& Journey::window() const {
  return *windowManager_->window();
}

QWindow* Journey::handle() const {
  return window().windowHandle();
}

void Journey::settle() {
  drainEvents();
}

std::vector<ScreenControl> Journey::onScreen() const {
  std::vector<ScreenControl> elements = visibleElements(&window());
  // Menus and popups open as windows of their own over the main one.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top == &window() || !top->isVisible() || top->windowType() == Qt::ToolTip) continue;
    std::vector<ScreenControl> more = visibleElements(top);
    elements.insert(elements.end(), more.begin(), more.end());
  }
  return elements;
}

std::vector<ScreenControl> Journey::findAll(const QString& name) const {
  const std::vector<ScreenControl> elements = onScreen();
  std::vector<ScreenControl> matches;
  std::copy_if(elements.begin(), elements.end(), std::back_inserter(matches),
               [&name](const ScreenControl& c) { return c.answersTo(name); });
  return matches;
}

std::optional<ScreenControl> Journey::find(const QString& name) const {
  std::vector<ScreenControl> matches = findAll(name);
  // A word shown both as a heading and on a button means the button.
  if (matches.size() > 1) {
    std::vector<ScreenControl> pressable;
    std::copy_if(matches.begin(), matches.end(), std::back_inserter(pressable),
                 [](const ScreenControl& c) { return isPressableRole(c.role); });
    if (!pressable.empty()) matches = pressable;
  }
  if (matches.size() == 1) return matches.front();
  ADD_FAILURE() << (matches.empty() ? "nothing on screen is called \"" : "several things are called \"")
                << name.toStdString() << "\"; on screen:\n"
                << describeElements(matches.empty() ? onScreen() : matches).toStdString();
  return std::nullopt;
}

std::vector<ScreenControl> Journey::controlsIn(const QString& area) const {
  std::vector<ScreenControl> controls;
  const auto holder = find(area);
  auto* widget = holder ? qobject_cast<QWidget*>(holder->object.data()) : nullptr;
  if (!widget) return controls;
  for (const ScreenControl& element : visibleElements(widget)) {
    if (element.object != holder->object && (isPressableRole(element.role) || element.looksPressable)) {
      controls.push_back(element);
    }
  }
  return controls;
}

bool Journey::sees(const QString& name) const {
  const std::vector<ScreenControl> elements = onScreen();
  return std::any_of(elements.begin(), elements.end(),
                     [&name](const ScreenControl& c) { return c.answersTo(name); });
}

bool Journey::inView(const ScreenControl& control) const {
  QWidget* widget = control.host;
  if (!widget) return false;
  QRect shown = control.rect;
  for (QWidget* up = widget; up; up = up->parentWidget()) {
    shown &= globalRect(up);
    if (up->isWindow()) break;
  }
  return shown == control.rect;
}

void Journey::wheel(const QPoint& global, const QPoint& angleDelta) {
  QWidget* target = widgetAt(global, &window());
  if (!target) {
    ADD_FAILURE() << "nothing to turn the wheel over at " << global.x() << "," << global.y();
    return;
  }
  // What a widget leaves goes on to its parent, as Qt hands on a wheel event from the screen.
  for (QWidget* under = target; under; under = under->parentWidget()) {
    QWheelEvent event(under->mapFromGlobal(QPointF(global)), QPointF(global), QPoint(),
                      angleDelta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    const bool handled = QApplication::sendEvent(under, &event);
    if ((handled && event.isAccepted()) || under->isWindow() ||
        under->testAttribute(Qt::WA_NoMousePropagation)) {
      break;
    }
  }
  settle();
}

void Journey::wheel(const QPoint& global, int notches) {
  // The notches come as one event, as from a quick spin; scrolled down, the angle is negative.
  wheel(global, QPoint(0, -notches * QWheelEvent::DefaultDeltasPerStep));
}

void Journey::wheel(const ScreenControl& over, const QPoint& angleDelta) {
  wheel(over.rect.center(), angleDelta);
}

ScreenControl Journey::bringIntoView(const ScreenControl& control) {
  QWidget* host = control.host;
  QAbstractScrollArea* area = scrollAreaAround(host);
  if (!area || inView(control)) return control;
  QScrollBar* bar = area->verticalScrollBar();
  const QRect page = globalRect(area->viewport());
  const QPoint over = bar->isVisible() ? globalRect(bar).center() : page.center();
  // Spins of as many notches as the distance asks (the bar takes at most a page a spin).
  const int pixelsPerNotch = std::max(1, QApplication::wheelScrollLines() * bar->singleStep());
  // A painted element moves with the widget it is painted in.
  const QPoint hostAt = globalRect(host).topLeft();
  ScreenControl moved = control;
  for (int spin = 0; spin < 20; ++spin) {
    moved.rect = control.rect.translated(globalRect(host).topLeft() - hostAt);
    if (page.contains(moved.rect.topLeft()) && page.contains(moved.rect.bottomRight())) break;
    const int distance = moved.rect.center().y() - page.center().y();
    const int before = bar->value();
    wheel(over, distance / pixelsPerNotch + (distance < 0 ? -1 : 1));
    if (bar->value() == before) break;
  }
  moved.rect = control.rect.translated(globalRect(host).topLeft() - hostAt);
  return moved;
}

void Journey::click(const QString& name) {
  if (const auto control = find(name)) click(*control);
}

void Journey::clickIn(const QString& area, const QString& name) {
  for (const ScreenControl& control : controlsIn(area)) {
    if (control.answersTo(name)) return click(control);
  }
  ADD_FAILURE() << "no \"" << name.toStdString() << "\" in " << area.toStdString();
}

void Journey::click(const ScreenControl& shown, Qt::KeyboardModifiers modifiers) {
  const ScreenControl control = bringIntoView(shown);
  QWidget* target = windowOf(control, &window());
  const QPoint at = target->mapFromGlobal(control.rect.center());
  QTest::mouseMove(target->windowHandle(), at);
  QTest::mouseClick(target->windowHandle(), Qt::LeftButton, modifiers, at);
  settle();
}

void Journey::doubleClick(const ScreenControl& shown) {
  const ScreenControl control = bringIntoView(shown);
  QWidget* target = windowOf(control, &window());
  const QPoint at = target->mapFromGlobal(control.rect.center());
  QTest::mouseMove(target->windowHandle(), at);
  QTest::mouseDClick(target->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  settle();
}

void Journey::drag(const QPoint& from, const QPoint& to) {
  constexpr int kSteps = 8;
  QTest::mouseMove(handle(), from);
  QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, from);
  for (int step = 1; step <= kSteps; ++step) {
    QTest::mouseMove(handle(), from + (to - from) * step / kSteps);
    settle();
  }
  QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, to);
  settle();
}

void Journey::restMouse() {
  QTest::mouseMove(handle(), QPoint(window().width() / 2, 12));
  settle();
}

void Journey::clickAt(const QPoint& inWindow) {
  QTest::mouseMove(handle(), inWindow);
  QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, inWindow);
  settle();
}

void Journey::hoverTheDashboardCorner() {
  const auto tile = find(QStringLiteral("Timer"));
  QWidget* panel = tile ? tile->host.data() : nullptr;
  while (panel && !panel->inherits("nolvex::HeroPanelContent")) panel = panel->parentWidget();
  ASSERT_TRUE(panel) << "no dashboard on the home screen";
  QTest::mouseMove(handle(), panel->mapTo(&window(), QPoint(panel->width() - 30, 24)));
  settle();
}

void Journey::tapAt(const QPoint& inWindow) {
  static QPointingDevice* const screen = QTest::createTouchDevice();
  QTest::touchEvent(handle(), screen).press(0, inWindow);
  QTest::touchEvent(handle(), screen).release(0, inWindow);
  settle();
}

void Journey::drag(const ScreenControl& from, const QPoint& offset) {
  const QPoint start = window().mapFromGlobal(from.rect.center());
  drag(start, start + offset);
}

void Journey::press(const QKeySequence& keys) {
  for (int i = 0; i < keys.count(); ++i) {
    const QKeyCombination combination = keys[i];
    QWindow* target = QApplication::activePopupWidget()
                          ? QApplication::activePopupWidget()->windowHandle()
                          : handle();
    QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
    settle();
  }
}

void Journey::type(const QString& text) {
  for (const QChar ch : text) {
    const QString one(ch);
    const char ascii = ch.toLatin1();
    // Letters and digits are sent as their keys, as a keyboard would; anything else as text.
    const Qt::Key key = ch.isLetterOrNumber() && ascii
                            ? static_cast<Qt::Key>(QChar(ch).toUpper().unicode())
                            : (ch == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown);
    QTest::sendKeyEvent(QTest::Press, handle(), key, one, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, handle(), key, one, Qt::NoModifier);
  }
  settle();
}

void Journey::runCommand(const QString& command) {
  press(QKeySequence(Qt::CTRL | Qt::Key_K));
  type(command);
  press(QKeySequence(Qt::Key_Return));
}

void Journey::capture(const QString& text) {
  press(QKeySequence(Qt::CTRL | Qt::Key_N));
  type(text);
  press(QKeySequence(Qt::Key_Return));
}

QWidget* Journey::focused() const {
  return QApplication::focusWidget();
}

void Journey::switchView(const QString& view) {
  click(QStringLiteral("Timeline view — switch view"));
  click(view);
}

bool Journey::tabTo(const QString& name, int limit) {
  for (int i = 0; i < limit && focusedName() != name; ++i) press(QKeySequence(Qt::Key_Tab));
  return focusedName() == name;
}

QString Journey::focusedName() const {
  QWidget* widget = focused();
  if (!widget) return {};
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
  return node ? node->text(QAccessible::Name) : QString();
}

ScreenState Journey::screenState() {
  settle();
  ScreenState state;
  state.picture = window().grab().toImage();
  state.layers = layersOver(window());
  state.fileDialogs = static_cast<int>(filePicker_->saveRequests.size() +
                                       filePicker_->openRequests.size() +
                                       filePicker_->pickedKinds.size());
  state.writes = writes_;
  return state;
}

std::vector<TaskBlock> Journey::tasks() {
  auto rows = container().read(databaseProvider)->getAllBlocks();
  if (!rows) {
    ADD_FAILURE() << rows.error().toStdString();
    return {};
  }
  return *rows;
}

std::optional<TaskBlock> Journey::taskTitled(const QString& title) {
  for (const TaskBlock& task : tasks()) {
    if (task.title == title) return task;
  }
  return std::nullopt;
}

}  // namespace nolvex::testing

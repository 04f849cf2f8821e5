/*
 * Edits a title and saves it through a callback, with flush() as the one place that saves. The
 * typing pause, Enter, focus loss, an outside click, a change of task and destruction all lead
 * there. lastSaved_ makes repeated flushes harmless: text equal to it is not saved again.
 */
#include "widgets/inspector/TitleField.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QTimer>
#include <exception>

#include "core/Diagnostics.h"

namespace nolvex {

namespace {

constexpr const char* kTitleFontFamily = "SpaceGrotesk";

}  // namespace

TitleField::TitleField(SaveTitle save, QWidget* parent)
    : QLineEdit(parent), save_(std::move(save)), pause_(new QTimer(this)) {
  setObjectName(QStringLiteral("InspectorTitleField"));
  setAccessibleName(QStringLiteral("Title"));
  setFrame(false);
  setPlaceholderText(QStringLiteral("Untitled"));
  QFont bold = font();
  bold.setFamily(QString::fromLatin1(kTitleFontFamily));
  bold.setBold(true);
  setFont(bold);
  setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
  pause_->setSingleShot(true);
  pause_->setInterval(kSavePauseMs);
  connect(pause_, &QTimer::timeout, this, [this] { flush(); });
  // textEdited fires for the user's typing but not for setText(), so showing another task never
  // starts the pause.
  connect(this, &QLineEdit::textEdited, this, [this] { pause_->start(); });
  connect(this, &QLineEdit::returnPressed, this, [this] { flush(); });
  // A click on a widget that takes no focus causes no focus loss here, so presses are watched
  // across the application.
  qApp->installEventFilter(this);
}

TitleField::~TitleField() {
  qApp->removeEventFilter(this);
  flush();
}

void TitleField::showTask(const QString& taskId, const QString& title, bool hasIcon,
                          bool locked) {
  if (taskId != taskId_) {
    // Must come before the text is replaced, while the field still holds what was typed for the
    // previous task.
    if (!taskId_.isEmpty()) flush(taskId_);
    taskId_ = taskId;
    lastSaved_ = title;
    setText(title);
  }
  setPlaceholderText(hasIcon ? QStringLiteral("Named by icon") : QStringLiteral("Untitled"));
  setEnabled(!locked);
}

void TitleField::flush(const std::optional<QString>& taskId) {
  pause_->stop();
  const QString typed = text();
  if (typed == lastSaved_) return;
  // Set before save_ runs, so a flush caused by the callback finds nothing left to save.
  lastSaved_ = typed;
  const QString target = taskId.value_or(taskId_);
  if (target.isEmpty() || !save_) return;
  try {
    save_(target, typed);
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("could not save the title"), QString::fromUtf8(error.what()));
  }
}

void TitleField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  flush();
}

bool TitleField::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && pause_->isActive()) {
    auto* target = qobject_cast<QWidget*>(watched);
    // Clicks in the field or its child widgets are part of editing and leave the pause running.
    if (target && target != this && !isAncestorOf(target)) flush();
  }
  return QLineEdit::eventFilter(watched, event);
}

}  // namespace nolvex

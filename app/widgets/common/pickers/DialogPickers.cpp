/*
 * Opens a date or time dialog on a modal layer over a widget and passes the user's choice to a
 * callback. Both pickers share one template, which routes every way of closing through the layer's
 * finished signal and lets only the first reply through.
 */
#include "widgets/common/pickers/DialogPickers.h"

#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/pickers/PickerDialogs.h"

namespace nolvex {
namespace {

constexpr QSize kDateSize{340, 380};
constexpr QSize kTimeSize{300, 190};

// Shows the dialog on its layer and answers exactly once: the choice, or none when the dialog is
// cancelled or dismissed in any other way.
template <class Dialog, class Value>
void openPicker(Container& container, QWidget* over, Dialog* dialog, QSize size,
                std::function<void(std::optional<Value>)> answer) {
  // Shared, since the chosen and the finished handlers each hold a copy of reply and must see the
  // same spent state.
  auto pending = std::make_shared<std::function<void(std::optional<Value>)>>(std::move(answer));
  const auto reply = [pending](std::optional<Value> value) {
    if (!*pending) return;
    // Taken out and cleared before the call, so a reply arriving while the callback runs finds
    // nothing left to answer.
    auto once = std::move(*pending);
    *pending = nullptr;
    once(value);
  };
  auto* layer = new DialogLayer(container, over, dialog, size);
  QObject::connect(dialog, &Dialog::chosen, layer, [reply, layer](Value value) {
    // The value goes first: dismissing may raise finished, whose empty answer must find the
    // callback already used.
    reply(value);
    layer->dismiss();
  });
  QObject::connect(dialog, &Dialog::cancelled, layer, [layer] { layer->dismiss(); });
  QObject::connect(layer, &ModalLayer::finished, layer, [reply] { reply(std::nullopt); });
}

}  // namespace

void DialogPickers::pickDate(QWidget* over, const DatePickRequest& request,
                             std::function<void(std::optional<QDate>)> answer) {
  // With nothing to lay a dialog over, the caller still gets its answer, at once and empty.
  if (!over) {
    answer(std::nullopt);
    return;
  }
  openPicker<DatePickerDialog, QDate>(container_, over, new DatePickerDialog(container_, request),
                                      kDateSize, std::move(answer));
}

void DialogPickers::pickTime(QWidget* over, const TimePickRequest& request,
                             std::function<void(std::optional<QTime>)> answer) {
  if (!over) {
    answer(std::nullopt);
    return;
  }
  openPicker<TimePickerDialog, QTime>(container_, over, new TimePickerDialog(container_, request),
                                      kTimeSize, std::move(answer));
}
}  // namespace nolvex

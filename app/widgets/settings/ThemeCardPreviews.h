#pragma once
// The pictures of the theme cards, made once away from the interface thread and kept for the
// run: a pack's background picture, and a still frame of its painted scene.

#include <QImage>
#include <QObject>
#include <QSize>
#include <functional>
#include <optional>

#include "theme/LiveSceneKind.h"

namespace nolvex {

class Container;
struct ThemeImageRef;

// The width at which a card's background picture is decoded.
inline constexpr int kThemeCardDecodeWidth = 480;

// The picture of ref decoded at kThemeCardDecodeWidth: at once (answering it) when it is kept,
// else none now and done later on the interface thread, while receiver lives (a null image when
// it cannot be had). Local pictures decode in a worker; online ones come through the planner's
// HTTP client.
std::optional<QImage> themeCardPicture(Container& container, const ThemeImageRef& ref,
                                       QObject* receiver, std::function<void(QImage)> done);

// The pack's still scene frame at that size and pixel ratio, in the same way: at once when kept,
// else painted in a worker and handed to done later.
std::optional<QImage> themeCardSceneFrame(const QString& packId, LiveSceneKind kind, QSize size,
                                          qreal ratio, QObject* receiver,
                                          std::function<void(QImage)> done);

// Forgets every kept picture and frame (tests and the benchmark start cold).
void forgetThemeCardPreviews();

}  // namespace nolvex

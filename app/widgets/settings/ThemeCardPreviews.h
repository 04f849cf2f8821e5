#pragma once
// The pictures of the theme cards, made once and kept for the run: a pack's background picture
// decoded away from the interface thread, and a still frame of its painted scene.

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

// The still frame of the scene at that size and pixel ratio, painted on first use.
const QImage& themeCardSceneFrame(const QString& packId, LiveSceneKind kind, QSize size,
                                  qreal ratio);

// Forgets every kept picture and frame (tests and the benchmark start cold).
void forgetThemeCardPreviews();

}  // namespace nolvex

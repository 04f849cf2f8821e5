#pragma once
// The form of every scene routine: it draws a whole layer of a scene in the coordinates of an
// area of that size at scene time t (seconds), and keeps nothing between calls.

#include <QSizeF>

namespace nolvex {
class DrawCanvas;
}

namespace nolvex::scene {

using SceneRoutine = void (*)(DrawCanvas& canvas, QSizeF size, double t);

}  // namespace nolvex::scene

// Draws the bunny's sprite sheet and writes it with its atlas: every animation frame painted
// with QPainter as a white and light-grey bunny facing right (so a multiplying tint shows the
// coat where the sheet is white), trimmed to its opaque pixels and packed in rows. Run once by
// hand; the two files are committed as assets.
//
//   write_companion_sprites app/widgets/companion/resources/assets/companion
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/Json.h"

namespace {

constexpr int kSpriteFrame = 64;  // side of the frame square, in sheet pixels
// The width is fixed and the height follows from the packing, so more frames make the sheet
// taller.
constexpr int kSpriteSheetWidth = 1024;
constexpr double kSpriteGroundY = 61;  // where the feet stand inside the frame square
constexpr double kSpriteScale = 0.9;

const QColor kSpriteFur(0xFF, 0xFF, 0xFF);
// Under a multiplying tint a grey darkens the coat in proportion: 0xE6 is 230 of 255, so shaded
// parts come out at about 90 % of the tint.
const QColor kSpriteShade(0xE6, 0xE6, 0xE6);
const QColor kSpriteInnerEar(0xD4, 0xD4, 0xD4);
const QColor kSpriteOutline(0x8A, 0x8A, 0x8A);
const QColor kSpriteEye(0x2E, 0x2E, 0x2E);

enum class SpriteEyes { open, closed, happy, half, wide };
enum class SpritePaws { down, up, leftUp, rightUp, wave };

// The defaults are the bunny standing still, and a frame states only what differs from them.
// Positive angles turn clockwise on screen, which is forwards for a bunny facing right.
struct SpritePose {
  double lift = 0;       // feet above the ground
  double squash = 1;     // vertical scale of the whole bunny (wider as it drops)
  double lean = 0;       // degrees, positive leans forward
  double earBack = 8;    // degrees the back ear tilts backwards
  double earFront = -4;  // degrees the front ear tilts (negative forwards)
  double headTilt = 0;   // degrees
  double step = 0;       // -1 … 1, which foot is forward
  SpriteEyes eyes = SpriteEyes::open;
  SpritePaws paws = SpritePaws::down;
  bool mouth = false;
  bool zzz = false;
};

// The name is both the key of the sequence and the prefix of its frame names (walk_0, walk_1), so
// it must be unique. Speed and looping do not affect the drawing; they are passed on to the atlas.
struct SpriteAnimation {
  const char* name;
  int fps;
  bool loop;
  std::vector<SpritePose> poses;
};

// Draws an ear pointing up from its base and turned about it, with the outline pen the caller has
// set. The outer ellipse reaches 2 units below the base so that the head can cover the root: at
// length 19 it spans -19 to 2, and the inner ear -16 to -2. Saving and restoring keeps the cleared
// pen from leaking out.
void drawSpriteEar(QPainter& p, QPointF base, double angle, double length) {
  p.save();
  p.translate(base);
  p.rotate(angle);
  p.setBrush(kSpriteFur);
  p.drawEllipse(QRectF(-3.8, -length, 7.6, length + 2));
  p.setPen(Qt::NoPen);
  p.setBrush(kSpriteInnerEar);
  p.drawEllipse(QRectF(-1.6, -length + 3, 3.2, length - 5));
  p.restore();
}

// Paints one pose into a frame square, back to front, so later shapes cover earlier ones. The
// origin lies between the feet with y growing downwards, which gives body parts negative heights
// and makes squash and lean pivot on the ground. The lift is applied before the scale and so
// counts in unscaled frame pixels.
void drawSpriteBunny(QPainter& p, const SpritePose& pose) {
  p.save();
  p.translate(kSpriteFrame / 2.0, kSpriteGroundY - pose.lift);
  // The width makes up for part of the change in height: a squash of 0.86 widens by 1 + 0.14 × 0.6
  // = 1.084, while 1.06 narrows to 0.964. Both are then multiplied by the overall 0.9.
  p.scale(kSpriteScale * (1 + (1 - pose.squash) * 0.6), kSpriteScale * pose.squash);
  p.rotate(pose.lean);
  p.setRenderHint(QPainter::Antialiasing);
  const QPen outline(kSpriteOutline, 1.3);
  p.setPen(outline);

  // Tail, back foot, body, front foot.
  p.setBrush(kSpriteShade);
  p.drawEllipse(QPointF(-17, -15), 4.5, 4.5);
  p.setBrush(kSpriteFur);
  // The feet move in opposite directions by 3 units per step: at 1 the back foot starts at -18 and
  // the front one at 4, at -1 they start at -12 and -2.
  p.drawEllipse(QRectF(-15 - pose.step * 3, -5, 12, 5.5));
  p.drawEllipse(QPointF(-2, -16), 15, 13);
  p.setPen(Qt::NoPen);
  p.setBrush(kSpriteShade);
  p.drawEllipse(QPointF(2, -10), 8, 5);
  p.setPen(outline);
  p.setBrush(kSpriteFur);
  p.drawEllipse(QRectF(1 + pose.step * 3, -5, 12, 5.5));

  // Head and ears, tilted about the neck.
  p.save();
  p.translate(5, -24);
  p.rotate(pose.headTilt);
  // The back ear goes in before the head, which hides its root. Its tilt is subtracted because
  // backwards is anticlockwise: the default 8 gives -16 degrees.
  drawSpriteEar(p, QPointF(-3, -9), -8 - pose.earBack, 19);
  p.setBrush(kSpriteFur);
  p.drawEllipse(QPointF(2, -5), 12, 11);
  // The front ear lies over the head, and its default tilt gives 6 - 4 = 2 degrees. A slightly
  // smaller head ellipse is then painted again to cover its root.
  drawSpriteEar(p, QPointF(4, -11), 6 + pose.earFront, 20);
  p.setPen(outline);
  p.setBrush(kSpriteFur);
  p.drawEllipse(QPointF(2, -5), 11.4, 10.4);
  p.setPen(Qt::NoPen);
  p.setBrush(kSpriteShade);
  p.drawEllipse(QPointF(7, 0), 3.2, 2.2);  // cheek
  // Eye.
  const QPointF eye(8.5, -6);
  p.setBrush(kSpriteEye);
  QPen eyeLine(kSpriteEye, 1.4, Qt::SolidLine, Qt::RoundCap);
  switch (pose.eyes) {
    case SpriteEyes::open:
      p.drawEllipse(eye, 1.8, 2.3);
      break;
    case SpriteEyes::wide:
      p.drawEllipse(eye, 2.3, 2.8);
      break;
    case SpriteEyes::half:
      // Qt counts these angles in sixteenths of a degree, anticlockwise from three o'clock. Half a
      // turn from 180 degrees is the lower half of the eye, with a flat lid on top.
      p.drawChord(QRectF(eye.x() - 1.9, eye.y() - 2.3, 3.8, 4.6), 180 * 16, 180 * 16);
      break;
    case SpriteEyes::closed:
      // The pen was cleared for the filled shapes, so the two line-drawn eyes have to set their
      // own.
      p.setPen(eyeLine);
      p.setBrush(Qt::NoBrush);
      p.drawLine(eye + QPointF(-2, 0.5), eye + QPointF(2, 0.5));
      break;
    case SpriteEyes::happy:
      p.setPen(eyeLine);
      p.setBrush(Qt::NoBrush);
      // The arc runs from 20 to 160 degrees, over the top, and gives an eye arched upwards.
      p.drawArc(QRectF(eye.x() - 2.2, eye.y() - 1, 4.4, 4), 20 * 16, 140 * 16);
      break;
  }
  // Nose and mouth.
  p.setPen(Qt::NoPen);
  p.setBrush(kSpriteOutline);
  p.drawEllipse(QPointF(13, -3), 1.2, 1);
  if (pose.mouth) {
    p.setBrush(kSpriteEye);
    p.drawEllipse(QPointF(11, 1), 1.6, 1.4);
  }
  p.restore();

  // Front paws.
  p.setPen(outline);
  p.setBrush(kSpriteFur);
  // The left paw is the back one and the right paw the front one. A wave raises only the front
  // paw, and higher than the other raised poses do: to -33 instead of -27.
  const bool backUp = pose.paws == SpritePaws::up || pose.paws == SpritePaws::leftUp;
  const bool frontUp = pose.paws == SpritePaws::up || pose.paws == SpritePaws::rightUp ||
                       pose.paws == SpritePaws::wave;
  p.drawEllipse(backUp ? QPointF(-11, -27) : QPointF(5, -11), 3, 3.6);
  p.drawEllipse(frontUp ? QPointF(pose.paws == SpritePaws::wave ? 22 : 20,
                                  pose.paws == SpritePaws::wave ? -33 : -27)
                        : QPointF(11, -11),
                3, 3.6);
  p.restore();

  if (pose.zzz) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kSpriteOutline, 1.2));
    // Drawn after the bunny's transform is undone, so these are plain frame pixels and the letter
    // stays upright and in place whatever the pose does.
    const QPointF z(48, 10);
    p.drawPolyline(QPolygonF({z, z + QPointF(5, 0), z + QPointF(0, 5), z + QPointF(5, 5)}));
    p.restore();
  }
}

// Starts from the default pose and overwrites the named numbers. A key that matches none of the
// seven names is ignored without a message, so a misspelt one leaves the default standing. The zzz
// flag cannot be set from here.
SpritePose pose(std::initializer_list<std::pair<const char*, double>> changes,
                SpriteEyes eyes = SpriteEyes::open, SpritePaws paws = SpritePaws::down,
                bool mouth = false) {
  SpritePose result;
  for (const auto& [key, value] : changes) {
    const QByteArray name(key);
    if (name == "lift") result.lift = value;
    if (name == "squash") result.squash = value;
    if (name == "lean") result.lean = value;
    if (name == "earBack") result.earBack = value;
    if (name == "earFront") result.earFront = value;
    if (name == "headTilt") result.headTilt = value;
    if (name == "step") result.step = value;
  }
  result.eyes = eyes;
  result.paws = paws;
  result.mouth = mouth;
  return result;
}

// The order of the poses is the order of play, and it also numbers the frame names, so inserting a
// pose renames those after it.
std::vector<SpriteAnimation> spriteAnimations() {
  using E = SpriteEyes;
  using P = SpritePaws;
  // Used for two of the four sleepy frames, in turn with poses without the letter, so the z blinks
  // as the loop runs.
  SpritePose asleep = pose({{"squash", 0.94}, {"earBack", 30}, {"earFront", 24}}, E::closed);
  asleep.zzz = true;
  return {
      {"idle",
       4,
       true,
       {pose({}), pose({{"squash", 0.98}}), pose({}), pose({{"squash", 0.98}}, E::closed)}},
      {"happy",
       10,
       false,
       {pose({{"squash", 0.92}}, E::happy), pose({{"lift", 4}}, E::happy, P::down, true),
        pose({{"lift", 6}}, E::happy, P::down, true), pose({{"lift", 3}}, E::happy),
        pose({{"squash", 0.94}}, E::happy), pose({}, E::happy)}},
      {"cheer",
       10,
       false,
       {pose({{"squash", 0.92}}, E::happy, P::up), pose({{"lift", 5}}, E::happy, P::up, true),
        pose({{"lift", 7}, {"earBack", 16}}, E::happy, P::up, true),
        pose({{"lift", 4}}, E::happy, P::up, true), pose({{"squash", 0.93}}, E::happy, P::up),
        pose({}, E::happy)}},
      {"hello",
       8,
       false,
       {pose({}, E::open, P::wave), pose({{"headTilt", -6}}, E::happy, P::wave, true),
        pose({}, E::happy, P::rightUp, true), pose({{"headTilt", -6}}, E::happy, P::wave, true),
        pose({}, E::happy, P::rightUp), pose({})}},
      {"flail",
       12,
       false,
       {pose({{"lean", -6}}, E::wide, P::leftUp, true),
        pose({{"lean", 6}}, E::wide, P::rightUp, true),
        pose({{"lean", -6}, {"lift", 2}}, E::wide, P::leftUp, true),
        pose({{"lean", 6}, {"lift", 2}}, E::wide, P::rightUp, true),
        pose({{"lean", -4}}, E::wide, P::up, true), pose({})}},
      {"walk",
       8,
       true,
       {pose({{"step", 1}}), pose({{"step", 0}, {"lift", 2}}), pose({{"step", -1}}),
        pose({{"step", 0}, {"lift", 2}})}},
      {"curious",
       6,
       false,
       {pose({{"headTilt", -8}}), pose({{"headTilt", -14}, {"earFront", -14}}, E::wide),
        pose({{"headTilt", -14}, {"earFront", -14}}, E::wide),
        pose({{"headTilt", -8}, {"earFront", -8}}), pose({})}},
      {"sway",
       4,
       true,
       {pose({{"lean", -5}}), pose({{"lean", 0}}), pose({{"lean", 5}}), pose({{"lean", 0}})}},
      {"bored",
       4,
       false,
       {pose({}, E::half), pose({{"earBack", 24}, {"earFront", 18}}, E::half),
        pose({{"earBack", 34}, {"earFront", 28}, {"squash", 0.96}}, E::half),
        pose({{"earBack", 34}, {"earFront", 28}, {"squash", 0.96}}, E::closed),
        pose({{"earBack", 24}, {"earFront", 18}}, E::half), pose({}, E::half)}},
      {"vibing",
       6,
       true,
       {pose({{"lean", -4}, {"headTilt", -5}}, E::happy), pose({{"squash", 0.95}}, E::happy),
        pose({{"lean", 4}, {"headTilt", 5}}, E::happy), pose({{"squash", 0.95}}, E::happy)}},
      {"jump",
       12,
       false,
       {pose({{"squash", 0.86}}), pose({{"lift", 6}, {"squash", 1.06}}, E::wide),
        pose({{"lift", 10}, {"earBack", 22}}, E::wide, P::up),
        pose({{"lift", 8}, {"earBack", 26}}, E::open, P::up), pose({{"lift", 3}}),
        pose({{"squash", 0.88}})}},
      {"sleepy",
       2,
       true,
       {pose({{"squash", 0.96}, {"earBack", 26}, {"earFront", 20}}, E::half), asleep,
        pose({{"squash", 0.95}, {"earBack", 30}, {"earFront", 24}}, E::closed), asleep}},
      {"dance",
       10,
       false,
       {pose({{"lean", -8}}, E::happy, P::leftUp), pose({{"lift", 3}}, E::happy, P::up, true),
        pose({{"lean", 8}}, E::happy, P::rightUp), pose({{"lift", 3}}, E::happy, P::up, true),
        pose({{"lean", -8}, {"step", 1}}, E::happy, P::leftUp),
        pose({{"lean", 8}, {"step", -1}}, E::happy, P::rightUp),
        pose({{"lift", 5}}, E::happy, P::up, true), pose({}, E::happy)}},
      {"excited",
       12,
       false,
       {pose({{"squash", 0.9}}, E::wide), pose({{"lift", 5}}, E::wide, P::up, true),
        pose({{"squash", 0.9}}, E::wide), pose({{"lift", 5}}, E::wide, P::up, true),
        pose({{"squash", 0.92}}, E::happy), pose({}, E::happy)}},
  };
}

// The smallest rectangle holding every pixel that is not fully transparent.
QRect opaqueBounds(const QImage& image) {
  // The edges start inside out, so the first visible pixel sets all four. If there is none, right
  // stays at -1 and the result is an empty rectangle.
  int left = image.width();
  int top = image.height();
  int right = -1;
  int bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    // Reading a row as QRgb needs an image with 32 bits per pixel, as the frames are.
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(row[x]) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Both corners are inclusive: a single pixel at (3, 5) gives a rectangle 1 wide and 1 high.
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plug-in when the application object is built, so this has to come first;
  // it lets the tool run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_companion_sprites FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }

  // A drawn frame waits here with its trimmed area and its place, because the sheet's height is
  // known only after the last one is packed.
  struct PlacedFrame {
    QImage image;
    QRect bounds;
    QPoint at;
  };
  std::vector<PlacedFrame> placed;
  nolvex::Json regions = nolvex::Json::object();
  nolvex::Json sequences = nolvex::Json::object();
  QPoint cursor(0, 0);
  int rowHeight = 0;
  for (const SpriteAnimation& animation : spriteAnimations()) {
    nolvex::Json frames = nolvex::Json::array();
    int index = 0;
    for (const SpritePose& framePose : animation.poses) {
      QImage frame(kSpriteFrame, kSpriteFrame, QImage::Format_ARGB32_Premultiplied);
      frame.fill(Qt::transparent);
      {
        // The inner scope ends the painter before the frame's pixels are read and the image is
        // copied.
        QPainter painter(&frame);
        drawSpriteBunny(painter, framePose);
      }
      const QRect bounds = opaqueBounds(frame);
      // Frames fill a row from left to right, and one that would cross the right edge opens a new
      // row below the tallest so far. At x = 1000 a frame 30 wide would end at 1030, so it wraps;
      // one 24 wide just fits.
      if (cursor.x() + bounds.width() > kSpriteSheetWidth) {
        cursor = QPoint(0, cursor.y() + rowHeight + 1);
        rowHeight = 0;
      }
      const std::string name = std::string(animation.name) + "_" + std::to_string(index++);
      // The offsets record where the trimmed piece sat in the 64-pixel square, so that frames of
      // different sizes can be lined up again.
      regions[name] = {{"x", cursor.x()},      {"y", cursor.y()},       {"w", bounds.width()},
                       {"h", bounds.height()}, {"offX", bounds.left()}, {"offY", bounds.top()}};
      frames.push_back({{"body", name}, {"ground", static_cast<int>(std::lround(framePose.lift))}});
      placed.push_back({frame, bounds, cursor});
      // One empty pixel separates neighbours, as it does the rows.
      cursor.rx() += bounds.width() + 1;
      rowHeight = std::max(rowHeight, bounds.height());
    }
    sequences[animation.name] = {
        {"fps", animation.fps}, {"loop", animation.loop}, {"frames", frames}};
  }

  // The last row has not been added to the cursor yet, hence its height is added here.
  QImage sheet(kSpriteSheetWidth, cursor.y() + rowHeight, QImage::Format_ARGB32);
  sheet.fill(Qt::transparent);
  {
    QPainter painter(&sheet);
    // Copies pixels with their alpha instead of blending them; the frames do not overlap, so
    // nothing is overwritten.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const PlacedFrame& frame : placed) painter.drawImage(frame.at, frame.image, frame.bounds);
  }
  // The image name in the atlas has to match the file saved just below.
  const nolvex::Json atlas = {
      {"meta", {{"frameSize", kSpriteFrame}, {"image", "companion_atlas.png"}}},
      {"regions", regions},
      {"sequences", sequences}};
  if (!sheet.save(folder.filePath("companion_atlas.png"), "PNG")) {
    std::fprintf(stderr, "cannot write the sheet\n");
    return 1;
  }
  QFile file(folder.filePath("companion_atlas.json"));
  // The atlas is written second, so a failure here leaves the new sheet on disk without its
  // matching atlas.
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(QByteArray::fromStdString(atlas.dump(1)) + "\n") < 0) {
    std::fprintf(stderr, "cannot write the atlas\n");
    return 1;
  }
  return 0;
}

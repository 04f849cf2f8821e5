/*
 * Keeps two constant tables of faces and appends a randomly drawn one to some remarks. Both tables
 * are read through the same lookup, which gives an empty list for an unknown name, and pick turns
 * that into no face. Draws advance the generator held by the object, so the faces chosen depend on
 * the seed and on the order of calls.
 */
#include "models/companion/CompanionFaces.h"

#include <map>

namespace nolvex {
namespace {

using FaceTable = std::map<QString, QStringList>;

const FaceTable& facesByAnimation() {
  // Built on the first call and kept until the process ends, so the list references handed out by
  // the public lookups stay valid. The map sorts by key, so names come out alphabetically and not
  // as written here.
  static const FaceTable table{
      {"happy", {"(◕‿◕)", "(＾▽＾)", "ʘ‿ʘ", "(*^‿^*)", "(´ ▽ `)"}},
      {"cheer", {"٩(◕‿◕)۶", "ヽ(•‿•)ノ", "\\(^o^)/", "ヽ(￣▽￣)ノ"}},
      {"jump", {"(＾０＾)ノ", "└(>o<)┘", "ヽ(•‿•)ノ"}},
      {"flail", {"ᕕ( ᐛ )ᕗ", "＼(°o°)／", "ヽ(๏∀๏ )ﾉ"}},
      {"sleepy", {"(－_－) zzZ", "(u_u)", "(-.-)zzZ"}},
      {"bored", {"(=_=)", "(¬_¬)", "(￣ー￣)"}},
      {"sway", {"(・ω・)", "(´・ω・)", "(・-・)"}},
      {"vibing", {"(¬‿¬)", "(≖‿≖)", "(￣ω￣)"}},
      {"held", {"(っ˘ω˘ς)", "(´･_･`)", "(⊃｡•́‿•̀｡)⊃"}},
      {"talking", {"(・o・)", "(・ω・)", "(´･ω･`)"}},
      {"walk", {"(・_・)", "(￣ー￣)"}},
      {"idle", {"(・ω・)", "(・-・)", "(¬‿¬)"}},
  };
  return table;
}

const FaceTable& facesByFeeling() {
  static const FaceTable table{
      {"confused", {"(・・？)", "(◎_◎)", "(o_O)", "(・_・？)"}},
      {"love", {"(♥‿♥)", "(｡♥‿♥｡)", "(´∀｀)♡", "(っ˘з˘)っ"}},
      {"smug", {"(¬‿¬)", "(・∀・)", "( ͡° ͜ʖ ͡°)"}},
      {"wink", {"(^_-)", "(^_-)-☆", "(◕‿◕)b"}},
      {"shrug", {"¯\\_(ツ)_/¯", "┐(´～`)┌", "╮(╯_╰)╭"}},
      {"sad", {"(._.)", "(；_；)", "(╥﹏╥)", "(ノ_<)"}},
      {"angry", {"(`_´)ゞ", "(╬ Ò﹏Ó)", "ヽ(`Д´)ﾉ"}},
      {"dead", {"(x_x)", "(×_×)", "(@_@)"}},
      {"surprised", {"(°ロ°)", "(◎_◎)", "(・o・)"}},
  };
  return table;
}

const QStringList& facesIn(const FaceTable& table, const QString& name) {
  // Unknown names need a list that outlives the call, because the result is a reference; a local
  // one would dangle.
  static const QStringList none;
  const auto found = table.find(name);
  return found == table.end() ? none : found->second;
}

QStringList faceTableNames(const FaceTable& table) {
  QStringList names;
  for (const auto& [name, faces] : table) names.append(name);
  return names;
}

// A text ending in one of these already ends in a face.
bool endsInFace(const QString& text) {
  // Only the last character is looked at. 0x00AF is the raised bar that closes the shrug face, and
  // 0x2606 is the star that closes one of the winks.
  return text.endsWith(QLatin1Char(')')) || text.endsWith(QChar(0x00AF)) ||
         text.endsWith(QChar(0x2606));
}

}  // namespace

CompanionFaces::CompanionFaces() : rng_(platformSeededRng()) {}

QString CompanionFaces::dress(const QString& text, const std::optional<QString>& animation,
                              const std::optional<QString>& feeling) {
  // With a chance of 0.45, a draw of 0.30 goes on to add a face and 0.60 returns the text alone.
  // The draw comes before the other checks, so each call uses up random numbers even when the text
  // stays as it is.
  if (drawUnit(rng_) > kDressChance) return text;
  if (endsInFace(text)) return text;
  std::optional<QString> face;
  // A given feeling wins outright: if its name is unknown, no face is added and the animation is
  // not tried instead.
  if (feeling) {
    face = named(*feeling);
  } else if (animation) {
    face = forAnimation(*animation);
  }
  return face ? text + QLatin1Char(' ') + *face : text;
}

std::optional<QString> CompanionFaces::forAnimation(const QString& animation) {
  return pick(animationFaces(animation));
}

std::optional<QString> CompanionFaces::named(const QString& feeling) {
  return pick(feelingFaces(feeling));
}

const QStringList& CompanionFaces::animationFaces(const QString& animation) {
  return facesIn(facesByAnimation(), animation);
}

const QStringList& CompanionFaces::feelingFaces(const QString& feeling) {
  return facesIn(facesByFeeling(), feeling);
}

QStringList CompanionFaces::animationNames() {
  return faceTableNames(facesByAnimation());
}

QStringList CompanionFaces::feelingNames() {
  return faceTableNames(facesByFeeling());
}

std::optional<QString> CompanionFaces::pick(const QStringList& faces) {
  // drawIndex answers 0 for an empty list, and at(0) would then be out of range, so emptiness is
  // handled first.
  if (faces.isEmpty()) return std::nullopt;
  return faces.at(drawIndex(rng_, static_cast<int>(faces.size())));
}

}  // namespace nolvex

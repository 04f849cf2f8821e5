/*
 * Turns a fixed table of emoji rows into sticker objects and answers searches from the result. The
 * first call to all() walks the table, builds an id, a name, a picture address and keywords for
 * each row, and keeps the list in a static that later calls share. search() filters that same list
 * with Sticker::matches and returns copies, so callers can change their results without touching
 * the shared list. Nothing here sorts, so the table's order carries through to both.
 */
#include "utils/stickers/NotoAnimatedEmoji.h"

#include <array>
#include <initializer_list>

#include "BuildSettings.h"

namespace nolvex {
namespace {

struct EmojiRow {
  const char* code;
  const char* name;
  // These must be written in lower case, because Sticker::matches lower-cases the query but
  // compares keywords as stored. The list doesn't own its elements: the arrays behind it live as
  // long as the namespace-scope table, which is initialised in place.
  std::initializer_list<const char*> keywords;
};

// The order here is the order of search results and of the sticker sheet's grid.
const std::array<EmojiRow, NotoAnimatedEmoji::kCount> kNotoEmojiRows{{
    {"1f600", "grin", {"happy", "smile", "face"}},
    {"1f602", "crying laughing", {"lol", "laugh", "funny", "haha"}},
    {"1f923", "rolling laughing", {"rofl", "laugh", "funny"}},
    {"1f60d", "heart eyes", {"love", "crush", "adore"}},
    {"1f970", "smiling hearts", {"love", "aww", "sweet"}},
    {"1f618", "blowing kiss", {"kiss", "love"}},
    {"1f60e", "sunglasses", {"cool", "sunglasses"}},
    {"1f929", "star struck", {"wow", "amazed", "stars"}},
    {"1f973", "party face", {"party", "celebrate", "birthday"}},
    {"1f971", "yawn", {"tired", "sleepy", "bored"}},
    {"1f634", "sleeping", {"sleep", "tired", "zzz"}},
    {"1f62d", "sobbing", {"cry", "sad", "tears"}},
    {"1f622", "crying", {"cry", "sad"}},
    {"1f621", "rage", {"angry", "mad", "furious"}},
    {"1f624", "steam nose", {"angry", "annoyed"}},
    {"1f914", "thinking", {"think", "hmm", "wonder"}},
    {"1f644", "eye roll", {"annoyed", "whatever", "ugh"}},
    {"1f610", "neutral", {"meh", "blank", "straight"}},
    {"1f631", "scream", {"shock", "scared", "omg"}},
    {"1f92f", "mind blown", {"shock", "wow", "explode"}},
    {"1f974", "woozy", {"dizzy", "drunk", "confused"}},
    {"1f925", "lying", {"pinocchio", "liar", "nose"}},
    {"1f92b", "shush", {"quiet", "secret", "hush"}},
    {"1f60f", "smirk", {"smug", "sly", "cheeky"}},
    {"1f60c", "relieved", {"calm", "content", "chill"}},
    {"1f637", "mask", {"sick", "ill", "mask"}},
    {"1f915", "bandage", {"hurt", "injured", "ouch"}},
    {"1f92e", "vomiting", {"sick", "gross", "yuck"}},
    {"1f480", "skull", {"dead", "died", "rip"}},
    {"1f47b", "ghost", {"spooky", "boo", "halloween"}},
    {"1f440", "eyes", {"looking", "watching", "sus"}},
    {"1f44d", "thumbs up", {"yes", "good", "ok", "like"}},
    {"1f44e", "thumbs down", {"no", "bad", "dislike"}},
    {"1f44f", "clap", {"applause", "well done", "bravo"}},
    {"1f64f", "pray", {"please", "thanks", "hope"}},
    {"1f4aa", "flex", {"strong", "muscle", "gym"}},
    {"1f91d", "handshake", {"deal", "agree", "team"}},
    {"270c_fe0f", "peace", {"victory", "peace", "two"}},
    {"1f525", "fire", {"hot", "lit", "flame", "burn"}},
    {"2728", "sparkles", {"shiny", "magic", "clean"}},
    {"1f389", "party popper", {"tada", "congrats", "hooray"}},
    {"1f38a", "confetti", {"yay", "congrats", "festive"}},
    {"1f388", "balloon", {"birthday", "float", "festive"}},
    {"1f382", "birthday cake", {"cake", "birthday", "candles"}},
    {"1f381", "gift", {"present", "wrapped", "surprise"}},
    {"1f3c6", "trophy", {"win", "award", "champion"}},
    {"1f680", "rocket", {"launch", "ship", "space"}},
    {"1f308", "rainbow", {"pride", "colorful", "hope"}},
    {"26a1", "lightning", {"zap", "electric", "power"}},
    {"1f4af", "hundred", {"100", "perfect", "score"}},
    {"2764_fe0f", "red heart", {"love", "heart"}},
    {"1f494", "broken heart", {"heartbreak", "sad", "hurt"}},
    {"1f496", "sparkling heart", {"love", "sparkle"}},
    {"1f609", "wink", {"flirt", "joke", "playful"}},
    {"1f607", "halo", {"angel", "innocent", "saint"}},
    {"1f643", "upside down", {"silly", "sarcasm", "irony"}},
    {"1f917", "hug", {"hugs", "embrace", "warm"}},
    {"1f92a", "zany", {"crazy", "goofy", "wild"}},
    {"1f97a", "pleading", {"puppy eyes", "please", "beg"}},
    {"1f62c", "grimace", {"awkward", "yikes", "oops"}},
    {"1f913", "nerd", {"geek", "smart", "glasses"}},
    {"1f920", "cowboy", {"yeehaw", "hat", "western"}},
    {"1f921", "clown", {"joker", "circus", "silly"}},
    {"1f916", "robot", {"bot", "machine", "ai"}},
    {"1f44b", "wave", {"hello", "hi", "bye"}},
}};

std::vector<Sticker> buildNotoStickers() {
  const QUrl host(QString::fromUtf8(build::kStickerHostUrl));
  std::vector<Sticker> stickers;
  // The table's size is fixed by kCount, so adding or removing a row means changing that constant
  // too: an extra row fails to compile, while a missing one leaves an empty row with null pointers
  // at the end.
  stickers.reserve(kNotoEmojiRows.size());
  for (const EmojiRow& row : kNotoEmojiRows) {
    Sticker sticker;
    const QString code = QString::fromLatin1(row.code);
    sticker.id = QStringLiteral("noto-") + code;
    sticker.name = QString::fromUtf8(row.name);
    // The path starts with a slash, so resolving keeps the host's scheme and authority and
    // replaces whatever path the host address has. The code 1f600 gives
    // /s/e/notoemoji/latest/1f600/512.webp there.
    sticker.url = host.resolved(QUrl(stickerPicturePath(code)));
    for (const char* keyword : row.keywords) sticker.keywords.append(QString::fromUtf8(keyword));
    stickers.push_back(std::move(sticker));
  }
  return stickers;
}

}  // namespace

// The static is initialised on the first call, and C++ makes that initialisation thread-safe. The
// returned reference stays valid until static destruction at program exit.
const std::vector<Sticker>& NotoAnimatedEmoji::all() {
  static const std::vector<Sticker> stickers = buildNotoStickers();
  return stickers;
}

// Scans the whole list on each call. The query "cry" finds crying laughing and crying by name and
// sobbing by keyword, in the order 1f602, 1f62d, 1f622.
std::vector<Sticker> NotoAnimatedEmoji::search(const QString& query) {
  std::vector<Sticker> found;
  for (const Sticker& sticker : all()) {
    if (sticker.matches(query)) found.push_back(sticker);
  }
  return found;
}

}  // namespace nolvex

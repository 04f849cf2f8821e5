/*
 * Plays media through one mpv handle and mirrors mpv's state in fields that the main loop reads.
 * mpv's callbacks only queue work: drainEvents passes the waiting events to handle, which updates
 * the fields and calls the registered handlers, while renderFrame draws into frame_ and passes it
 * to the surfaces. Commands run asynchronously, so a play or seek asked for before the file has
 * loaded is remembered and carried out by the load event. close() frees the handle and clears it,
 * which also ends a running drain.
 */
#include "audio/MpvMediaSession.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <exception>
#include <vector>

#include "audio/MpvOptions.h"
#include "audio/MpvVideoSurface.h"
#include "audio/PlayableFile.h"
#include "audio/ScreenSaverInhibitor.h"
#include "core/Diagnostics.h"

namespace nolvex::plugins {

namespace {

// Given to mpv with each observed property and handed back as reply_userdata, so handle can tell
// the properties apart without comparing names.
enum MpvMediaObserved : uint64_t {
  mediaDuration = 1,
  mediaPosition,
  mediaPause,
  mediaEofReached,
  mediaIdle,
  mediaBuffering,
  mediaPlaylistPosition,
  mediaVideoWidth,
};

// The largest frame rendered, whatever the video's size: a card never shows more.
constexpr int kMpvMaxFrameSide = 1280;

// mpv forbids calls into its API from this callback, so it does no more than queue the drain.
void wakeMpvMediaSession(void* data) {
  static_cast<MpvMediaSession*>(data)->queueDrain();
}

void mpvMediaFrameReady(void* data) {
  static_cast<MpvMediaSession*>(data)->queueFrame();
}

// mpv leaves the fourth byte of its "bgr0" pixels undefined, where QImage's RGB32 needs 0xFF:
// left as it is, a frame drawn onto anything with an alpha channel comes out transparent.
void makeMpvFrameOpaque(QImage& frame) {
  // Each row is fetched through scanLine because rows may be padded. The colour bytes stay as they
  // are: 0x00336699 becomes 0xFF336699.
  for (int y = 0; y < frame.height(); ++y) {
    auto* pixel = reinterpret_cast<QRgb*>(frame.scanLine(y));
    for (int x = 0; x < frame.width(); ++x) pixel[x] |= 0xFF000000u;
  }
}

}  // namespace

// Keeps the order libmpv needs: options first, then mpv_initialize, then the render context and
// observers in the constructor. Until the session exists, each failure has to destroy the handle
// here; afterwards the session owns it.
std::unique_ptr<MpvMediaSession> MpvMediaSession::create(const QString& audioOutput, bool frames) {
  // libmpv reads and prints numbers with the C library and refuses any other numeric locale.
  std::setlocale(LC_NUMERIC, "C");
  mpv_handle* mpv = mpv_create();
  if (!mpv) {
    printDiagnostic(QStringLiteral("media player unavailable"),
                    QStringLiteral("libmpv could not start"));
    return nullptr;
  }
  // Opened paused, the player stays on the last frame at the end of the file; frames go only to
  // the render context, decoded in software.
  const MpvOptionList media = {{"vo", frames ? "libmpv" : "null"},
                               {"hwdec", "no"},
                               {"idle", "yes"},
                               {"keep-open", "yes"},
                               {"pause", "yes"}};
  if (!applyMpvOptions(mpv, QStringLiteral("media player unavailable"), media, audioOutput)) {
    mpv_terminate_destroy(mpv);
    return nullptr;
  }
  if (const int code = mpv_initialize(mpv); code < 0) {
    printDiagnostic(QStringLiteral("media player unavailable"),
                    QString::fromUtf8(mpv_error_string(code)));
    mpv_terminate_destroy(mpv);
    return nullptr;
  }
  auto session = std::unique_ptr<MpvMediaSession>(new MpvMediaSession(mpv, frames));
  // A constructor cannot return a failure, so a missing render context is the sign of one. Leaving
  // here destroys the session, and its close() frees the handle.
  if (frames && !session->render_) return nullptr;
  return session;
}

MpvMediaSession::MpvMediaSession(mpv_handle* handle, bool frames)
    : mpv_(handle),
      mainLoop_(std::make_unique<QObject>()),
      awake_(std::make_unique<ScreenSaverInhibitor>()) {
  if (frames) {
    // mpv_render_param holds a non-const pointer, so the name is copied into a writable array.
    char softwareApi[] = MPV_RENDER_API_TYPE_SW;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, softwareApi},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (const int code = mpv_render_context_create(&render_, mpv_, params); code < 0) {
      printDiagnostic(QStringLiteral("media player unavailable"),
                      QString::fromUtf8(mpv_error_string(code)));
      render_ = nullptr;
    } else {
      mpv_render_context_set_update_callback(render_, mpvMediaFrameReady, this);
    }
  }
  // mpv also sends each observed property's present value once, so the fields get their starting
  // values through handle. The format asked for here decides which branch of handle reads the
  // data, so the two must agree.
  mpv_observe_property(mpv_, mediaDuration, "duration", MPV_FORMAT_DOUBLE);
  mpv_observe_property(mpv_, mediaPosition, "time-pos", MPV_FORMAT_DOUBLE);
  mpv_observe_property(mpv_, mediaPause, "pause", MPV_FORMAT_FLAG);
  mpv_observe_property(mpv_, mediaEofReached, "eof-reached", MPV_FORMAT_FLAG);
  mpv_observe_property(mpv_, mediaIdle, "idle-active", MPV_FORMAT_FLAG);
  mpv_observe_property(mpv_, mediaBuffering, "paused-for-cache", MPV_FORMAT_FLAG);
  mpv_observe_property(mpv_, mediaPlaylistPosition, "playlist-pos", MPV_FORMAT_INT64);
  mpv_observe_property(mpv_, mediaVideoWidth, "width", MPV_FORMAT_INT64);
  mpv_set_wakeup_callback(mpv_, wakeMpvMediaSession, this);
}

MpvMediaSession::~MpvMediaSession() {
  close();
}

// A second call, such as the destructor's after an explicit close, finds no handle and returns.
// The handlers go first, so that nothing during the teardown calls back into the owner.
void MpvMediaSession::close() {
  if (!mpv_) return;
  onOpened_ = nullptr;
  onPosition_ = nullptr;
  onDuration_ = nullptr;
  onPlaying_ = nullptr;
  onEnd_ = nullptr;
  onPlaylistPosition_ = nullptr;
  onBuffering_ = nullptr;
  onVideoWidth_ = nullptr;
  onFrame_ = nullptr;
  // Once these return mpv calls back no more; what was queued dies with mainLoop_ or finds no
  // handle.
  if (render_) {
    mpv_render_context_set_update_callback(render_, nullptr, nullptr);
    // The render context has to be freed before the mpv core it belongs to is destroyed.
    mpv_render_context_free(render_);
    render_ = nullptr;
  }
  mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
  mpv_terminate_destroy(mpv_);
  mpv_ = nullptr;
  playing_ = false;
  awake_->release();
}

// A queued call runs in the thread of mainLoop_, whichever thread asks, so the fields that
// drainEvents changes need no lock.
void MpvMediaSession::queueDrain() {
  QMetaObject::invokeMethod(
      mainLoop_.get(), [this] { drainEvents(); }, Qt::QueuedConnection);
}

void MpvMediaSession::queueFrame() {
  QMetaObject::invokeMethod(
      mainLoop_.get(), [this] { renderFrame(); }, Qt::QueuedConnection);
}

// One wake-up can stand for several events, so the queue is read until it is empty; the timeout of
// 0 keeps the main loop from blocking. mpv_ is tested on every round because a handler may have
// closed the session.
void MpvMediaSession::drainEvents() {
  while (mpv_) {
    const mpv_event* event = mpv_wait_event(mpv_, 0);
    if (!event || event->event_id == MPV_EVENT_NONE) return;
    // An exception from a handler must not escape into Qt's event loop. It is printed, and the
    // next event is still read.
    try {
      handle(*event);
    } catch (const std::exception& error) {
      printDiagnostic(QStringLiteral("media player event failed"), QString::fromUtf8(error.what()));
    } catch (...) {
      printDiagnostic(QStringLiteral("media player event failed"), QStringLiteral("unknown error"));
    }
  }
}

void MpvMediaSession::handle(const mpv_event& event) {
  switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE: {
      const auto* property = static_cast<const mpv_event_property*>(event.data);
      if (property->format == MPV_FORMAT_DOUBLE) {
        // mpv counts in seconds: 12.3456 becomes 12346 ms. Comparing the rounded values keeps
        // changes that round to the same millisecond from reaching the handlers.
        const qint64 ms = std::llround(*static_cast<const double*>(property->data) * 1000.0);
        if (event.reply_userdata == mediaDuration && ms != durationMs_) {
          durationMs_ = ms;
          if (onDuration_) onDuration_(ms);
        } else if (event.reply_userdata == mediaPosition && ms != positionMs_) {
          positionMs_ = ms;
          if (onPosition_) onPosition_(ms);
        }
      } else if (property->format == MPV_FORMAT_FLAG) {
        const bool on = *static_cast<const int*>(property->data) != 0;
        if (event.reply_userdata == mediaPause) {
          // paused_ is written only here, so it follows what mpv reports and not what play() or
          // pause() asked for.
          paused_ = on;
          updatePlaying();
        } else if (event.reply_userdata == mediaEofReached) {
          // Only the step from not ended to ended counts, so a repeated notice does not report the
          // end twice. updatePlaying runs before onEnd_, which therefore finds isPlaying() already
          // false.
          const bool reached = on && !atEnd_;
          atEnd_ = on;
          updatePlaying();
          if (reached && onEnd_) onEnd_();
        } else if (event.reply_userdata == mediaIdle) {
          idle_ = on;
          updatePlaying();
        } else if (event.reply_userdata == mediaBuffering && on != buffering_) {
          buffering_ = on;
          if (onBuffering_) onBuffering_(on);
        }
      } else if (property->format == MPV_FORMAT_INT64) {
        const int64_t value = *static_cast<const int64_t*>(property->data);
        if (event.reply_userdata == mediaPlaylistPosition) {
          // The clamp keeps the 64-bit value within int before the cast and lets -1, no position,
          // through.
          setPlaylistPosition(static_cast<int>(std::clamp<int64_t>(value, -1, 1 << 30)));
        } else if (event.reply_userdata == mediaVideoWidth) {
          setVideoWidth(static_cast<int>(std::clamp<int64_t>(value, 0, 1 << 16)));
        }
      } else if (property->format == MPV_FORMAT_NONE) {
        // The property has no value now (nothing loaded, or sound without a picture).
        if (event.reply_userdata == mediaVideoWidth) setVideoWidth(0);
        if (event.reply_userdata == mediaPlaylistPosition) setPlaylistPosition(-1);
      }
      return;
    }
    case MPV_EVENT_FILE_LOADED: {
      // Has to be set before the waiting seek is carried out, or seekMs would only store the
      // position again.
      loaded_ = true;
      double seconds = 0;
      // Asked for directly, so that durationMs() can already answer when onOpened_ is called.
      if (mpv_get_property(mpv_, "duration", MPV_FORMAT_DOUBLE, &seconds) >= 0) {
        durationMs_ = std::llround(seconds * 1000.0);
      }
      if (seekOnLoad_) {
        const qint64 at = *seekOnLoad_;
        seekOnLoad_.reset();
        seekMs(at);
      }
      // The pause is lifted after the seek has been sent, so playback is not started ahead of the
      // requested position.
      if (playOnLoad_) {
        playOnLoad_ = false;
        mpv_set_property_string(mpv_, "pause", "no");
      }
      reportOpened(true);
      return;
    }
    case MPV_EVENT_END_FILE: {
      const auto* ended = static_cast<const mpv_event_end_file*>(event.data);
      // Other reasons, such as a stop or a replaced file, leave the state alone; reaching the end
      // is told through eof-reached.
      if (ended->reason == MPV_END_FILE_REASON_ERROR) {
        loaded_ = false;
        printDiagnostic(QStringLiteral("could not play a video"),
                        QString::fromUtf8(mpv_error_string(ended->error)));
        reportOpened(false);
      }
      return;
    }
    default:
      return;
  }
}

// Reports once for each open(), which clears the flag; later playlist entries load too and would
// otherwise report again. The flag is set before the call, so a handler that calls open() itself
// gets a fresh report.
void MpvMediaSession::reportOpened(bool playable) {
  if (openReported_) return;
  openReported_ = true;
  if (onOpened_) onOpened_(playable);
}

void MpvMediaSession::setPlaylistPosition(int position) {
  if (position == playlistPosition_) return;
  playlistPosition_ = position;
  if (onPlaylistPosition_) onPlaylistPosition_(position);
}

void MpvMediaSession::setVideoWidth(int width) {
  if (width == videoWidth_) return;
  videoWidth_ = width;
  if (onVideoWidth_) onVideoWidth_(width);
}

// Works out playing_ from the other flags and acts only when the result changes. Buffering is not
// part of it, so a stream waiting for data still counts as playing. The screen saver hold is taken
// only with a render context.
void MpvMediaSession::updatePlaying() {
  const bool playing = mpv_ && loaded_ && !idle_ && !paused_ && !atEnd_;
  if (playing == playing_) return;
  playing_ = playing;
  if (playing && render_) {
    awake_->hold();
  } else {
    awake_->release();
  }
  if (onPlaying_) onPlaying_(playing);
}

void MpvMediaSession::renderFrame() {
  if (!render_) return;
  // A notice does not promise a picture; without the frame flag there is nothing new to draw.
  if (!(mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME)) return;
  int64_t width = 0;
  int64_t height = 0;
  // These are the display sizes, with the aspect ratio applied. Both stay 0 if mpv has no value,
  // and the frame is then skipped.
  mpv_get_property(mpv_, "dwidth", MPV_FORMAT_INT64, &width);
  mpv_get_property(mpv_, "dheight", MPV_FORMAT_INT64, &height);
  if (width <= 0 || height <= 0) return;
  // The longer side is brought down to the limit and small videos are never enlarged: 1920x1080
  // gives 1280/1920 and so 1280x720, while 640x360 keeps its size. For 4000x1 the height rounds to
  // 0 and is raised to 1.
  const double shrink =
      std::min(1.0, static_cast<double>(kMpvMaxFrameSide) / static_cast<double>(std::max(width, height)));
  int size[2] = {std::max(1, static_cast<int>(std::lround(width * shrink))),
                 std::max(1, static_cast<int>(std::lround(height * shrink)))};
  QImage frame(size[0], size[1], QImage::Format_RGB32);
  if (frame.isNull()) return;
  // QImage's RGB32 is blue, green, red, unused in memory on little-endian machines.
  char format[] = "bgr0";
  // mpv wants the row length in bytes: 1280 pixels take 5120.
  size_t stride = static_cast<size_t>(frame.bytesPerLine());
  mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                               {MPV_RENDER_PARAM_SW_FORMAT, format},
                               {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                               {MPV_RENDER_PARAM_SW_POINTER, frame.bits()},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  if (mpv_render_context_render(render_, params) < 0) return;
  makeMpvFrameOpaque(frame);
  frame_ = frame;
  // A QPointer turns null when its widget is deleted, so surfaces that are gone are passed over.
  // as_const keeps the loop from detaching the list.
  for (const QPointer<MpvVideoSurface>& surface : std::as_const(surfaces_)) {
    if (surface) surface->showFrame(frame_);
  }
  if (onFrame_) onFrame_();
}

// mpv finds the end of the words by a null pointer, added here. Only a refusal to queue the
// command is printed; the later reply falls into handle's default branch.
void MpvMediaSession::command(std::initializer_list<const char*> words) {
  if (!mpv_) return;
  std::vector<const char*> args(words);
  args.push_back(nullptr);
  if (const int code = mpv_command_async(mpv_, 0, args.data()); code < 0) {
    printDiagnostic(QStringLiteral("media player command failed"),
                    QString::fromUtf8(mpv_error_string(code)));
  }
}

// Loads the first accepted entry in place of the old playlist and appends the rest. Refused
// entries are left out of the count as well: three paths with one refused give a playlistCount()
// of 2.
void MpvMediaSession::open(const QStringList& playlist, MediaStart start) {
  if (!mpv_) return;
  loaded_ = false;
  openReported_ = false;
  atEnd_ = false;
  playOnLoad_ = start == MediaStart::Playing;
  durationMs_ = 0;
  positionMs_ = 0;
  QList<QByteArray> urls;
  for (const QString& path : playlist) {
    if (const std::optional<QString> url = playableFileUrl(path)) {
      urls.append(url->toUtf8());
    } else {
      // Addresses, protocols, folders and devices never reach mpv.
      printDiagnostic(QStringLiteral("refused a video source"),
                      QStringLiteral("not a regular local file"));
    }
  }
  playlistCount_ = static_cast<int>(urls.size());
  if (urls.isEmpty()) {
    playOnLoad_ = false;
    // Queued, so that the handler hears of the failure only after open() has returned, as it does
    // when mpv reports one.
    QMetaObject::invokeMethod(
        mainLoop_.get(), [this] { reportOpened(false); }, Qt::QueuedConnection);
    return;
  }
  // Loading begins paused; the load event lifts the pause if playOnLoad_ is still set by then.
  mpv_set_property_string(mpv_, "pause", "yes");
  command({"loadfile", urls.first().constData(), "replace"});
  for (qsizetype i = 1; i < urls.size(); ++i) {
    command({"loadfile", urls[i].constData(), "append"});
  }
}

void MpvMediaSession::play() {
  if (!mpv_) return;
  if (!loaded_) {
    playOnLoad_ = true;
    return;
  }
  // Played to its end, the file starts again from the beginning.
  if (atEnd_) command({"seek", "0", "absolute"});
  mpv_set_property_string(mpv_, "pause", "no");
}

void MpvMediaSession::pause() {
  // Withdraws a play that still waits for the load, or the file would start in spite of this call.
  playOnLoad_ = false;
  if (mpv_) mpv_set_property_string(mpv_, "pause", "yes");
}

// Clears loaded_ at once, so a later seekMs() is kept for the next file that loads. The closing
// updatePlaying reports the change without waiting for mpv's events.
void MpvMediaSession::stop() {
  if (!mpv_) return;
  playOnLoad_ = false;
  seekOnLoad_.reset();
  loaded_ = false;
  atEnd_ = false;
  playlistCount_ = 0;
  mpv_set_property_string(mpv_, "pause", "yes");
  command({"stop"});
  updatePlaying();
}

// With "weak" mpv stays where it is at the last entry, and previous() does likewise at the first.
// playlistPosition() follows once mpv reports the new index.
void MpvMediaSession::next() {
  command({"playlist-next", "weak"});
}

void MpvMediaSession::previous() {
  command({"playlist-prev", "weak"});
}

void MpvMediaSession::seekMs(qint64 position) {
  if (!mpv_) return;
  if (!loaded_) {
    seekOnLoad_ = position;
    return;
  }
  // QByteArray::number writes a decimal point in every locale, and three decimals keep the
  // milliseconds: 83456 becomes "83.456", a negative position "0.000".
  const QByteArray seconds =
      QByteArray::number(static_cast<double>(std::max<qint64>(0, position)) / 1000.0, 'f', 3);
  command({"seek", seconds.constData(), "absolute"});
  // Told at once instead of waiting for mpv. If time-pos then gives the same millisecond, handle
  // sees no change and calls nobody.
  positionMs_ = position;
  if (onPosition_) onPosition_(position);
}

void MpvMediaSession::setVolume(double volume) {
  if (!mpv_) return;
  // NaN would pass through clamp unchanged, so it is turned into silence first. mpv counts in
  // percent: 0.25 becomes 25, and 1.7 is cut to 1.0, giving 100.
  volume_ = std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
  double percent = volume_ * 100.0;
  mpv_set_property(mpv_, "volume", MPV_FORMAT_DOUBLE, &percent);
}

void MpvMediaSession::setLoopMode(LoopMode mode) {
  if (!mpv_) return;
  // Both properties are written each time, so that choosing one mode also switches the other off.
  mpv_set_property_string(mpv_, "loop-file", mode == LoopMode::One ? "inf" : "no");
  mpv_set_property_string(mpv_, "loop-playlist", mode == LoopMode::All ? "inf" : "no");
}

QString MpvMediaSession::propertyText(const char* name) const {
  if (!mpv_) return {};
  // mpv allocates this text, so it is copied into a QString and then released with mpv_free.
  char* text = mpv_get_property_string(mpv_, name);
  if (!text) return {};
  const QString value = QString::fromUtf8(text);
  mpv_free(text);
  return value;
}

QImage MpvMediaSession::grabFrame() {
  // frame_ outlives stop() and close(), so mpv is asked only while no frame has been rendered.
  if (!frame_.isNull()) return frame_;
  return screenshot();
}

QImage MpvMediaSession::screenshot() const {
  if (!mpv_ || !loaded_) return {};
  const char* args[] = {"screenshot-raw", "video", nullptr};
  mpv_node result{};
  // Unlike command(), this waits for mpv's answer, because the picture comes back in result.
  if (mpv_command_ret(mpv_, args, &result) < 0) return {};
  QImage image;
  if (result.format == MPV_FORMAT_NODE_MAP) {
    int64_t width = 0;
    int64_t height = 0;
    int64_t stride = 0;
    QByteArray format;
    const mpv_byte_array* data = nullptr;
    const mpv_node_list* map = result.u.list;
    // The entries are gathered by key, whatever their order, and checked together afterwards.
    for (int i = 0; i < map->num; ++i) {
      const QByteArray key(map->keys[i]);
      const mpv_node& value = map->values[i];
      if (value.format == MPV_FORMAT_INT64) {
        if (key == "w") width = value.u.int64;
        if (key == "h") height = value.u.int64;
        if (key == "stride") stride = value.u.int64;
      } else if (value.format == MPV_FORMAT_STRING && key == "format") {
        format = value.u.string;
      } else if (value.format == MPV_FORMAT_BYTE_ARRAY && key == "data") {
        data = value.u.ba;
      }
    }
    // mpv hands its screenshots as blue, green, red, unused: QImage's RGB32 on this machine.
    if (data && format == "bgr0" && width > 0 && height > 0 && stride >= width * 4 &&
        static_cast<int64_t>(data->size) >= stride * height) {
      // This QImage only borrows mpv's memory; copy() gives the image its own pixels before the
      // result is freed below. The checks above keep the copy within the data: 1920x1080 needs a
      // stride of at least 7680 and, with that stride, 8294400 bytes.
      image = QImage(static_cast<const uchar*>(data->data), static_cast<int>(width),
                     static_cast<int>(height), static_cast<qsizetype>(stride),
                     QImage::Format_RGB32)
                  .copy();
      makeMpvFrameOpaque(image);
    }
  }
  mpv_free_node_contents(&result);
  return image;
}

QWidget* MpvMediaSession::createVideoSurface(QWidget* parent) {
  auto* surface = new MpvVideoSurface([this] { pause(); }, parent);
  // A paused video may send no new frame for a long time, so the surface gets the last one
  // straight away; it is a null image before the first.
  surface->showFrame(frame_);
  // Entries of deleted surfaces are dropped here, so the list does not grow with each surface ever
  // made.
  surfaces_.removeAll(nullptr);
  surfaces_.append(surface);
  return surface;
}

}  // namespace nolvex::plugins

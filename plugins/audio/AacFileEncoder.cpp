/*
 * Turns chunks of interleaved 16-bit samples into AAC packets inside an MPEG-4 file, using the
 * FFmpeg libraries. Samples pass from a byte buffer through the resampler, which changes their
 * format but not their rate, into a queue; full encoder frames are taken from it, encoded and
 * written as packets. open() must succeed before write() is called, and finish() comes last,
 * because it encodes the remainder and writes the trailer.
 */
#include "audio/AacFileEncoder.h"

#include <QByteArray>
#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

namespace nolvex::plugins {

namespace {

QString encoderErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return QString::fromUtf8(text);
}

Status encoderFailure(const char* step, int code) {
  return Status::failure(QString::fromLatin1(step) + QStringLiteral(": ") + encoderErrorText(code));
}

}  // namespace

// Owns the FFmpeg objects of one file. The pointers start null, so the destructor can clean up
// after an open() that stopped at any step.
struct AacFileEncoder::Codec {
  AVFormatContext* format = nullptr;
  AVCodecContext* encoder = nullptr;
  AVStream* stream = nullptr;
  SwrContext* resampler = nullptr;
  // Planar float samples waiting until they fill one encoder frame.
  AVAudioFifo* fifo = nullptr;
  AVPacket* packet = nullptr;
  // Input bytes not yet converted; after a successful write, less than one sample frame.
  QByteArray partial;
  int channels = 0;
  int bytesPerFrame = 0;
  // Timestamp of the next encoder frame, counted in samples: with frames of 1024 samples it runs
  // 0, 1024, 2048.
  int64_t nextPts = 0;
  qint64 frames = 0;
  bool finished = false;

  ~Codec() {
    // The file handle is reached through the format context, so it has to be closed before that
    // context is freed.
    if (format && format->pb) avio_closep(&format->pb);
    avformat_free_context(format);
    avcodec_free_context(&encoder);
    swr_free(&resampler);
    if (fifo) av_audio_fifo_free(fifo);
    av_packet_free(&packet);
  }

  // Sends one frame (or the flush when frame is null) and writes every packet that comes out.
  Status encode(AVFrame* frame) {
    int code = avcodec_send_frame(encoder, frame);
    if (code < 0) return encoderFailure("could not encode", code);
    while (true) {
      code = avcodec_receive_packet(encoder, packet);
      // EAGAIN means the encoder wants more input, and EOF that a flush has drained it; both end
      // the loop normally.
      if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return Status::success();
      if (code < 0) return encoderFailure("could not encode", code);
      // The encoder counts time in samples, but writing the header may have given the stream
      // another time base.
      av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
      packet->stream_index = stream->index;
      code = av_interleaved_write_frame(format, packet);
      av_packet_unref(packet);
      if (code < 0) return encoderFailure("could not write", code);
    }
  }

  // Encodes count samples from the queue as one frame.
  Status encodeQueued(int count) {
    AVFrame* frame = av_frame_alloc();
    if (!frame) return Status::failure(QStringLiteral("out of memory"));
    frame->nb_samples = count;
    frame->format = encoder->sample_fmt;
    frame->sample_rate = encoder->sample_rate;
    av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
    int code = av_frame_get_buffer(frame, 0);
    if (code >= 0) {
      code = av_audio_fifo_read(fifo, reinterpret_cast<void**>(frame->data), count);
    }
    if (code < 0) {
      av_frame_free(&frame);
      return encoderFailure("could not queue samples", code);
    }
    frame->pts = nextPts;
    nextPts += count;
    const Status sent = encode(frame);
    av_frame_free(&frame);
    return sent;
  }
};

AacFileEncoder::AacFileEncoder() = default;
AacFileEncoder::~AacFileEncoder() = default;

Status AacFileEncoder::open(const QString& path, const AacFileSettings& settings) {
  // The encoder's statistics at close are not worth a line on stderr; errors still are.
  av_log_set_level(AV_LOG_ERROR);
  // Replaces any earlier file's state. If a later step fails, fifo stays null and write() and
  // finish() refuse to run.
  codec_ = std::make_unique<Codec>();
  Codec& c = *codec_;
  c.channels = settings.channels;
  c.bytesPerFrame = settings.channels * 2;
  const QByteArray localPath = QFile::encodeName(path);
  int code = avformat_alloc_output_context2(&c.format, nullptr, "ipod", localPath.constData());
  if (code < 0 || !c.format) return encoderFailure("no MPEG-4 audio writer", code);
  const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
  if (!aac) return Status::failure(QStringLiteral("no AAC encoder"));
  c.encoder = avcodec_alloc_context3(aac);
  c.packet = av_packet_alloc();
  if (!c.encoder || !c.packet) return Status::failure(QStringLiteral("out of memory"));
  c.encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
  c.encoder->sample_rate = settings.sampleRate;
  av_channel_layout_default(&c.encoder->ch_layout, settings.channels);
  c.encoder->bit_rate = settings.bitRate;
  c.encoder->profile = FF_PROFILE_AAC_LOW;
  c.encoder->time_base = AVRational{1, settings.sampleRate};
  if (c.format->oformat->flags & AVFMT_GLOBALHEADER) {
    // Has to be set before the encoder is opened, so that its setup data goes into the file header
    // instead of the packets.
    c.encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  }
  code = avcodec_open2(c.encoder, aac, nullptr);
  if (code < 0) return encoderFailure("could not open the AAC encoder", code);
  c.stream = avformat_new_stream(c.format, nullptr);
  if (!c.stream) return Status::failure(QStringLiteral("out of memory"));
  c.stream->time_base = c.encoder->time_base;
  // Copied only after the encoder is open, because opening it fills in the setup data that the
  // header needs.
  code = avcodec_parameters_from_context(c.stream->codecpar, c.encoder);
  if (code < 0) return encoderFailure("could not describe the audio track", code);
  // Always the file protocol: the path is never read as an address.
  const QByteArray url = QByteArrayLiteral("file:") + localPath;
  code = avio_open(&c.format->pb, url.constData(), AVIO_FLAG_WRITE);
  if (code < 0) return encoderFailure("could not create the file", code);
  code = avformat_write_header(c.format, nullptr);
  if (code < 0) return encoderFailure("could not write the file header", code);
  // Same rate and channels on both sides: only interleaved 16-bit integers become planar floats,
  // so no samples are held back for rate conversion.
  code = swr_alloc_set_opts2(&c.resampler, &c.encoder->ch_layout, AV_SAMPLE_FMT_FLTP,
                             settings.sampleRate, &c.encoder->ch_layout, AV_SAMPLE_FMT_S16,
                             settings.sampleRate, 0, nullptr);
  if (code >= 0) code = swr_init(c.resampler);
  if (code < 0) return encoderFailure("could not convert the samples", code);
  // Allocated last, so a non-null fifo tells write() and finish() that open() got through all its
  // steps.
  c.fifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, settings.channels, c.encoder->frame_size);
  if (!c.fifo) return Status::failure(QStringLiteral("out of memory"));
  return Status::success();
}

Status AacFileEncoder::write(QByteArrayView pcm) {
  if (!codec_ || !codec_->fifo || codec_->finished) {
    return Status::failure(QStringLiteral("the encoder is not open"));
  }
  Codec& c = *codec_;
  c.partial.append(pcm.data(), pcm.size());
  // Only whole sample frames are converted: in stereo a frame is 4 bytes, so 10 buffered bytes
  // give a count of 2 and leave 2 bytes for the next call.
  const int count = static_cast<int>(c.partial.size() / c.bytesPerFrame);
  if (count == 0) return Status::success();
  uint8_t** planes = nullptr;
  int code = av_samples_alloc_array_and_samples(&planes, nullptr, c.channels, count,
                                                AV_SAMPLE_FMT_FLTP, 0);
  if (code < 0) return encoderFailure("could not convert the samples", code);
  const auto* input = reinterpret_cast<const uint8_t*>(c.partial.constData());
  code = swr_convert(c.resampler, planes, count, &input, count);
  // Here code is the number of samples per channel that came out of the conversion, not a status.
  if (code >= 0) code = av_audio_fifo_write(c.fifo, reinterpret_cast<void**>(planes), code);
  // The planes share one block, freed through the first pointer; the pointer array is freed
  // separately.
  av_freep(&planes[0]);
  av_freep(&planes);
  if (code < 0) return encoderFailure("could not convert the samples", code);
  c.partial.remove(0, static_cast<qsizetype>(count) * c.bytesPerFrame);
  c.frames += count;
  // The encoder takes full frames only, except for the last, so a smaller remainder waits in the
  // queue for more input or for finish().
  while (av_audio_fifo_size(c.fifo) >= c.encoder->frame_size) {
    if (Status sent = c.encodeQueued(c.encoder->frame_size); !sent) return sent;
  }
  return Status::success();
}

Status AacFileEncoder::finish() {
  if (!codec_ || !codec_->fifo || codec_->finished) {
    return Status::failure(QStringLiteral("the encoder is not open"));
  }
  Codec& c = *codec_;
  // Set before the work starts, so a finish that fails cannot be repeated and later writes are
  // refused.
  c.finished = true;
  if (const int left = av_audio_fifo_size(c.fifo); left > 0) {
    if (Status sent = c.encodeQueued(left); !sent) return sent;
  }
  // A null frame starts the flush: the encoder gives out the packets it still holds, which must
  // reach the file before the trailer.
  if (Status flushed = c.encode(nullptr); !flushed) return flushed;
  int code = av_write_trailer(c.format);
  if (code < 0) return encoderFailure("could not finish the file", code);
  // Closing here reports a late write error to the caller, and clears the handle so that the
  // destructor does not close it again.
  code = avio_closep(&c.format->pb);
  if (code < 0) return encoderFailure("could not close the file", code);
  return Status::success();
}

qint64 AacFileEncoder::framesWritten() const {
  return codec_ ? codec_->frames : 0;
}

}  // namespace nolvex::plugins

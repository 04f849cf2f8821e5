/*
 * Turns http_parser's callbacks into events that a caller fetches one at a time. append() queues
 * bytes, and next() runs the parser over them until a callback pauses it or they run out. The
 * callbacks find the shared State through parser->data, fill its head and body, and leave the
 * event for next() to return. Because the head and the message each end in a pause, bytes may stay
 * queued after an event, so the caller goes on calling next() to reach the body and any request
 * behind it.
 */
#include "net/HttpRequestReader.h"

#include <http_parser.h>

namespace nolvex {

struct HttpRequestReader::State {
  http_parser parser;
  http_parser_settings settings;
  qsizetype headLimit = 0;
  qsizetype bodyLimit = 0;
  // Bytes of the current head read so far, and whether it has ended.
  qsizetype headBytes = 0;
  bool headDone = false;
  QByteArray input;
  qsizetype consumed = 0;
  Event pending = Event::NeedMore;
  HttpRequestHead head;
  bool lastWasValue = false;
  bool discarding = false;
  QByteArray body;

  // Pausing makes http_parser_execute() return after the running callback, so one run yields one
  // event at most.
  void stopWith(Event event) {
    pending = event;
    http_parser_pause(&parser, 1);
  }
};

namespace {

using State = HttpRequestReader::State;
using Event = HttpRequestReader::Event;

State& stateOf(http_parser* parser) {
  return *static_cast<State*>(parser->data);
}

QByteArray withoutBlanks(const QByteArray& value) {
  qsizetype begin = 0;
  qsizetype end = value.size();
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (begin < end && blank(value.at(begin))) ++begin;
  while (end > begin && blank(value.at(end - 1))) --end;
  return value.mid(begin, end - begin);
}

// A connection can carry several requests, so whatever the last one left is cleared here; its body
// has to be taken before next() starts another.
int onMessageBegin(http_parser* parser) {
  State& state = stateOf(parser);
  state.head = {};
  state.body.clear();
  state.lastWasValue = false;
  state.discarding = false;
  return 0;
}

int onUrl(http_parser* parser, const char* at, size_t length) {
  stateOf(parser).head.target.append(at, static_cast<qsizetype>(length));
  return 0;
}

int onHeaderField(http_parser* parser, const char* at, size_t length) {
  State& state = stateOf(parser);
  // A name may arrive in pieces: "Ho" and then "st" fill one entry, because only a value in
  // between starts a new one.
  if (state.head.headers.isEmpty() || state.lastWasValue)
    state.head.headers.append(std::pair<QByteArray, QByteArray>());
  state.head.headers.last().first.append(at, static_cast<qsizetype>(length));
  state.lastWasValue = false;
  return 0;
}

int onHeaderValue(http_parser* parser, const char* at, size_t length) {
  State& state = stateOf(parser);
  state.head.headers.last().second.append(at, static_cast<qsizetype>(length));
  state.lastWasValue = true;
  return 0;
}

int onHeadersComplete(http_parser* parser) {
  State& state = stateOf(parser);
  state.head.method = QByteArray(http_method_str(static_cast<http_method>(parser->method)));
  // Tidied only now that names and values are whole, since a blank ending one piece may lie inside
  // the value.
  for (auto& [name, value] : state.head.headers) {
    name = name.toLower();
    value = withoutBlanks(value);
  }
  state.headDone = true;
  state.stopWith(Event::HeadReady);
  return 0;
}

int onBody(http_parser* parser, const char* at, size_t length) {
  State& state = stateOf(parser);
  // Tested before the limit, so a discarded body never raises BodyTooLarge.
  if (state.discarding) return 0;
  // With a limit of 10 and 8 bytes kept, a piece of 2 fits, while a piece of 3 makes 11 and is not
  // stored.
  if (state.body.size() + static_cast<qsizetype>(length) > state.bodyLimit) {
    state.stopWith(Event::BodyTooLarge);
    return 0;
  }
  state.body.append(at, static_cast<qsizetype>(length));
  return 0;
}

int onMessageComplete(http_parser* parser) {
  State& state = stateOf(parser);
  state.headDone = false;
  state.headBytes = 0;
  state.stopWith(Event::MessageComplete);
  return 0;
}

}  // namespace

QList<QByteArray> HttpRequestHead::values(const QByteArray& lowerName) const {
  QList<QByteArray> found;
  for (const auto& [name, value] : headers) {
    if (name == lowerName) found << value;
  }
  return found;
}

QByteArray HttpRequestHead::path() const {
  http_parser_url url;
  http_parser_url_init(&url);
  if (http_parser_parse_url(target.constData(), static_cast<size_t>(target.size()), 0, &url) != 0)
    return {};
  if (!(url.field_set & (1 << UF_PATH))) return {};
  // For "/mcp?x=1" the parser reports offset 0 and length 4, which cuts out "/mcp".
  return target.mid(url.field_data[UF_PATH].off, url.field_data[UF_PATH].len);
}

HttpRequestReader::HttpRequestReader(qsizetype headLimit, qsizetype bodyLimit)
    : state_(std::make_unique<State>()) {
  State& state = *state_;
  state.headLimit = headLimit;
  state.bodyLimit = bodyLimit;
  http_parser_init(&state.parser, HTTP_REQUEST);
  state.parser.data = &state;
  http_parser_settings_init(&state.settings);
  state.settings.on_message_begin = &onMessageBegin;
  state.settings.on_url = &onUrl;
  state.settings.on_header_field = &onHeaderField;
  state.settings.on_header_value = &onHeaderValue;
  state.settings.on_headers_complete = &onHeadersComplete;
  state.settings.on_body = &onBody;
  state.settings.on_message_complete = &onMessageComplete;
}

HttpRequestReader::~HttpRequestReader() = default;

void HttpRequestReader::append(const QByteArray& bytes) {
  state_->input.append(bytes);
}

HttpRequestReader::Event HttpRequestReader::next() {
  State& state = *state_;
  http_parser* parser = &state.parser;
  if (HTTP_PARSER_ERRNO(parser) == HPE_PAUSED) http_parser_pause(parser, 0);
  if (HTTP_PARSER_ERRNO(parser) != HPE_OK) return Event::Malformed;
  state.pending = Event::NeedMore;
  // Parsing pauses where the head ends, so everything read here while the head is open is head.
  const bool readingHead = !state.headDone;
  const qsizetype available = state.input.size() - state.consumed;
  // A length of zero would tell http_parser that the stream has ended, so it is not run without
  // input.
  if (available > 0) {
    const auto read = static_cast<qsizetype>(
        http_parser_execute(parser, &state.settings, state.input.constData() + state.consumed,
                            static_cast<size_t>(available)));
    state.consumed += read;
    if (readingHead) state.headBytes += read;
  }
  if (state.consumed >= state.input.size()) {
    state.input.clear();
    state.consumed = 0;
  }
  const http_errno error = HTTP_PARSER_ERRNO(parser);
  if (error != HPE_OK && error != HPE_PAUSED) return Event::Malformed;
  // Checked after the run, so a head that ended in it is still refused when headBytes is over the
  // limit, and one exactly at the limit passes.
  if (readingHead && state.headBytes > state.headLimit &&
      (state.pending == Event::NeedMore || state.pending == Event::HeadReady)) {
    return Event::HeadTooLarge;
  }
  return error == HPE_PAUSED ? state.pending : Event::NeedMore;
}

bool HttpRequestReader::hasQueuedInput() const {
  return state_->consumed < state_->input.size();
}

bool HttpRequestReader::inHead() const {
  return !state_->headDone && (state_->headBytes > 0 || hasQueuedInput());
}

const HttpRequestHead& HttpRequestReader::head() const {
  return state_->head;
}

std::optional<quint64> HttpRequestReader::announcedBodyLength() const {
  const http_parser& parser = state_->parser;
  if (parser.flags & F_CHUNKED) return std::nullopt;
  if (!(parser.flags & F_CONTENTLENGTH)) return 0;
  // http_parser counts this down as body bytes are read, so it equals the announced length only
  // before next() goes past HeadReady.
  return parser.content_length;
}

void HttpRequestReader::discardBody() {
  // Holds until the next request begins, where onMessageBegin() resets it; call it after
  // HeadReady.
  state_->discarding = true;
}

QByteArray HttpRequestReader::takeBody() {
  return std::exchange(state_->body, {});
}

bool HttpRequestReader::keepAlive() const {
  // After an upgrade or CONNECT the bytes that follow belong to another protocol.
  return !state_->parser.upgrade && http_should_keep_alive(&state_->parser) != 0;
}

bool HttpRequestReader::isHttp10() const {
  return state_->parser.http_major == 1 && state_->parser.http_minor == 0;
}

}  // namespace nolvex

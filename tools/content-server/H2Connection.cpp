/*
 * Drives a cleartext HTTP/2 server session over one socket from a single poll loop. Run alternates
 * Flush, which moves frames from nghttp2 through out_ to the socket, with Receive, which feeds
 * incoming bytes to nghttp2, whose callbacks fill streams_ and report complete requests. Requested
 * enters a stream in due_, AnswerDue picks its answer once the time has come, and Respond submits
 * it; ReadBody is then asked for the body frame by frame. Open must succeed before anything uses
 * session_. The shared state has no locks, so the methods must stay on the thread that runs the
 * loop.
 */
#include "H2Connection.h"

#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <nghttp2/nghttp2.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace glendrow::tools {

namespace {

constexpr std::size_t kSendBatch = 64 * 1024;
constexpr std::uint32_t kMaxConcurrentStreams = 256;

// The entry only points at name and value, so both must outlive the submit call that reads it;
// with NGHTTP2_NV_FLAG_NONE nghttp2 makes its own copies there.
nghttp2_nv Field(std::string_view name, const std::string& value) {
  return {reinterpret_cast<std::uint8_t*>(const_cast<char*>(name.data())),
          reinterpret_cast<std::uint8_t*>(const_cast<char*>(value.data())), name.size(), value.size(),
          NGHTTP2_NV_FLAG_NONE};
}

// As cpp-httplib reads a request target: the query is not part of the path, which is decoded.
std::string PathOf(std::string_view target) {
  // The false leaves "+" as it is: "/a+b%20c?x=1" becomes "/a+b c". Without a "?" find gives npos
  // and substr keeps the whole target.
  return httplib::detail::decode_url(std::string(target.substr(0, target.find('?'))), false);
}

}  // namespace

struct H2Connection::Stream {
  // Receiving until the request has ended, Waiting while its entry is in due_, Stalled when only a
  // server stop will bring an answer, Answering once a response has been submitted.
  enum class State { Receiving, Waiting, Stalled, Answering };
  State state = State::Receiving;
  std::string method;
  std::string target;
  Answer answer;
  std::uint64_t offset = 0;
};

struct H2Connection::Callbacks {
  static int BeginHeaders(nghttp2_session*, const nghttp2_frame* frame, void* user) {
    // Trailers also arrive as HEADERS frames; the category check lets only an opening request
    // create an entry.
    if (frame->hd.type == NGHTTP2_HEADERS && frame->headers.cat == NGHTTP2_HCAT_REQUEST)
      static_cast<H2Connection*>(user)->streams_[frame->hd.stream_id];
    return 0;
  }

  static int Header(nghttp2_session*, const nghttp2_frame* frame, const std::uint8_t* name, size_t nameLength,
                    const std::uint8_t* value, size_t valueLength, std::uint8_t, void* user) {
    auto& streams = static_cast<H2Connection*>(user)->streams_;
    auto found = streams.find(frame->hd.stream_id);
    if (found == streams.end()) return 0;
    const std::string_view field(reinterpret_cast<const char*>(name), nameLength);
    const std::string text(reinterpret_cast<const char*>(value), valueLength);
    if (field == ":method") found->second.method = text;
    if (field == ":path") found->second.target = text;
    return 0;
  }

  static int FrameReceived(nghttp2_session*, const nghttp2_frame* frame, void* user) {
    auto* connection = static_cast<H2Connection*>(user);
    const bool ended = (frame->hd.type == NGHTTP2_HEADERS || frame->hd.type == NGHTTP2_DATA) &&
                       (frame->hd.flags & NGHTTP2_FLAG_END_STREAM);
    auto found = connection->streams_.find(frame->hd.stream_id);
    if (ended && found != connection->streams_.end() && found->second.state == Stream::State::Receiving)
      connection->Requested(frame->hd.stream_id);
    return 0;
  }

  static int StreamClosed(nghttp2_session*, std::int32_t id, std::uint32_t, void* user) {
    // The id may still be in due_ after this; AnswerDue skips entries whose stream is gone, and
    // HTTP/2 never reuses an id within a connection.
    static_cast<H2Connection*>(user)->streams_.erase(id);
    return 0;
  }

  static ssize_t ReadBody(nghttp2_session* session, std::int32_t id, std::uint8_t* into, size_t length,
                          std::uint32_t* flags, nghttp2_data_source*, void* user);
};

// Fills one DATA frame of a stream's answer.
ssize_t H2Connection::Callbacks::ReadBody(nghttp2_session*, std::int32_t id, std::uint8_t* into,
                                          size_t length, std::uint32_t* flags, nghttp2_data_source*,
                                          void* user) {
  auto& streams = static_cast<H2Connection*>(user)->streams_;
  auto found = streams.find(id);
  if (found == streams.end()) return NGHTTP2_ERR_TEMPORAL_CALLBACK_FAILURE;
  Stream& stream = found->second;
  const Answer& answer = stream.answer;
  char* out = reinterpret_cast<char*>(into);
  std::size_t n = 0;
  if (answer.body == Answer::Body::Endless) {
    std::memset(out, 'e', length);
    return static_cast<ssize_t>(length);
  }
  if (answer.body == Answer::Body::Text) {
    n = std::min<std::size_t>(length, answer.text.size() - stream.offset);
    std::memcpy(out, answer.text.data() + stream.offset, n);
  } else {
    n = answer.file->Read(stream.offset, out, length);
  }
  stream.offset += n;
  const std::uint64_t end = answer.body == Answer::Body::Text ? answer.text.size() : answer.file->end();
  // With an end of 40000 and full reads of 16384 bytes, two calls return here and the third gets
  // the last 7232. A complete body marks those with EOF; a truncated one returns them unmarked,
  // and the fourth call, having nothing left, returns the error that makes nghttp2 reset this one
  // stream.
  if (stream.offset < end && n > 0) return static_cast<ssize_t>(n);
  // A truncated body (or a file that stopped reading) is broken off: its stream is reset.
  if (answer.body == Answer::Body::Truncated || stream.offset < end) {
    return n > 0 ? static_cast<ssize_t>(n) : ssize_t{NGHTTP2_ERR_TEMPORAL_CALLBACK_FAILURE};
  }
  *flags |= NGHTTP2_DATA_FLAG_EOF;
  return static_cast<ssize_t>(n);
}

H2Connection::H2Connection(int sock, const AnswerSource& answers, std::chrono::seconds writeLimit)
    : sock_(sock), answers_(answers), writeLimit_(writeLimit) {}

H2Connection::~H2Connection() {
  if (session_) nghttp2_session_del(session_);
}

bool H2Connection::Open() {
  // Receive reads until EAGAIN; on a blocking socket it would hang there and hold up every stream.
  fcntl(sock_, F_SETFL, fcntl(sock_, F_GETFL) | O_NONBLOCK);
  // Frames go out in batches; Nagle's algorithm would only hold the last one back.
  const int on = 1;
  setsockopt(sock_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  nghttp2_session_callbacks* callbacks = nullptr;
  if (nghttp2_session_callbacks_new(&callbacks) != 0) return false;
  nghttp2_session_callbacks_set_on_begin_headers_callback(callbacks, Callbacks::BeginHeaders);
  nghttp2_session_callbacks_set_on_header_callback(callbacks, Callbacks::Header);
  nghttp2_session_callbacks_set_on_frame_recv_callback(callbacks, Callbacks::FrameReceived);
  nghttp2_session_callbacks_set_on_stream_close_callback(callbacks, Callbacks::StreamClosed);
  // nghttp2 copies the callback table, so it can be deleted right after; `this` comes back as each
  // callback's user pointer.
  const int made = nghttp2_session_server_new(&session_, callbacks, this);
  nghttp2_session_callbacks_del(callbacks);
  if (made != 0) return false;
  const nghttp2_settings_entry settings[] = {
      {NGHTTP2_SETTINGS_MAX_CONCURRENT_STREAMS, kMaxConcurrentStreams}};
  // SETTINGS must be the first frame a server sends, so it is queued before any response can be.
  return nghttp2_submit_settings(session_, NGHTTP2_FLAG_NONE, settings, std::size(settings)) == 0;
}

void H2Connection::ServeWithPreface(const std::string& received) {
  if (Open()) Run(received);
}

void H2Connection::ServeUpgraded(const ConnectionOpening& opening) {
  out_ = "HTTP/1.1 101 Switching Protocols\r\nConnection: Upgrade\r\nUpgrade: h2c\r\n\r\n";
  // A client may not take HTTP/2 frames in the same read as the 101 (curl keeps only so much of
  // what follows it), so nothing more is sent before the client's own preface shows it switched.
  held_ = true;
  if (!Open()) return;
  const auto* settings = reinterpret_cast<const std::uint8_t*>(opening.settings.data());
  // Makes the HTTP/1.1 request stream 1, already ended from the client's side. The settings must
  // be the decoded SETTINGS payload. No header callbacks run for this stream, so its entry in
  // streams_ is filled by hand below.
  if (nghttp2_session_upgrade2(session_, settings, opening.settings.size(), opening.method == "HEAD",
                               nullptr) != 0)
    return;
  Stream& first = streams_[1];
  first.method = opening.method;
  first.target = opening.target;
  Requested(1);
  // Bytes that followed the request head may already hold the client's preface. headLength must
  // not exceed the size of received, or substr throws.
  Run(std::string_view(opening.received).substr(opening.headLength));
}

void H2Connection::Run(std::string_view received) {
  // The 101 stays at the front of out_, so frames released here still follow it.
  if (!received.empty()) held_ = false;
  if (!Feed(received)) return;
  Clock::time_point lastWrite = Clock::now();
  while (Flush() && !Finished()) {
    const bool writing = !out_.empty();
    // POLLOUT is asked for only with bytes pending, since a writable socket would otherwise wake
    // poll at once, over and over. The stop descriptor is no longer watched once stopping, as it
    // may stay readable.
    pollfd ready[2] = {{sock_, static_cast<short>(POLLIN | (writing ? POLLOUT : 0)), 0},
                       {answers_.stopFd(), static_cast<short>(stopping_ ? 0 : POLLIN), 0}};
    const int got = poll(ready, 2, PollTimeoutMs());
    if (got < 0 && errno != EINTR) return;
    if (got == 0 && stopping_) return;  // a client that takes no more while the server stops
    if (ready[1].revents & POLLIN) BeginStopping();
    if ((ready[0].revents & (POLLIN | POLLHUP | POLLERR)) && !Receive()) return;
    // The limit runs only while bytes are pending: with none, each wake-up moves lastWrite on, so
    // an idle connection is not given up.
    if (!writing || (ready[0].revents & POLLOUT)) lastWrite = Clock::now();
    if (Clock::now() - lastWrite > writeLimit_) return;
    AnswerDue();
  }
}

void H2Connection::Requested(std::int32_t id) {
  Stream& stream = streams_[id];
  // As cpp-httplib answers a method it has no handler for: 404 without a body.
  if (stream.method != "GET" && stream.method != "HEAD") return Respond(id, Answer{404, ""});
  stream.state = Stream::State::Waiting;
  due_.emplace(Clock::now() + answers_.delay(), id);
  AnswerDue();
}

// Streams whose delay is over get their answers, in the order they are due.
void H2Connection::AnswerDue() {
  const auto now = Clock::now();
  while (!due_.empty() && due_.begin()->first <= now) {
    const std::int32_t id = due_.begin()->second;
    due_.erase(due_.begin());
    auto found = streams_.find(id);
    if (found == streams_.end() || found->second.state != Stream::State::Waiting) continue;
    const std::string path = PathOf(found->second.target);
    // Checked before Stalls, so that no stream is parked after BeginStopping has released the
    // parked ones.
    if (stopping_) {
      Respond(id, Answer::Status(503));
    } else if (answers_.Stalls(path)) {
      found->second.state = Stream::State::Stalled;
    } else {
      Respond(id, answers_.For(path));
    }
  }
}

void H2Connection::Respond(std::int32_t id, Answer answer) {
  Stream& stream = streams_[id];
  stream.state = Stream::State::Answering;
  stream.answer = std::move(answer);
  const Answer& a = stream.answer;
  const std::string status = std::to_string(a.status), length = std::to_string(a.declaredLength());
  std::vector<nghttp2_nv> fields = {Field(":status", status)};
  if (!a.type.empty()) fields.push_back(Field("content-type", a.type));
  if (a.declaresLength()) fields.push_back(Field("content-length", length));
  // Without a provider the HEADERS frame itself ends the stream. A HEAD answer still keeps any
  // content-length field added above.
  const bool noBody = stream.method == "HEAD" || (a.body == Answer::Body::Text && a.text.empty());
  nghttp2_data_provider body{};
  body.read_callback = Callbacks::ReadBody;
  if (nghttp2_submit_response(session_, id, fields.data(), fields.size(), noBody ? nullptr : &body) != 0)
    nghttp2_submit_rst_stream(session_, NGHTTP2_FLAG_NONE, id, NGHTTP2_INTERNAL_ERROR);
}

// As over HTTP/1.1: what is held back is answered 503 at once, what never ends is ended.
void H2Connection::BeginStopping() {
  stopping_ = true;
  for (auto& [id, stream] : streams_) {
    if (stream.state == Stream::State::Waiting || stream.state == Stream::State::Stalled)
      Respond(id, Answer::Status(503));
    else if (stream.state == Stream::State::Receiving || stream.answer.body == Answer::Body::Endless)
      nghttp2_submit_rst_stream(session_, NGHTTP2_FLAG_NONE, id, NGHTTP2_CANCEL);
  }
  due_.clear();
  nghttp2_submit_goaway(session_, NGHTTP2_FLAG_NONE, nghttp2_session_get_last_proc_stream_id(session_),
                        NGHTTP2_NO_ERROR, nullptr, 0);
}

bool H2Connection::Feed(std::string_view bytes) {
  return nghttp2_session_mem_recv(session_, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                  bytes.size()) >= 0;
}

bool H2Connection::Receive() {
  char buffer[16 * 1024];
  for (;;) {
    const ssize_t got = recv(sock_, buffer, sizeof buffer, 0);
    if (got > 0) {
      held_ = false;
      if (!Feed(std::string_view(buffer, static_cast<std::size_t>(got)))) return false;
      continue;
    }
    // 0 means the client closed its side, which ends the connection; an empty socket or an
    // interrupted call only ends this round.
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
  }
}

// Sends what nghttp2 has to send, in batches, until it has nothing more or the socket is full.
bool H2Connection::Flush() {
  // Even an endless body leaves this loop: the client's flow-control window runs out, and the
  // update that reopens it is taken in by Receive.
  for (;;) {
    while (!held_ && out_.size() < kSendBatch) {
      const std::uint8_t* data = nullptr;
      const ssize_t n = nghttp2_session_mem_send(session_, &data);
      if (n < 0) return false;
      if (n == 0) break;
      // Copied because nghttp2 keeps data valid only until the next call.
      out_.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(n));
    }
    if (out_.empty()) return true;
    const ssize_t sent = send(sock_, out_.data(), out_.size(), MSG_NOSIGNAL);
    if (sent < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    out_.erase(0, static_cast<std::size_t>(sent));
    if (!out_.empty()) return true;
  }
}

bool H2Connection::Finished() const {
  if (!out_.empty()) return false;
  if (stopping_ && streams_.empty()) return true;
  // Unless stopping, a connection with no streams stays open until nghttp2 wants neither to read
  // nor to write, as after a fatal protocol error.
  return !nghttp2_session_want_read(session_) && !nghttp2_session_want_write(session_);
}

// Until the next stream is due; while stopping, no longer than a client may take to read.
int H2Connection::PollTimeoutMs() const {
  using std::chrono::milliseconds;
  milliseconds wait = stopping_ ? std::chrono::duration_cast<milliseconds>(writeLimit_) : milliseconds(-1);
  if (!due_.empty()) {
    // duration_cast drops the fraction, so 2.7 ms left would wake poll after 2 and spin until due;
    // the extra millisecond makes it 3. A time already past is raised to 0 below, since a negative
    // timeout makes poll wait forever.
    auto left =
        std::chrono::duration_cast<milliseconds>(due_.begin()->first - Clock::now()) + milliseconds(1);
    wait =
        wait.count() < 0 ? std::max(left, milliseconds(0)) : std::min(wait, std::max(left, milliseconds(0)));
  }
  // Pending bytes cap the wait: with a 10 s write limit and the next stream due in 60 s, the
  // result is 10000.
  if (!out_.empty() && (wait.count() < 0 || wait > writeLimit_))
    wait = std::chrono::duration_cast<milliseconds>(writeLimit_);
  return static_cast<int>(wait.count());
}

}  // namespace glendrow::tools

/*
 * Carries protocol frames over a non-blocking socket, through OpenSSL once TLS has been started on
 * it. After dial() or an accept, the owner's poll loop drives service(), which first finishes a
 * pending handshake, then reads, then writes. Sending only queues bytes in output_, and sentUpTo_
 * marks how many of them have left. While handshaking_ is set no queued frame goes out, and
 * wantWrite_ makes pollEvents() ask for a writable socket when OpenSSL is waiting for one.
 * Functions that return a string use an empty one for success.
 */
#include "sdk/zoneroom/Connection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>

namespace sdk::zoneroom {
namespace {

// OpenSSL keeps its reasons on a per-thread queue; take them so the next call starts clean.
std::string tlsFailure(const std::string& what) {
  std::string text = what;
  // The oldest queued entry gives the reason, and the clear below drops the rest. With an empty
  // queue the text is just `what`.
  if (unsigned long code = ERR_get_error(); code != 0) {
    char reason[256];
    ERR_error_string_n(code, reason, sizeof reason);
    text += " (" + std::string(reason) + ")";
  }
  ERR_clear_error();
  return text;
}

std::string systemFailure(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// TLS writes through the socket with write(), which raises SIGPIPE on a closed peer; a
// dropped connection must come back as an error, not end the process.
void ignoreBrokenPipes() {
  static std::once_flag once;
  std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

bool setNonBlocking(int fd) {
  int flags = ::fcntl(fd, F_GETFL, 0);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Connects without blocking so that poll() can bound the wait. On success the caller owns the
// descriptor in `out`; on failure the socket is closed here and `out` keeps its old value, which
// dial() relies on to tell that it must try the next address.
std::string connectOne(const addrinfo& address, int timeoutMs, int& out) {
  int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, address.ai_protocol);
  if (fd < 0) return systemFailure("no socket", errno);
  auto fail = [fd](std::string why) {
    ::close(fd);
    return why;
  };
  if (!setNonBlocking(fd)) return fail(systemFailure("the socket stays blocking", errno));
  if (::connect(fd, address.ai_addr, address.ai_addrlen) != 0) {
    // A non-blocking connect normally reports EINPROGRESS, meaning that the attempt goes on in the
    // background; another error is final.
    if (errno != EINPROGRESS) return fail(systemFailure("the connection was refused", errno));
    pollfd waiting{fd, POLLOUT, 0};
    int ready = ::poll(&waiting, 1, timeoutMs);
    if (ready == 0) return fail("no answer within " + std::to_string(timeoutMs) + " ms");
    // A ready socket only means that the attempt has ended, well or badly. SO_ERROR tells which,
    // with 0 for connected.
    int error = 0;
    socklen_t length = sizeof error;
    if (ready < 0) error = errno;
    else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (error != 0) return fail(systemFailure("the connection was refused", error));
  }
  // Small frames leave at once instead of being held back to be joined with later ones. The result
  // is ignored because the connection works without the option.
  int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  out = fd;
  return {};
}

bool isAddress(const std::string& host) {
  in6_addr any;
  return ::inet_pton(AF_INET, host.c_str(), &any) == 1 || ::inet_pton(AF_INET6, host.c_str(), &any) == 1;
}

}  // namespace

// Both sides start from here, so the TLS 1.2 minimum holds for each of them. The constructor is
// private, which is why make_shared cannot be used.
std::shared_ptr<TlsContext> TlsContext::make(bool forServer, std::string& error) {
  SSL_CTX* context = SSL_CTX_new(forServer ? TLS_server_method() : TLS_client_method());
  if (!context) {
    error = tlsFailure("no TLS context");
    return nullptr;
  }
  SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
  return std::shared_ptr<TlsContext>(new TlsContext(context));
}

std::shared_ptr<TlsContext> TlsContext::client(const std::string& caPem, std::string& error) {
  std::shared_ptr<TlsContext> owner = make(false, error);
  if (!owner) return nullptr;
  SSL_CTX* context = owner->get();
  BIO* bio = BIO_new_mem_buf(caPem.data(), int(caPem.size()));
  X509_STORE* store = SSL_CTX_get_cert_store(context);
  int added = 0;
  // The text may hold several certificates, and each one is added. The store takes its own
  // reference, so this one is released in every round.
  while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
    added += X509_STORE_add_cert(store, cert) == 1;
    X509_free(cert);
  }
  BIO_free(bio);
  ERR_clear_error();  // the read loop ends on a "no start line"
  if (added == 0) {
    error = "the certificate authority file holds no certificate";
    return nullptr;
  }
  // A client context does not verify by default: without this call the handshake would succeed
  // even with a certificate that no given authority signed.
  SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
  return owner;
}

std::shared_ptr<TlsContext> TlsContext::server(const std::string& certPem, const std::string& keyPem,
                                               std::string& error) {
  std::shared_ptr<TlsContext> owner = make(true, error);
  if (!owner) return nullptr;
  SSL_CTX* context = owner->get();
  BIO* certBio = BIO_new_mem_buf(certPem.data(), int(certPem.size()));
  X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
  BIO_free(certBio);
  BIO* keyBio = BIO_new_mem_buf(keyPem.data(), int(keyPem.size()));
  EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
  BIO_free(keyBio);
  // The chain stops at the first failure, so a null certificate or key never reaches the context.
  // The last call checks that the key belongs to the certificate. The context holds its own
  // references, so both objects are freed below whether or not this worked, and freeing null does
  // nothing.
  bool ok = cert && key && SSL_CTX_use_certificate(context, cert) == 1 && SSL_CTX_use_PrivateKey(context, key) == 1 &&
            SSL_CTX_check_private_key(context) == 1;
  X509_free(cert);
  EVP_PKEY_free(key);
  if (!ok) {
    error = tlsFailure("the server certificate or key is unusable");
    return nullptr;
  }
  return owner;
}

TlsContext::~TlsContext() { SSL_CTX_free(context_); }

std::unique_ptr<Connection> Connection::dial(const std::string& host, int port, int timeoutMs, std::string& error) {
  ignoreBrokenPipes();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::string service = std::to_string(port);
  if (int failed = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); failed != 0) {
    error = "cannot find " + host + ": " + ::gai_strerror(failed);
    return nullptr;
  }
  int fd = -1;
  // A name may resolve to several addresses, for example an IPv6 and an IPv4 one. They are tried
  // in the resolver's order until one connects; if none does, `error` holds the reason of the
  // last.
  for (addrinfo* address = found; address && fd < 0; address = address->ai_next)
    error = connectOne(*address, timeoutMs, fd);
  ::freeaddrinfo(found);
  if (fd < 0) {
    error = host + ":" + service + ": " + error;
    return nullptr;
  }
  error.clear();
  return std::make_unique<Connection>(fd);
}

namespace {

// IPv6 text is put in brackets to keep its colons apart from the port, as in "[::1]:9933". Ports
// are stored in network byte order, hence ntohs.
std::string addressText(const sockaddr_storage& address) {
  char host[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &v4.sin_addr, host, sizeof host);
    return std::string(host) + ":" + std::to_string(ntohs(v4.sin_port));
  }
  if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    ::inet_ntop(AF_INET6, &v6.sin6_addr, host, sizeof host);
    return "[" + std::string(host) + "]:" + std::to_string(ntohs(v6.sin6_port));
  }
  return "";
}

}  // namespace

std::string Connection::localAddress() const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  return ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0 ? addressText(address) : "";
}

std::string Connection::peerAddress() const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  return ::getpeername(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0 ? addressText(address) : "";
}

// Takes ownership of the descriptor. An accepted socket does not inherit the non-blocking mode on
// Linux, and a blocking one would stall the owner's loop in recv or send.
Connection::Connection(int fd) : fd_(fd) {
  ignoreBrokenPipes();
  setNonBlocking(fd_);
}

Connection::~Connection() {
  // SSL_set_fd leaves the descriptor in the caller's hands, so SSL_free does not close it and the
  // close below is still needed.
  if (ssl_) SSL_free(ssl_);
  if (fd_ >= 0) ::close(fd_);
}

// Sets up the session for either side without sending anything. The callers set handshaking_
// afterwards, once their own setup has succeeded.
std::string Connection::beginTls(const std::shared_ptr<TlsContext>& context, bool asServer) {
  ssl_ = SSL_new(context->get());
  if (!ssl_) return tlsFailure("no TLS session");
  context_ = context;
  SSL_set_fd(ssl_, fd_);
  if (asServer) SSL_set_accept_state(ssl_);
  else SSL_set_connect_state(ssl_);
  // Non-blocking writes may send part of a buffer, and retry from where the buffer now is.
  SSL_set_mode(ssl_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  return {};
}

std::string Connection::startTlsClient(const std::shared_ptr<TlsContext>& context, const std::string& host) {
  if (std::string error = beginTls(context, false); !error.empty()) return error;
  X509_VERIFY_PARAM* check = SSL_get0_param(ssl_);
  // The expected identity has to be set before the handshake, because verification happens inside
  // it. An address is matched against the certificate's IP entries. A name is also sent to the
  // server, so that it can choose its certificate; that extension does not allow literal
  // addresses.
  if (isAddress(host)) {
    if (X509_VERIFY_PARAM_set1_ip_asc(check, host.c_str()) != 1) return tlsFailure("cannot check the address " + host);
  } else {
    SSL_set_tlsext_host_name(ssl_, host.c_str());
    if (SSL_set1_host(ssl_, host.c_str()) != 1) return tlsFailure("cannot check the host " + host);
  }
  handshaking_ = true;
  // The client speaks first, so its opening message goes out now. The server end has nothing to
  // say yet and leaves its first step to service().
  return handshake();
}

std::string Connection::startTlsServer(const std::shared_ptr<TlsContext>& context) {
  if (std::string error = beginTls(context, true); !error.empty()) return error;
  handshaking_ = true;
  return {};
}

// Reading clears the flag, so one finished handshake is reported once.
bool Connection::takeSecured() {
  bool secured = secured_;
  secured_ = false;
  return secured;
}

short Connection::pollEvents() const {
  short events = POLLIN;
  // Output queued during the handshake must not ask for POLLOUT: the socket is usually writable,
  // so poll() would return at once, again and again, with nothing that could be sent.
  if (wantWrite_ || (!handshaking_ && hasPendingOutput())) events |= POLLOUT;
  return events;
}

bool Connection::hasBufferedInput() const { return ssl_ && !handshaking_ && SSL_pending(ssl_) > 0; }

void Connection::send(const Message& message) { sendRaw(encodeFrame(message)); }

void Connection::sendRaw(std::string bytes) {
  // The buffer is emptied only when all of it has left. With 100 bytes queued and 100 sent, a new
  // 20-byte frame starts at 0; with 60 sent, the buffer grows to 120 and writing goes on from 60.
  if (sentUpTo_ == output_.size()) {
    output_.clear();
    sentUpTo_ = 0;
  }
  output_ += bytes;
}

// Takes the handshake as far as the socket allows. An empty result means either finished or
// waiting for the peer, and handshaking_ tells the two apart.
std::string Connection::handshake() {
  wantWrite_ = false;
  int done = SSL_do_handshake(ssl_);
  if (done == 1) {
    handshaking_ = false;
    secured_ = true;
    return {};
  }
  int error = SSL_get_error(ssl_, done);
  if (error == SSL_ERROR_WANT_READ) return {};
  if (error == SSL_ERROR_WANT_WRITE) {
    wantWrite_ = true;
    return {};
  }
  // A failed verification is reported ahead of the general failure because it gives the more exact
  // reason. The server end asks for no client certificate, so its result stays X509_V_OK.
  long verified = SSL_get_verify_result(ssl_);
  if (verified != X509_V_OK)
    return tlsFailure(std::string("the server's certificate is not trusted: ") +
                      X509_verify_cert_error_string(verified));
  return tlsFailure("the TLS handshake failed");
}

std::string Connection::service(short revents, std::vector<Message>& incoming) {
  if (revents & POLLNVAL) return "the socket is closed";
  if (handshaking_) {
    if (std::string error = handshake(); !error.empty()) return error;
    // Once the handshake is done the call goes on to read and write, since the peer's first frames
    // may already be here and frames queued meanwhile can now leave. Apart from POLLNVAL, revents
    // is not examined: calls on a socket that is not ready simply return.
    if (handshaking_) return {};
  }
  if (std::string error = readAll(incoming); !error.empty()) return error;
  return writeAll();
}

// Before the handshake is done no frame can be sent, so nothing is tried. A write failure is
// dropped here.
void Connection::flush() {
  if (!handshaking_) (void)writeAll();
}

// Messages completed before the stream ended or broke stay in `incoming` even when a reason is
// returned, so the caller can still handle them.
std::string Connection::readAll(std::vector<Message>& incoming) {
  wantWrite_ = false;
  std::string ended;
  char buffer[16384];
  // A bounded number of reads per turn keeps one flooding peer from starving the others,
  // and taking frames out after each read keeps at most one partial frame buffered.
  for (int reads = 0; reads < 64 && ended.empty(); ++reads) {
    ssize_t got = 0;
    if (ssl_) {
      int n = SSL_read(ssl_, buffer, sizeof buffer);
      if (n > 0) {
        got = n;
      } else {
        int error = SSL_get_error(ssl_, n);
        if (error == SSL_ERROR_WANT_READ) break;
        if (error == SSL_ERROR_WANT_WRITE) {
          wantWrite_ = true;
          break;
        }
        // A peer that closes without a TLS goodbye has still closed.
        ended = error == SSL_ERROR_ZERO_RETURN || error == SSL_ERROR_SYSCALL || error == SSL_ERROR_SSL
                    ? "the peer closed the connection"
                    : tlsFailure("the TLS stream broke");
        ERR_clear_error();
        break;
      }
    } else {
      got = ::recv(fd_, buffer, sizeof buffer, 0);
      if (got == 0) {
        ended = "the peer closed the connection";
        break;
      }
      if (got < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        if (errno == EINTR) continue;
        ended = systemFailure("the connection broke", errno);
        break;
      }
    }
    reader_.append(std::string_view(buffer, size_t(got)));
    while (std::optional<Message> message = reader_.next()) incoming.push_back(std::move(*message));
    if (!reader_.error().empty()) return "the peer sent " + reader_.error();
  }
  return ended;
}

std::string Connection::writeAll() {
  while (sentUpTo_ < output_.size()) {
    const char* data = output_.data() + sentUpTo_;
    size_t left = output_.size() - sentUpTo_;
    if (ssl_) {
      // SSL_write takes an int length, so a piece is capped at 1 MiB. It may accept less than it
      // was offered, and the loop goes on from the new sentUpTo_.
      int n = SSL_write(ssl_, data, int(std::min<size_t>(left, 1 << 20)));
      if (n <= 0) {
        int error = SSL_get_error(ssl_, n);
        if (error == SSL_ERROR_WANT_WRITE) {
          wantWrite_ = true;
          return {};
        }
        // No flag is needed here: pollEvents() includes POLLIN every time, and the unsent bytes
        // stay queued for the next service().
        if (error == SSL_ERROR_WANT_READ) return {};
        return tlsFailure("the TLS stream broke");
      }
      sentUpTo_ += size_t(n);
    } else {
      ssize_t n = ::send(fd_, data, left, MSG_NOSIGNAL);
      if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) return {};
        if (errno == EINTR) continue;
        return systemFailure("the connection broke", errno);
      }
      sentUpTo_ += size_t(n);
    }
  }
  return {};
}

}  // namespace sdk::zoneroom

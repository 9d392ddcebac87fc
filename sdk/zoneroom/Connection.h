#pragma once
// One end of a zone-and-room connection: a non-blocking TCP socket, TLS over it when asked,
// and the protocol's frames (Wire.h) both ways. Client and stand-in server share it, so
// both speak the same bytes. A TLS client end verifies the server's certificate against
// the authority it is given and the host name (or address) it dialled; there is no
// unverified mode.
//
// The owner's loop polls fd() for pollEvents(), then calls service() with what poll saw:
//
//   auto connection = Connection::dial("127.0.0.1", port, 5000, error);
//   connection->send({"login", params});
//   pollfd p{connection->fd(), connection->pollEvents(), 0};  ::poll(&p, 1, 100);
//   std::string why = connection->service(p.revents, incoming);  // non-empty: it is over
//
// Lives on the one thread that polls it.
#include <memory>
#include <string>
#include <vector>

#include "sdk/zoneroom/Wire.h"

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace sdk::zoneroom {

// An OpenSSL context for one side. Any thread once made; shared by its connections.
class TlsContext {
 public:
  // Trusts the authorities in `caPem` and no other.
  static std::shared_ptr<TlsContext> client(const std::string& caPem, std::string& error);
  static std::shared_ptr<TlsContext> server(const std::string& certPem, const std::string& keyPem, std::string& error);
  ~TlsContext();
  SSL_CTX* get() const { return context_; }

 private:
  explicit TlsContext(SSL_CTX* context) : context_(context) {}
  static std::shared_ptr<TlsContext> make(bool forServer, std::string& error);
  SSL_CTX* context_;
};

class Connection {
 public:
  // A connected socket to host:port (a numeric address or a name), given up after
  // timeoutMs; none with `error` saying why.
  static std::unique_ptr<Connection> dial(const std::string& host, int port, int timeoutMs, std::string& error);
  // Takes an accepted socket.
  explicit Connection(int fd);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Starts the handshake; frames sent meanwhile wait for it. `host` is what the server's
  // certificate must name (client side only).
  std::string startTlsClient(const std::shared_ptr<TlsContext>& context, const std::string& host);
  std::string startTlsServer(const std::shared_ptr<TlsContext>& context);
  bool isHandshaking() const { return handshaking_; }
  bool isEncrypted() const { return ssl_ != nullptr; }
  // True once, on the call to service() that finished the handshake.
  bool takeSecured();

  int fd() const { return fd_; }
  // "127.0.0.1:40112": this end's address and the other end's; the lockstep harness matches a
  // client's stream to the server's report of it by them. Empty once the socket has none.
  std::string localAddress() const;
  std::string peerAddress() const;
  short pollEvents() const;
  void send(const Message& message);
  void sendRaw(std::string bytes);
  bool hasPendingOutput() const { return sentUpTo_ < output_.size(); }
  // Decrypted bytes that poll() cannot see: the owner's next poll must not wait.
  bool hasBufferedInput() const;

  // Reads and writes what the socket allows. Whole messages are appended to `incoming`.
  // Empty while the connection is usable; otherwise why it ended (the peer closed it, a
  // socket or TLS fault, a frame that breaks the protocol).
  std::string service(short revents, std::vector<Message>& incoming);
  // Writes what it can without waiting (used before closing).
  void flush();

 private:
  std::string beginTls(const std::shared_ptr<TlsContext>& context, bool asServer);
  std::string handshake();
  std::string readAll(std::vector<Message>& incoming);
  std::string writeAll();

  int fd_ = -1;
  SSL* ssl_ = nullptr;
  std::shared_ptr<TlsContext> context_;
  bool handshaking_ = false;
  bool secured_ = false;
  bool wantWrite_ = false;  // TLS needs the socket writable to go on reading
  FrameReader reader_;
  std::string output_;
  size_t sentUpTo_ = 0;
};

}  // namespace sdk::zoneroom

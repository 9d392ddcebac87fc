/*
 * Sends one ICMP echo per Ping from a pool thread and publishes the round trip through a shared
 * PingProbe. Constructing a Ping passes its address and probe to the current pinger; the system
 * one queues echo(), which sends the request and polls until a matching reply or the deadline. A
 * failure on the way simply returns, leaving the probe not done. Shared ownership of the probe
 * lets a Ping go away while its echo is still running.
 */
#include "engine/Ping.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "engine/Threads.h"

namespace engine {
namespace {

// Sums big-endian 16-bit words and folds the carries back in: 0x2A3F1 becomes 0xA3F1 + 2 = 0xA3F3,
// and its complement 0x5C0C is returned in network order. An odd last byte counts as the high half
// of a word.
uint16_t checksum(const uint8_t* data, size_t size) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < size; i += 2) sum += uint32_t(data[i]) << 8 | data[i + 1];
  if (size % 2) sum += uint32_t(data[size - 1]) << 8;
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return htons(uint16_t(~sum));
}

struct Socket {
  int fd = -1;
  bool raw = false;  // raw sockets see the IP header and every ICMP packet of the host
  ~Socket() {
    if (fd >= 0) ::close(fd);
  }
};

Socket openIcmp() {
  Socket s;
  s.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (s.fd < 0) {
    s.fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    s.raw = s.fd >= 0;
  }
  return s;
}

// Is this packet the echo reply to our request? Datagram sockets rewrite the identifier to
// their own port, so there only the sequence number can tell.
bool isOurReply(const uint8_t* packet, ssize_t size, bool raw, uint16_t id, uint16_t sequence) {
  if (raw) {
    if (size < ssize_t(sizeof(iphdr))) return false;
    // The header length is given in 32-bit words: 5 means 20 bytes.
    size_t header = size_t(reinterpret_cast<const iphdr*>(packet)->ihl) * 4;
    packet += header;
    // Signed on purpose: a header claiming 60 bytes in a 40-byte packet leaves -20, which the next
    // size check refuses.
    size -= ssize_t(header);
  }
  if (size < ssize_t(sizeof(icmphdr))) return false;
  icmphdr reply;
  std::memcpy(&reply, packet, sizeof reply);
  if (reply.type != ICMP_ECHOREPLY || ntohs(reply.un.echo.sequence) != sequence) return false;
  return !raw || ntohs(reply.un.echo.id) == id;
}

void echo(const std::string& address, const std::shared_ptr<PingProbe>& probe) {
  sockaddr_in target{};
  target.sin_family = AF_INET;
  if (::inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) return;
  Socket socket = openIcmp();
  if (socket.fd < 0) return;

  static std::atomic<uint16_t> nextSequence{1};
  uint16_t id = uint16_t(::getpid());
  // Each echo takes the next number, so replies to pings running side by side can be told apart;
  // it wraps to 0 after 65535.
  uint16_t sequence = nextSequence.fetch_add(1);
  uint8_t request[sizeof(icmphdr) + 32] = {};
  icmphdr header{};
  header.type = ICMP_ECHO;
  header.un.echo.id = htons(id);
  header.un.echo.sequence = htons(sequence);
  std::memcpy(request, &header, sizeof header);
  // Computed while the checksum field is still zero, then copied into place.
  uint16_t sum = checksum(request, sizeof request);
  std::memcpy(request + offsetof(icmphdr, checksum), &sum, sizeof sum);

  auto started = std::chrono::steady_clock::now();
  if (::sendto(socket.fd, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&target), sizeof target) < 0) return;
  // Fixed once, so unrelated packets arriving in the loop cannot prolong the wait.
  auto deadline = started + std::chrono::milliseconds(SystemPinger::kReplyWaitMillis);
  uint8_t packet[1500];
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    pollfd waiting{socket.fd, POLLIN, 0};
    if (::poll(&waiting, 1, int(left.count())) <= 0) continue;
    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    ssize_t size = ::recvfrom(socket.fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
    if (size <= 0 || from.sin_addr.s_addr != target.sin_addr.s_addr) continue;
    if (!isOurReply(packet, size, socket.raw, id, sequence)) continue;
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    probe->complete(int(took.count()));
    return;
  }
}

std::atomic<Pinger*> installed{nullptr};

Pinger& systemPinger() {
  static Pinger* p = new SystemPinger;  // never destroyed, like the clock
  return *p;
}

}  // namespace

void PingProbe::complete(int millis) {
  bool expected = false;
  // Claiming is separate from done_: the winner stores the time first and then releases done_, so
  // a reader that sees done_ set also sees the time, not -1.
  if (!claimed_.compare_exchange_strong(expected, true)) return;
  millis_.store(millis, std::memory_order_relaxed);
  done_.store(true, std::memory_order_release);
}

Pinger::~Pinger() = default;

void SystemPinger::start(const std::string& address, std::shared_ptr<PingProbe> probe) {
  // The address is copied into the task because the caller's reference may be gone when a worker
  // runs it.
  threadPool().queue([address, probe = std::move(probe)] { echo(address, probe); });
}

Pinger& pinger() {
  Pinger* p = installed.load(std::memory_order_acquire);
  return p ? *p : systemPinger();
}

void setPinger(Pinger* p) { installed.store(p, std::memory_order_release); }

Ping::Ping(std::string address) : address_(std::move(address)), probe_(std::make_shared<PingProbe>()) {
  pinger().start(address_, probe_);
}

}  // namespace engine

#pragma once
// The quiz content stand-ins' store (ContentService.h, ChallengeService.h): the decks they
// serve, the calls they saw, the challenges, and the tests' controls over their replies. In a
// header of its own, so a test that sets the content compiles none of the services' gRPC.
//
// Locks: the services read it on gRPC's threads.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/quiz/QuizContent.h"

namespace grpc {
class ServerContextBase;
}

namespace devserver {

class ContentStore {
 public:
  ContentStore() : content_(Fixture()) {}

  // Two decks of six questions, "d1" and "d2", each in its own category.
  static quiz::QuizContent Fixture();
  void SetContent(quiz::QuizContent content);
  quiz::QuizContent Content() const;

  struct Call {
    std::string method;  // the full path
    size_t bodyBytes = 0;
    std::vector<std::string> customMetadata = {};  // the keys a caller added to gRPC's own
    std::string deckId = {};  // of a questions call
    std::vector<std::string> playerIds = {};  // of a questions or seen call, or a challenge call's caller
  };
  std::vector<Call> Calls() const;
  void Record(Call call);

  // While held, calls wait before they answer, until released or given up by their caller.
  void HoldReplies(bool hold);
  // Waits while replies are held; false when the caller gave up meanwhile.
  bool WaitWhileHeld(const grpc::ServerContextBase& context);
  // Every reply carries this code and nothing else; 0 answers normally again.
  void AnswerCode(int code);
  int Code() const;
  // Replies go out without their status.
  void OmitStatus(bool omit);
  bool OmitsStatus() const;

  // One async challenge as the challenge service keeps it.
  struct StoredChallenge {
    std::string code = {}, deckId = {}, challengerId = {}, challengerName = {};
    int challengerScore = 0;
    std::vector<std::string> questionIds = {};
    struct Tackle {
      std::string playerId = {}, playerName = {};
      int score = 0;
      bool won = false;
    };
    std::vector<Tackle> tackles = {};  // one per player, the latest score kept
  };
  static constexpr size_t kMaxChallenges = 10000;
  // False when the store is full.
  bool AddChallenge(StoredChallenge challenge);
  std::optional<StoredChallenge> Challenge(const std::string& code) const;
  // The tackle recorded; none for an unknown code.
  std::optional<StoredChallenge::Tackle> Tackle(const std::string& code, StoredChallenge::Tackle tackle);
  std::vector<StoredChallenge> Challenges() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable released_;
  quiz::QuizContent content_;
  std::vector<Call> calls_;
  bool held_ = false;
  int code_ = 0;
  bool omitStatus_ = false;
  std::vector<StoredChallenge> challenges_;
};

}  // namespace devserver

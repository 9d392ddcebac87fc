#pragma once
// The common ground of the SDKs that the facade could use instead of the live one: nothing
// builds them in the app. Every operation either does nothing and never calls back, or fails
// at once, through its callback, with a not-implemented error (code 2 and a text naming the
// SDK and the operation); a derived SDK overrides the few that do more.
//
// Main thread only.
#include <string>

#include "platform/facade/QBSDK.h"

namespace quenbrook::core {

class QBAlternativeSDK : public QBSDK {
 public:
  QBAlternativeSDK(QBSessionManager& sessions, std::string name) : QBSDK(sessions), name_(std::move(name)) {}

  bool IsInitialized() const override { return false; }
  IQBGameService* GameService() const override { return nullptr; }

  // Fail as not implemented.
  void StatusPing(StatusDone callback) override;
  void GetPlayerGame(const std::string&, const std::string&, Done<QBPlayerGamePtr> callback, const api::PlayerGame*) override;
  void UpdatePushToken(const std::string&, Done<QBPlayerProfilePtr> callback) override;
  void SessionCreate(const std::string&, QBPlayerClient::SessionDone callback, bool) override;
  void SessionValidate(const std::string&, Done<bool> callback) override;
  void GetClientManagedData(const std::string&, const std::string&, Done<std::string> callback) override;
  void SyncPlatformConfigs(ConfigCallback callback, SyncDone onSyncDone) override;
  // The live SDK has its own, which the facade calls; among the alternative ones only the
  // REST SDK asks its server.
  virtual void CheckIfUserNameExists(const std::string& userName, Done<bool> callback, const std::string& playerId);

  // Do nothing and never answer.
  void Init(InitDone done, InitProgress) override { std::move(done).Abandon(); }
  void Connect(bool, Done<QBPlayerProfilePtr> done) override { std::move(done).Abandon(); }
  void RegisterPlayerGame(const std::string&, const std::string&, Done<QBPlayerGamePtr> done,
                          const api::PlayerGame*) override {
    std::move(done).Abandon();
  }
  void UpdatePlayer(const QBPlayerProfilePtr&, Done<QBPlayerProfilePtr> done) override { std::move(done).Abandon(); }
  void GetPlayer(const std::string&, Done<QBPlayerProfilePtr> done) override { std::move(done).Abandon(); }
  void GetBlockedList(const std::string&, const std::string&, int, int, Done<QBUserList> done) override {
    std::move(done).Abandon();
  }
  void Login(const std::string&) override {}
  void FetchConversations(const std::string&) override {}

 protected:
  // "<SDK>.<operation> is not implemented".
  std::string NotImplemented(const char* operation) const;
  template <class T>
  void FailNotImplemented(Done<T>& callback, const char* operation, T empty = {}) const {
    std::move(callback).Run(QBAPIResponse<T>(api::ErrorCode::UNKNOWN_ERROR, NotImplemented(operation), std::move(empty)));
  }

 private:
  std::string name_;
};

}  // namespace quenbrook::core

#include <qt6keychain/keychain.h>

#include <QEventLoop>

#include "ui/keychain_credential_store.h"

namespace tallis {
namespace {

constexpr const char* kService = "Tallis Reports";

// Runs a keychain job to its end; true when it succeeded.
bool Run(QKeychain::Job& job) {
  job.setAutoDelete(false);
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.start();
  loop.exec();
  return job.error() == QKeychain::NoError;
}

}  // namespace

std::optional<std::string> KeychainCredentialStore::load(const std::string& key) {
  if (auto kept = run_.load(key)) return kept;
  QKeychain::ReadPasswordJob job(kService);
  job.setKey(QString::fromStdString(key));
  if (!Run(job)) return std::nullopt;
  std::string secret = job.textData().toStdString();
  run_.save(key, secret);
  return secret;
}

void KeychainCredentialStore::save(const std::string& key, const std::string& secret) {
  run_.save(key, secret);
  QKeychain::WritePasswordJob job(kService);
  job.setKey(QString::fromStdString(key));
  job.setTextData(QString::fromStdString(secret));
  Run(job);  // without a secret store the password stays for this run only
}

void KeychainCredentialStore::remove(const std::string& key) {
  run_.remove(key);
  QKeychain::DeletePasswordJob job(kService);
  job.setKey(QString::fromStdString(key));
  Run(job);
}

}  // namespace tallis

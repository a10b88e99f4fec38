#pragma once
// The desktop keychain (Secret Service or KWallet, through QtKeychain) as the place the
// Data Dictionary's passwords are kept.

#include "tools/password_store.h"

#include <QString>

namespace platform::qt {

class KeychainPasswordStore : public tools::PasswordStore {
public:
    // The service the passwords are filed under; tests give one of their own.
    explicit KeychainPasswordStore(QString service = QStringLiteral("x12toolkit Data Dictionary"),
                                   int timeoutMs = 15000);

    std::string store(const std::string& table, const std::string& password) override;

    // For the tests that find a keychain running: what is kept under the table, and removing it.
    std::string read(const std::string& table);
    void remove(const std::string& table);

    static constexpr const char* kNoService = "no keychain service is running";

private:
    QString service_;
    int timeoutMs_;
};

} // namespace platform::qt

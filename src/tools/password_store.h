#pragma once
// Where a registered table's data-source password is kept. Never the registry file: the
// desktop keychain in the program, a recording stand-in in the tests.

#include <string>

namespace tools {

class PasswordStore {
public:
    virtual ~PasswordStore() = default;
    // Keeps the password under a key that names the table and its working folder
    // (passwordKey). Returns the empty text when it was kept, otherwise why not, worded for
    // a message.
    virtual std::string store(const std::string& key, const std::string& password) = 0;
};

} // namespace tools

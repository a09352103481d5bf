#pragma once
#include <nlohmann/json.hpp>

#include "tests/support/AppFixture.h"
#include "tests/support/TestBackend.h"

namespace quorlin::test {

// AppFixture with the backend stand-in running and the program's
// settings.json in the data folder pointing at it: its address, its CA, and
// the test client certificate with its password.
class BackendFixture : public AppFixture {
protected:
    void SetUp() override;

    // Rewrites settings.json; keys in `changes` replace the defaults above, and
    // a null value leaves the key out.
    void WriteSettings(const nlohmann::json& changes = nlohmann::json::object());
    nlohmann::json DefaultSettings() const;

    TestBackend backend;
};

}  // namespace quorlin::test

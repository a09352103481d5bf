/*
 * Runs the dev-certs script for a named set and gathers the resulting paths and password. Each
 * accessor keeps its set in a function-local static, so the script runs at most once per set in a
 * process.
 */
#include "tests/support/TestCertificates.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Paths.h"

namespace quorlin::test {
namespace fs = std::filesystem;
namespace {

CertificateSet Make(const std::string& name, const std::string& arguments = "") {
    CertificateSet set;
    // The user id separates accounts sharing a temporary folder, while the fixed name lets later
    // runs find the same files: user 1000 gets quorlin-test-certs-1000/main.
    set.Dir = fs::temp_directory_path() / ("quorlin-test-certs-" + std::to_string(getuid())) / name;
    const fs::path script = engine::Paths::FindShippedFolder("scripts") / "dev-certs";
    // `arguments` stays unquoted so that the shell splits "--server-name other.invalid" into two
    // words.
    const std::string command =
        "'" + script.string() + "' --out '" + set.Dir.string() + "' " + arguments + " >/dev/null";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << "scripts/dev-certs failed for " << set.Dir;
    set.CaFile = set.Dir / "ca.pem";
    set.ServerCert = set.Dir / "server.pem";
    set.ServerKey = set.Dir / "server.key";
    set.ClientP12 = set.Dir / "client.p12";
    std::ifstream in(set.Dir / "client.password");
    std::ostringstream text;
    text << in.rdbuf();
    set.Password = text.str();
    return set;
}

}  // namespace

const CertificateSet& TestCertificates() {
    static const CertificateSet set = Make("main");
    return set;
}

const CertificateSet& ForeignCertificates() {
    static const CertificateSet set = Make("foreign");
    return set;
}

const CertificateSet& OtherHostCertificates() {
    static const CertificateSet set = Make("otherhost", "--server-name other.invalid");
    return set;
}

}  // namespace quorlin::test

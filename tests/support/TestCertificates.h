#pragma once
#include <filesystem>
#include <string>

namespace quorlin::test {

// Throwaway certificates for tests that speak TLS, made by scripts/dev-certs
// into the temporary folder on first use and reused by later test programs
// while they stay valid.
struct CertificateSet {
    std::filesystem::path Dir;
    std::filesystem::path CaFile;      // the authority of this set
    std::filesystem::path ServerCert;  // for localhost and 127.0.0.1, signed by CaFile
    std::filesystem::path ServerKey;
    std::filesystem::path ClientP12;  // client certificate and key, signed by CaFile
    std::string Password;             // of ClientP12
};

const CertificateSet& TestCertificates();
// An unrelated set: nothing of it is signed by the authority of TestCertificates.
const CertificateSet& ForeignCertificates();
// A set of its own whose server certificate names the host "other.invalid"
// (and the address 127.0.0.1), not localhost.
const CertificateSet& OtherHostCertificates();

}  // namespace quorlin::test

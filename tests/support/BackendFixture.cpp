#include "tests/support/BackendFixture.h"

#include <fstream>

namespace quorlin::test {

void BackendFixture::SetUp() {
    AppFixture::SetUp();
    WriteSettings();
}

nlohmann::json BackendFixture::DefaultSettings() const {
    const CertificateSet& certs = TestCertificates();
    return {{"backend_url", backend.Url()},
            {"backend_ca", certs.CaFile.string()},
            {"client_cert", certs.ClientP12.string()},
            {"client_cert_password", certs.Password}};
}

void BackendFixture::WriteSettings(const nlohmann::json& changes) {
    // Each call starts from the defaults, so changes from an earlier call do not carry over.
    nlohmann::json settings = DefaultSettings();
    for (const auto& [key, value] : changes.items()) {
        if (value.is_null())
            settings.erase(key);
        else
            settings[key] = value;
    }
    // The temporary stream closes at the end of this statement, so the file is complete on return.
    std::ofstream(DataDir() / "settings.json") << settings.dump(2);
}

}  // namespace quorlin::test

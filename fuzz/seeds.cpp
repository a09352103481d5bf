// Writes the starting corpus of every fuzz target from the files the project
// ships, one folder per target:
//   quorlin_fuzz_seeds SOURCE_DIR OUT_DIR
// Level files and levels indexes are taken out of the shipped bundles, so a
// target starts from real documents and mutates outwards from them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ContentBundle.h"
#include "game/Modules/Utility/Config/ConfigContainer.h"
#include "game/Modules/Utility/Config/ConfigKey.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int written = 0;

void Write(const fs::path& dir, const std::string& name, const std::string& bytes) {
    fs::create_directories(dir);
    std::string safe = name;
    // A name may hold path separators, which would point into a subfolder that was never created:
    // "shipped_Android/remote_catalog.json" is written as "shipped_Android_remote_catalog.json".
    for (char& c : safe)
        if (c == '/' || c == '\\') c = '_';
    std::ofstream(dir / safe, std::ios::binary | std::ios::trunc) << bytes;
    ++written;
}

// The head is the request line plus any further header lines, without a line end of its own, since
// Host follows directly. Content-Length is taken from the body and left out when the body is
// empty.
std::string Request(const std::string& head, const std::string& body = {}) {
    return head + "\r\nHost: 127.0.0.1\r\n" +
           (body.empty() ? "" : "Content-Length: " + std::to_string(body.size()) + "\r\n") + "\r\n" + body;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE_DIR OUT_DIR\n", argv[0]);
        return 2;
    }
    const fs::path source = argv[1];
    const fs::path out = argv[2];
    std::string error;

    for (const auto& entry : fs::recursive_directory_iterator(source / "content")) {
        if (!entry.is_regular_file()) continue;
        const fs::path& file = entry.path();
        const std::string name = file.filename().string();
        const std::string bytes = Read(file);
        // The last extension alone decides, so "remote_catalog.json.gz" counts as .gz and goes to
        // gzip, not to catalog.
        if (file.extension() == ".bundle") {
            // Saved before it is parsed: a bundle the parser refuses still serves the bundle
            // target, and only its assets are skipped.
            Write(out / "bundle", name, bytes);
            const auto bundle = engine::ContentBundle::Parse(bytes, error);
            if (!bundle) continue;
            for (const auto& [asset, text] : bundle->Assets) {
                const bool index = asset.ends_with("LevelsInfo.json");
                Write(out / (index ? "levels_index" : "level"), asset, text);
            }
        } else if (file.extension() == ".gz") {
            Write(out / "gzip", name, bytes);
        } else if (file.extension() == ".json") {
            // Catalogues in different folders may share a file name, so the parent folder's name
            // goes in front: Android/remote_catalog.json becomes Android_remote_catalog.json.
            Write(out / "catalog", file.parent_path().filename().string() + "_" + name, bytes);
        }
    }
    for (const char* catalog : {"catalog.json", "Android/remote_catalog.json"})
        if (fs::exists(source / "resources/AddressableContent" / catalog))
            Write(out / "catalog", std::string("shipped_") + catalog,
                  Read(source / "resources/AddressableContent" / catalog));

    // Configuration: the whole files, and each value behind its key's byte.
    Write(out / "config", "SDKKeyData.json", Read(source / "resources/SDKKeyData.json"));
    const std::string configs = Read(source / "resources/Configs.json");
    Write(out / "config", "Configs.json", configs);
    if (const auto container = quorlin::ConfigContainer::Parse(configs, "Configs")) {
        for (const auto& item : container->Configs) {
            const auto key = quorlin::ParseConfigKey(item.key);
            // The config target takes the first byte modulo ConfigKeyCount as the key and the rest
            // as the value, so a key numbered 3 with the value "10" becomes byte 3 followed by
            // "10". Unrecognised keys are left out.
            if (key) Write(out / "config", item.key, std::string(1, static_cast<char>(*key)) + item.value);
        }
    }

    // The backend's settings file and the location answer it gives.
    const std::string backendSettings = Read(source / "apps/backend/settings.json");
    // Both settings formats share one folder because the settings target gives each input to both
    // readers.
    Write(out / "settings", "backend_settings.json", backendSettings);
    Write(out / "settings", "game_settings.json",
          R"({"backend_url": "https://127.0.0.1:8443/", "content_url": "https://127.0.0.1:8443", )"
          R"("backend_ca": "certs/ca.pem", "client_cert": "/certs/client.p12", "client_cert_password": "x", )"
          R"("connect_timeout_ms": 10000, "request_timeout_ms": 30000})");
    // With exceptions off, malformed or empty text gives a discarded value that is no object, so
    // the location seed is skipped and the run goes on.
    const auto settings = nlohmann::json::parse(backendSettings, nullptr, false);
    if (settings.is_object() && settings.contains("location"))
        Write(out / "country", "location.json", settings["location"].dump());
    Write(out / "country", "partial.json", R"({"country": "France", "show_do_not_sell": true})");

    // Requests as the program sends them: the location, an event, a file of
    // the content folder, and an event sent chunked.
    const std::string event = R"({"event_name": "level_start", "params": {"level": 1}})";
    Write(out / "backend_request", "location", Request("GET /api/v1/location HTTP/1.1"));
    Write(out / "backend_request", "event",
          Request("POST /api/v1/event HTTP/1.1\r\nContent-Type: application/json", event));
    Write(out / "backend_request", "content",
          Request("GET /com.nubo.quorlin/Android/1/Android/remote_catalog.json HTTP/1.1"));
    Write(out / "backend_request", "head",
          Request("HEAD /com.nubo.quorlin/Android/1/Android/remote_catalog.json.gz HTTP/1.1"));
    // A chunk's size is written in hexadecimal: the 53 bytes of the event give "35".
    char size[16];
    std::snprintf(size, sizeof size, "%zx", event.size());
    // Built by hand because Request would add a Content-Length, while chunked framing marks its
    // own end: size line, data, then a chunk of size 0 and a blank line.
    Write(out / "backend_request", "chunked",
          "POST /api/v1/event HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n" + std::string(size) +
              "\r\n" + event + "\r\n0\r\n\r\n");

    const fs::path packed = source / "content/com.nubo.quorlin/Android/1/Android/remote_catalog.json.gz";
    // Without this test a missing file would be read as an empty body, and the seed would announce
    // gzip with nothing to unpack.
    if (fs::exists(packed))
        Write(out / "backend_request", "compressed",
              Request("POST /api/v1/event HTTP/1.1\r\nContent-Encoding: gzip", Read(packed)));

    // Only .txt files directly in the folder are taken; subfolders are not entered.
    for (const auto& entry : fs::directory_iterator(source / "tests/apps/quorlin/scripts"))
        if (entry.path().extension() == ".txt")
            Write(out / "host_script", entry.path().filename().string(), Read(entry.path()));

    std::printf("%d seeds written to %s\n", written, out.c_str());
    return written > 0 ? 0 : 1;
}

// One request to the backend stand-in, as a verified peer would send it over
// its connection: the request line, headers and body as raw bytes.
#include <memory>

#include "apps/backend/BackendServer.h"
#include "engine/Paths.h"
#include "fuzz/FuzzSupport.h"

namespace {
std::unique_ptr<backend::BackendServer> server;
int served = 0;

void NewServer() {
    backend::BackendServerOptions options;
    options.ContentDir = engine::Paths::FindShippedFolder("content");
    // Each stored event is a row; the database is renewed now and then so
    // that a long run does not fill the disk or the memory.
    options.EventsDb = ":memory:";
    options.Location = {
        {"country", "Germany"}, {"country_code", "DE"}, {"show_user_centrics", true}, {"show_do_not_sell", false}};
    server = std::make_unique<backend::BackendServer>(std::move(options));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!server || ++served % 4096 == 0) NewServer();
    const std::string response = server->ServeRaw(quorlin::fuzz::Text(data, size));
    // Every request that reaches the routes is answered with a status line.
    if (!response.empty() && response.rfind("HTTP/1.1 ", 0) != 0) __builtin_trap();
    return 0;
}

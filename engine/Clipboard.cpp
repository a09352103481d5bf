/*
 * Clipboard text goes either through the host's reader and writer or to a string kept in memory.
 * The two functions are stored as a pair, so reading and writing use the same place.
 */
#include "engine/Clipboard.h"

#include "engine/Log.h"
#include "engine/Statics.h"

namespace engine {
namespace {
struct State {
    std::string text;
    Clipboard::Reader reader;
    Clipboard::Writer writer;
};
State& S() { return StaticState<State>::Get(); }
}  // namespace

void Clipboard::SetText(const std::string& text) {
    State& s = S();
    if (s.writer) {
        s.writer(text);
        return;
    }
    s.text = text;
}

std::string Clipboard::GetText() {
    State& s = S();
    return s.reader ? s.reader() : s.text;
}

void Clipboard::SetSystemClipboard(Reader reader, Writer writer) {
    State& s = S();
    if (static_cast<bool>(reader) != static_cast<bool>(writer)) {
        Log::Error("Clipboard: a system clipboard needs both a reader and a writer; the in-memory one stays");
        return;
    }
    // Text held in memory stays there, so an empty pair brings it back.
    s.reader = std::move(reader);
    s.writer = std::move(writer);
}

}  // namespace engine

/*
 * Parses JSON text within size and nesting limits, and fetches members from the result with
 * readable error messages. Parse is self-contained and reports through its error argument. Object
 * and Array go through Find, which settles whether a member is present, absent or refused, and
 * record problems through Fail. Shown words the offending value for those messages.
 */
#include "engine/JsonReader.h"

namespace engine {
namespace {
using json = nlohmann::json;

// Collects the parser's own message for a text that is not JSON; the parser
// runs without exceptions, so the message is caught through its SAX hook.
struct ParseErrorCatcher : json::json_sax_t {
    std::string message;
    // Returning true keeps the parser going, so it runs on to the place where the text breaks.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        message = ex.what();
        return false;
    }
};

// The deepest nesting of objects and arrays, counted without building
// anything; brackets inside strings do not count. Stops once past `cap`. A
// closing bracket with nothing open counts as too deep: the text is broken
// and the parser would refuse it anyway.
int NestingDepth(std::string_view text, int cap) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the character after a backslash, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                deepest = std::max(deepest, ++depth);
                // With a cap of 1, "[[1]]" returns 2 at the second bracket without reading the
                // rest. Objects and lists share one count, and mismatched pairs such as "[}" are
                // left to the parser.
                if (deepest > cap) return deepest;
                break;
            case ']':
            case '}':
                if (--depth < 0) return cap + 1;
                break;
            default: break;
        }
    }
    return deepest;
}
}  // namespace

// The cheap checks run first: size, then depth, then the real parse, so a document over the limits
// is never built. A text of exactly MaxBytes or MaxDepth still passes. The error is written only
// on failure.
std::optional<json> JsonReader::Parse(std::string_view text, std::string& error, const JsonLimits& limits) {
    if (text.size() > limits.MaxBytes) {
        error = "the text has " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(limits.MaxBytes) + " allowed";
        return std::nullopt;
    }
    if (NestingDepth(text, limits.MaxDepth) > limits.MaxDepth) {
        error = "the text nests deeper than " + std::to_string(limits.MaxDepth) + " levels";
        return std::nullopt;
    }
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        ParseErrorCatcher catcher;
        // A second pass over the text, made only after a failure, because the first one reports no
        // reason.
        json::sax_parse(text, &catcher);
        error = catcher.message.empty() ? std::string("the text is not JSON") : catcher.message;
        return std::nullopt;
    }
    return doc;
}

// Keeps only the first error, so later failures do not hide the cause. An empty reason is replaced
// because an empty _error means that nothing has failed.
bool JsonReader::Fail(const std::string& why) {
    if (_error.empty()) _error = why.empty() ? std::string("refused") : why;
    return false;
}

// A null member counts as absent. The out pointer is set only for Found::Value and points into the
// caller's document, so it is good only while that document lives unchanged.
JsonReader::Found JsonReader::Find(const json& object, std::string_view key, bool required, const json*& out) {
    // Without this check a list or number would look like an object lacking the key, since find on
    // a non-object just returns end().
    if (!object.is_object()) {
        Fail("\"" + std::string(key) + "\" is read from " + Shown(object) + " where an object is meant");
        return Found::Refused;
    }
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        if (!required) return Found::Absent;
        Fail("\"" + std::string(key) + "\" is missing");
        return Found::Refused;
    }
    out = &*it;
    return Found::Value;
}

// Returns nullptr both for an absent optional member and for a refusal; only the refusal records
// an error. Array works the same way.
const json* JsonReader::Object(const json& object, std::string_view key, bool required) {
    const json* v = nullptr;
    if (Find(object, key, required, v) != Found::Value) return nullptr;
    if (v->is_object()) return v;
    Fail("\"" + std::string(key) + "\" must be an object, not " + Shown(*v));
    return nullptr;
}

const json* JsonReader::Array(const json& object, std::string_view key, bool required) {
    const json* v = nullptr;
    if (Find(object, key, required, v) != Found::Value) return nullptr;
    if (v->is_array()) return v;
    Fail("\"" + std::string(key) + "\" must be a list, not " + Shown(*v));
    return nullptr;
}

std::string JsonReader::Plural(const std::string& expectation) {
    if (expectation == "an int") return "ints";
    if (expectation == "a text") return "texts";
    if (expectation == "a number") return "numbers";
    if (expectation == "true or false") return "true or false values";
    // Matches the beginning only and keeps what follows its 14 characters: "a whole number from 0
    // to 9" becomes "whole numbers from 0 to 9".
    if (expectation.rfind("a whole number", 0) == 0) return "whole numbers" + expectation.substr(14);
    return expectation;
}

// Keeps messages short: objects and lists are only named, and a long string is cut.
std::string JsonReader::Shown(const json& value) {
    switch (value.type()) {
        case json::value_t::object: return "an object";
        case json::value_t::array: return "a list";
        case json::value_t::null: return "null";
        case json::value_t::string: {
            constexpr size_t kShown = 40;
            const auto& text = value.get_ref<const std::string&>();
            if (text.size() <= kShown) return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
            // The cut is by bytes and may split a UTF-8 character; the replace handler substitutes
            // the broken part where dump would otherwise throw. A 50-byte text shows its first 40
            // bytes in quotes, then the dots.
            return json(text.substr(0, kShown)).dump(-1, ' ', false, json::error_handler_t::replace) + "...";
        }
        default: return value.dump();
    }
}

}  // namespace engine

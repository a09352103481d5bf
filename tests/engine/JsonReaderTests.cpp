/*
 * Checks how JSON text becomes typed fields, and what is answered when it cannot. Most cases go
 * through ReadV, which parses a text, reads member "v" with a fresh reader and answers either the
 * field or the error text, so a table row needs only the input and the expected outcome. Reader
 * state matters in the tests that call the reader directly, because a reader remembers its first
 * refusal. The last tests cover the limits applied ahead of parsing and the two content formats,
 * whose parsers must report bad input through the error string.
 */
#include "engine/JsonReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ContentBundle.h"
#include "engine/ContentCatalogData.h"

namespace {
using engine::JsonLimits;
using engine::JsonReader;
using nlohmann::json;

// Reads member "v" of `text` into a field of type T that starts as `start`;
// answers the field after the read, or the refusal.
template <class T>
std::pair<std::optional<T>, std::string> ReadV(const std::string& text, T start = T{}) {
    // A parse failure both fails the running test and comes back as an empty optional, so a
    // malformed literal in a table cannot pass for a refusal by the reader.
    std::string error;
    const auto doc = JsonReader::Parse(text, error);
    EXPECT_TRUE(doc) << text << ": " << error;
    if (!doc) return {std::nullopt, error};
    JsonReader read;
    T field = start;
    const bool ok = read.Optional(*doc, "v", field);
    // A fresh reader has no earlier refusal, so the answer of this one read and the reader's
    // overall state must agree.
    EXPECT_EQ(ok, read.Ok()) << text;
    if (!ok) return {std::nullopt, read.Error()};
    return {field, ""};
}

// Each text is read as three widths, since the same number may fit one and not another: 256 is one
// past the uint8_t maximum of 255 but fits an int, and 2147483648 is one past the int maximum but
// fits an int64_t. Negative numbers are refused for the unsigned field. 5.0 is refused although
// its value is whole, because it is written as a float.
TEST(JsonReaderTest, WholeNumbersAreTakenOnlyWithinTheFieldsRange) {
    const struct {
        const char* text;
        std::optional<int64_t> asInt;  // none: refused
        std::optional<int64_t> asUint8;
        std::optional<int64_t> asInt64;
    } cases[] = {
        {R"({"v": 7})", 7, 7, 7},
        {R"({"v": -1})", -1, std::nullopt, -1},
        {R"({"v": 2147483647})", 2147483647, std::nullopt, 2147483647},
        {R"({"v": -2147483648})", -2147483648LL, std::nullopt, -2147483648LL},
        {R"({"v": 2147483648})", std::nullopt, std::nullopt, 2147483648LL},
        // Would wrap to 1 through an unchecked conversion.
        {R"({"v": 4294967297})", std::nullopt, std::nullopt, 4294967297LL},
        {R"({"v": 256})", 256, std::nullopt, 256},
        // Read as unsigned by the parser: as a signed 64-bit value it would be -1.
        {R"({"v": 18446744073709551615})", std::nullopt, std::nullopt, std::nullopt},
        {R"({"v": 9223372036854775807})", std::nullopt, std::nullopt, INT64_MAX},
        // Fractions and floats where a whole number is meant.
        {R"({"v": 5.5})", std::nullopt, std::nullopt, std::nullopt},
        {R"({"v": 5.0})", std::nullopt, std::nullopt, std::nullopt},
        {R"({"v": 1e20})", std::nullopt, std::nullopt, std::nullopt},
        {R"({"v": "5"})", std::nullopt, std::nullopt, std::nullopt},
        {R"({"v": true})", std::nullopt, std::nullopt, std::nullopt},
        {R"({"v": [5]})", std::nullopt, std::nullopt, std::nullopt},
        {R"({"v": {"x": 5}})", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto asInt = ReadV<int>(c.text);
        // Comparing has_value first guards the dereference below. As an ASSERT it leaves the whole
        // test, so rows after a failing one are not run.
        ASSERT_EQ(asInt.first.has_value(), c.asInt.has_value()) << asInt.second;
        if (c.asInt) {
            EXPECT_EQ(*asInt.first, *c.asInt);
        }
        const auto asUint8 = ReadV<uint8_t>(c.text);
        ASSERT_EQ(asUint8.first.has_value(), c.asUint8.has_value());
        if (c.asUint8) {
            EXPECT_EQ(*asUint8.first, *c.asUint8);
        }
        const auto asInt64 = ReadV<int64_t>(c.text);
        ASSERT_EQ(asInt64.first.has_value(), c.asInt64.has_value());
        if (c.asInt64) {
            EXPECT_EQ(*asInt64.first, *c.asInt64);
        }
    }
}

TEST(JsonReaderTest, NumbersTextsAndBoolsAreTakenOnlyAsThemselves) {
    EXPECT_EQ(ReadV<float>(R"({"v": 0.25})").first, 0.25f);
    // The rule is one-way: a whole number may fill a float field, while a float may not fill an
    // int field.
    EXPECT_EQ(ReadV<float>(R"({"v": 3})").first, 3.0f);
    EXPECT_EQ(ReadV<double>(R"({"v": 1e300})").first, 1e300);
    // Beyond a float's range the conversion is undefined, so it is refused.
    EXPECT_FALSE(ReadV<float>(R"({"v": 1e300})").first);
    // The largest float is about 3.4e38, so -1e39 is out of range on the negative side.
    EXPECT_FALSE(ReadV<float>(R"({"v": -1e39})").first);
    EXPECT_FALSE(ReadV<float>(R"({"v": "0.5"})").first);
    // In the raw string the escape reaches the parser undecoded; the field must then hold the
    // character as its two UTF-8 bytes.
    EXPECT_EQ(ReadV<std::string>(R"({"v": "a\u00e9"})").first, "a\xc3\xa9");
    EXPECT_FALSE(ReadV<std::string>(R"({"v": 12})").first);
    // The field starts as true, so false can only have come from the text.
    EXPECT_EQ(ReadV<bool>(R"({"v": false})", true).first, false);
    EXPECT_FALSE(ReadV<bool>(R"({"v": 1})").first);
    EXPECT_FALSE(ReadV<bool>(R"({"v": "true"})").first);
}

TEST(JsonReaderTest, AbsentAndNullMembersKeepTheDefaultUnlessRequired) {
    EXPECT_EQ(ReadV<int>(R"({"w": 1})", 45).first, 45);
    EXPECT_EQ(ReadV<int>(R"({"v": null})", 45).first, 45);
    // There are two optionals here: the outer one says that the read was accepted, the inner one
    // is the field itself. An absent member is accepted and leaves the inner one empty.
    EXPECT_EQ(ReadV<std::optional<int>>(R"({})").first.value(), std::nullopt);
    EXPECT_EQ(ReadV<std::optional<int>>(R"({"v": 3})").first.value(), 3);

    JsonReader read;
    int field = 9;
    // Unlike Optional, Required refuses an absent member, and the field still holds its old 9
    // afterwards.
    EXPECT_FALSE(read.Required(json::object(), "level", field));
    EXPECT_EQ(read.Error(), "\"level\" is missing");
    EXPECT_EQ(field, 9);
    // The first refusal is the one kept; later reads still answer for themselves.
    EXPECT_TRUE(read.Optional(json{{"x", 1}}, "x", field));
    EXPECT_EQ(field, 1);
    // A successful read does not clear the earlier refusal, so a caller may read many members and
    // test Ok() once at the end.
    EXPECT_FALSE(read.Ok());
    EXPECT_EQ(read.Error(), "\"level\" is missing");
    // Members of something that is not an object are refused, not looked up.
    JsonReader other;
    EXPECT_FALSE(other.Optional(json::array({1, 2}), "x", field));
    EXPECT_NE(other.Error().find("where an object is meant"), std::string::npos) << other.Error();
}

TEST(JsonReaderTest, ListsAndMapsAreTakenWholeOrNotAtAll) {
    EXPECT_EQ(ReadV<std::vector<int>>(R"({"v": [1, 2, 3]})").first, (std::vector<int>{1, 2, 3}));
    const auto list = ReadV<std::vector<int>>(R"({"v": [1, 2.5, 3]})", {8});
    EXPECT_FALSE(list.first);
    // The index in the message counts from zero: 2.5 is the second element, hence [1].
    EXPECT_EQ(list.second, "\"v\"[1] must be an int, not 2.5");
    EXPECT_EQ(ReadV<std::vector<int>>(R"({"v": {"a": 1}})").second, "\"v\" must be a list of ints, not an object");
    using Texts = std::map<std::string, std::string>;
    EXPECT_EQ(ReadV<Texts>(R"({"v": {"drd-b1": "7"}})").first, (Texts{{"drd-b1", "7"}}));
    // A refused map entry is named by its quoted key where a list element is named by its index.
    EXPECT_EQ(ReadV<Texts>(R"({"v": {"drd-b1": 7}})").second, "\"v\"[\"drd-b1\"] must be a text, not 7");
}

TEST(JsonReaderTest, RefusalsNameTheMemberAndShowTheValue) {
    // Numbers are shown in the JSON library's own spelling, so 1e20 comes back as 1e+20, and a
    // list is named by kind instead of printed. A long text is cut after 40 characters: the last
    // row holds 40 digits plus "tail", and the dots stand outside the closing quote.
    const struct {
        const char* text;
        std::string error;
    } cases[] = {
        {R"({"v": 4294967297})", "\"v\" must be an int, not 4294967297"},
        {R"({"v": 1e20})", "\"v\" must be an int, not 1e+20"},
        {R"({"v": "twelve"})", "\"v\" must be an int, not \"twelve\""},
        {R"({"v": [1]})", "\"v\" must be an int, not a list"},
        {R"({"v": "0123456789012345678901234567890123456789tail"})",
         "\"v\" must be an int, not \"0123456789012345678901234567890123456789\"..."},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadV<int>(c.text).second, c.error) << c.text;
}

TEST(JsonReaderTest, SizeAndDepthAreCheckedBeforeTheParser) {
    std::string error;
    // 2000 spaces and two braces make 2002 bytes. The document is valid JSON, so only the byte
    // limit can refuse it.
    EXPECT_FALSE(JsonReader::Parse(std::string(2000, ' ') + "{}", error, JsonLimits{1000, 8}));
    EXPECT_EQ(error, "the text has 2002 bytes, more than the 1000 allowed");

    // At 200000 bytes this stays below the limit of 1048576, which leaves depth as the reason for
    // refusal.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(JsonReader::Parse(deep, error, JsonLimits{1u << 20, 32}));
    EXPECT_EQ(error, "the text nests deeper than 32 levels");
    // The limit is inclusive: exactly 32 levels still pass.
    EXPECT_TRUE(JsonReader::Parse(std::string(32, '[') + std::string(32, ']'), error, JsonLimits{1u << 20, 32}));
    // Brackets inside texts are not nesting; escaped quotes do not end a text.
    const std::string inText = "{\"a\": \"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"}";
    // Real nesting is one object, within the limit of 2. If the escaped quote ended the text, the
    // 100 braces after it would count as levels and break the limit.
    EXPECT_TRUE(JsonReader::Parse(inText, error, JsonLimits{1u << 20, 2})) << error;
    // A closer with nothing open is refused before parsing too.
    EXPECT_FALSE(JsonReader::Parse("]]]" + std::string(40, '['), error, JsonLimits{1u << 20, 32}));

    EXPECT_FALSE(JsonReader::Parse("{\"a\": ", error));
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
    // Empty input is a parse error too, not an empty document.
    EXPECT_FALSE(JsonReader::Parse("", error));
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
}

// A format field of another type used to throw out of both parsers.
TEST(JsonReaderTest, ContentFilesOfAnotherFormatAreRefusedWithAReason) {
    // The texts vary the type of the format, the type and range of the version, and the top level
    // itself. 4294967297 is 2^32 + 1, which would pass as version 1 if it were cut to 32 bits.
    for (const char* text : {R"({"format":0})", R"({"format":"QuorlinBundle","version":"1"})",
                             R"({"format":"QuorlinBundle","version":4294967297})", R"({"format":null})", "[]", "7"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(engine::ContentBundle::Parse(text, error));
        EXPECT_FALSE(error.empty());
        // Cleared so that the second check cannot pass on the message left by the first parser.
        error.clear();
        EXPECT_FALSE(engine::ContentCatalogData::Parse(text, error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    // Format and version are right here, so the refusal has to come from the member inside.
    EXPECT_FALSE(engine::ContentBundle::Parse(R"({"format":"QuorlinBundle","version":1,"assets":{"a":1}})", error));
    EXPECT_EQ(error, "the bundle's \"assets\"[\"a\"] must be a text, not 1");
    EXPECT_FALSE(engine::ContentCatalogData::Parse(
        R"({"format":"QuorlinCatalog","version":1,"bundles":[{"key":5,"internalId":"x"}],"assets":[]})", error));
    EXPECT_NE(error.find("\"key\" must be a text, not 5"), std::string::npos) << error;
}

}  // namespace

/*
 * Checks the rules for what a pupil's device may send: which texts ParseJson reads, which ones
 * ParseDeviceMessage takes as messages, and what CleanName and DistinctName make of a typed name.
 * Most rules are tables of cases, with values on both sides of a limit next to each other.
 * TJsonObject is tested against ParseJson, so the writer and the reader must agree. The tests
 * share no state and can run in any order.
 */
#include "Json.h"
#include "Protocol.h"
#include "PupilName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TJsonCase {
    const char* Text;
    bool Read;
};

class JsonReadTest : public testing::TestWithParam<TJsonCase> {};

// Only acceptance is checked here; the values read are checked in JsonTest below.
TEST_P(JsonReadTest, ReadsOnlyBoundedWholeJson) {
    EXPECT_EQ(ParseJson(GetParam().Text).has_value(), GetParam().Read) << GetParam().Text;
}

// Limits come in pairs: the largest and smallest 64-bit integers are read and the next ones out
// refused, and four nested arrays are read but five refused. Half a surrogate pair is refused,
// whether escaped or as the bytes ED A0 80, and so are the cut sequence C3 and the overlong C0 AF.
// Repeated keys, fractions, exponents, leading zeros and anything after the value also fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonReadTest,
    testing::Values(
        TJsonCase{R"({"a":1})", true}, TJsonCase{R"( {"a" : [1, -2, "x", true, null]} )", true},
        TJsonCase{R"({"a":1,})", false}, TJsonCase{R"({"a":1} x)", false},
        TJsonCase{R"({"a":1,"a":2})", false}, TJsonCase{R"({"a":1.5})", false},
        TJsonCase{R"({"a":1e3})", false}, TJsonCase{R"({"a":01})", false},
        TJsonCase{R"({"a":9223372036854775807})", true},
        TJsonCase{R"({"a":9223372036854775808})", false},
        TJsonCase{R"({"a":-9223372036854775808})", true},
        TJsonCase{R"({"a":-9223372036854775809})", false}, TJsonCase{R"({"a":-})", false},
        TJsonCase{R"({"a":"\ud83d\ude00"})", true}, TJsonCase{R"({"a":"\ud83d"})", false},
        TJsonCase{R"({"a":"\ude00"})", false}, TJsonCase{"{\"a\":\"\xC3\xA9\"}", true},
        TJsonCase{"{\"a\":\"\xC3\"}", false}, TJsonCase{"{\"a\":\"\xC0\xAF\"}", false},
        TJsonCase{"{\"a\":\"\xED\xA0\x80\"}", false}, TJsonCase{"{\"a\":\"x\ny\"}", false},
        TJsonCase{R"({"a":"\q"})", false}, TJsonCase{R"([[[[1]]]])", true},
        TJsonCase{R"([[[[[1]]]]])", false}, TJsonCase{"", false}, TJsonCase{"{", false},
        TJsonCase{R"({"a")", false}, TJsonCase{"tru", false}));

TEST(JsonTest, ReadsEscapesAndNumbers) {
    const auto json = ParseJson(R"({"t":"a\"\\\/\n\u00e9\ud83d\ude00","n":-42,"b":false})");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->Member("t")->Text, "a\"\\/\n\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(json->Member("n")->Number, -42);
    EXPECT_EQ(json->Member("b")->Type, TJson::TType::Bool);
    // An absent member is a null pointer, which callers must check before using it.
    EXPECT_EQ(json->Member("missing"), nullptr);
}

TEST(JsonTest, WrittenTextReadsBackAndHidesMarkup) {
    // Holds what the writer must escape: markup, a quote, a backslash, control characters and
    // U+2028, which JavaScript counts as a line terminator.
    const std::string tricky = "<b>Tom</b> & \"x\"\\\n\x01 \xE2\x80\xA8 é";
    const std::string written =
        TJsonObject().Add("name", tricky).Add("n", 7).Add("ok", true).Text();
    EXPECT_EQ(written.find('<'), std::string::npos) << written;
    EXPECT_EQ(written.find("\xE2\x80\xA8"), std::string::npos) << written;
    // Reading the text back proves that escaping loses nothing, as the name must return byte for
    // byte.
    const auto json = ParseJson(written);
    ASSERT_TRUE(json) << written;
    EXPECT_EQ(json->Member("name")->Text, tricky);
    EXPECT_EQ(json->Member("n")->Number, 7);
    EXPECT_TRUE(json->Member("ok")->Bool);
}

// Kind is compared only when Read is true, so refused cases leave it out. Text is a std::string
// because Padded builds some at run time.
struct TMessageCase {
    std::string Text;
    bool Read;
    TDeviceMessageKind Kind = TDeviceMessageKind::Join;
};

class DeviceMessageTest : public testing::TestWithParam<TMessageCase> {};

TEST_P(DeviceMessageTest, ReadsTheFourMessagesOnly) {
    const std::optional<TDeviceMessage> message = ParseDeviceMessage(GetParam().Text);
    ASSERT_EQ(message.has_value(), GetParam().Read) << GetParam().Text;
    if (message) {
        EXPECT_EQ(message->Kind, GetParam().Kind) << GetParam().Text;
    }
}

// Makes a valid join of exactly size bytes: for 100, the head takes 37, the name 61 and the
// closing quote and brace 2. A size under 39 would wrap the unsigned subtraction.
std::string Padded(std::size_t size) {
    const std::string head = R"({"type":"join","code":"1234","name":")";
    return head + std::string(size - head.size() - 2, 'a') + "\"}";
}

// A known field must have its own JSON type: a code sent as a number or a group sent as text is
// refused. 4294967296 is 2^32, one more than 32 bits hold. Unknown fields are ignored, as "x":[]
// shows, but "deep":[[1]] nests one level too many. The two padded cases sit at the size limit and
// one byte over it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceMessageTest,
    testing::Values(
        TMessageCase{R"({"type":"join","code":"4821","name":"Lina"})", true,
                     TDeviceMessageKind::Join},
        TMessageCase{R"({"type":"join","code":4821,"name":"Lina"})", false},
        TMessageCase{R"({"type":"join","name":"Lina"})", false},
        TMessageCase{R"({"type":"join","code":"4821","name":"Lina","group":1})", true,
                     TDeviceMessageKind::Join},
        TMessageCase{R"({"type":"join","code":"4821","name":"Lina","group":"1"})", false},
        TMessageCase{R"({"type":"join","code":"4821","name":"Lina","group":4294967296})", false},
        TMessageCase{R"({"type":"resume","token":"ab"})", true, TDeviceMessageKind::Resume},
        TMessageCase{R"({"type":"hello"})", true, TDeviceMessageKind::Hello},
        TMessageCase{R"({"type":"hello","code":"4821"})", true, TDeviceMessageKind::Hello},
        TMessageCase{R"({"type":"answer","token":"ab","question":2,"answer":"56","id":7,"x":[]})",
                     true, TDeviceMessageKind::Answer},
        TMessageCase{R"({"type":"answer","token":"ab","question":"2","answer":"56","id":7})",
                     false},
        TMessageCase{R"({"type":"answer","token":"ab","question":4294967296,"answer":"5","id":7})",
                     false},
        TMessageCase{R"({"type":"answer","token":"ab","question":2,"answer":56,"id":7})", false},
        TMessageCase{R"({"type":"answer","token":"ab","question":2,"answer":"56","id":{"a":1}})",
                     false},
        TMessageCase{R"({"type":"leave"})", false}, TMessageCase{R"(["join"])", false},
        TMessageCase{R"({"type":"join","code":"1","name":"x","deep":[[1]]})", false},
        TMessageCase{Padded(MaxMessageBytes), true, TDeviceMessageKind::Join},
        TMessageCase{Padded(MaxMessageBytes + 1), false}));

struct TNameCase {
    const char* Typed;
    const char* Shown;
};

class PupilNameTest : public testing::TestWithParam<TNameCase> {};

TEST_P(PupilNameTest, CleansWhatIsTyped) {
    EXPECT_EQ(CleanName(GetParam().Typed), GetParam().Shown) << GetParam().Typed;
}

// The cut is at 30 characters, not bytes, and trimming also follows it: in the name with "012 456"
// the space is the 30th character, so 29 remain. Markup is kept as typed. Some literals are split
// because a hex escape would otherwise swallow the letters after it, such as the "cba" after \xAE.
INSTANTIATE_TEST_SUITE_P(
    Cases, PupilNameTest,
    testing::Values(
        TNameCase{"Lina", "Lina"}, TNameCase{"  Lina \t", "Lina"},
        TNameCase{"<b>Tom</b>", "<b>Tom</b>"}, TNameCase{"Zoé", "Zoé"},
        TNameCase{"Li\nna\x7F\x1B", "Lina"}, TNameCase{"\xC2\x85Lina", "Lina"},
        TNameCase{"Ali\xE2\x80\xAE"
                  "cba",
                  "Alicba"}, // right-to-left override
        TNameCase{"\xE2\x81\xA6"
                  "Eva\xE2\x81\xA9",
                  "Eva"}, // an isolate and its end
        TNameCase{"\xE2\x80\x8F"
                  "Sam\xD8\x9C",
                  "Sam"},                              // marks
        TNameCase{"\xC2\xA0 Noé \xE3\x80\x80", "Noé"}, // no-break and wide spaces
        TNameCase{"Jo\xFF\xC3", "Jo"},                 // invalid bytes
        TNameCase{"abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklmnopqrstuvwxyz0123"},
        TNameCase{"ééééééééééééééééééééééééééééééééé", "éééééééééééééééééééééééééééééé"},
        TNameCase{"abcdefghijklmnopqrstuvwxyz012 456", "abcdefghijklmnopqrstuvwxyz012"},
        TNameCase{"\xE2\x80\xAE\n  ", ""}, TNameCase{"", ""}));

// The lowest free number from 2 up is used. A suffix already typed is treated as part of the name,
// so a second "Lina (2)" becomes "Lina (2) (2)".
TEST(PupilNameTest, TellsTwoPupilsOfOneNameApart) {
    EXPECT_EQ(DistinctName("Lina", {}), "Lina");
    EXPECT_EQ(DistinctName("Lina", {"Tom", "Lina"}), "Lina (2)");
    EXPECT_EQ(DistinctName("Lina", {"Lina", "Lina (2)"}), "Lina (3)");
    EXPECT_EQ(DistinctName("Lina (2)", {"Lina", "Lina (2)"}), "Lina (2) (2)");
}

} // namespace

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The JSON that a device and the program send each other: read bounded (depth, size, whole
// numbers only, valid UTF-8), written with every text escaped.
struct TJsonMember;

struct TJson {
    enum class TType { Null, Bool, Number, String, Array, Object };

    TType Type = TType::Null;
    bool Bool = false;
    std::int64_t Number = 0; // a whole number: an answer is never a binary fraction
    std::string Text;
    std::vector<TJson> Items;
    std::vector<TJsonMember> Members; // in the text's order, names unique

    // The member of that name of an object; nullptr when missing or not an object.
    [[nodiscard]] const TJson* Member(std::string_view name) const;
};

struct TJsonMember {
    std::string Name;
    TJson Value;
};

// One value and nothing but white space around it; nullopt for anything else: not JSON, nested
// deeper than maxDepth, a number with a fraction or an exponent or past 64 bits, a string that is
// not valid UTF-8 or holds a lone surrogate, an object that names a member twice.
[[nodiscard]] std::optional<TJson> ParseJson(std::string_view text, int maxDepth = 4);

// The text as a JSON string, quotes included. Beyond what JSON asks, "<", ">", "&" and the line
// and paragraph separators are escaped too, so the text is safe wherever a page puts it.
[[nodiscard]] std::string QuotedJson(std::string_view text);

// An object written member by member: TJsonObject().Add("type", "ack").Add("id", 7).Text().
class TJsonObject {
public:
    TJsonObject& Add(std::string_view name, std::string_view text);
    TJsonObject& Add(std::string_view name, const char* text) {
        return Add(name, std::string_view(text));
    }
    TJsonObject& Add(std::string_view name, std::int64_t number);
    TJsonObject& Add(std::string_view name, std::int32_t number) {
        return Add(name, std::int64_t{number});
    }
    TJsonObject& Add(std::string_view name, bool value);
    // A value already written as JSON (an object or an array of them).
    TJsonObject& AddJson(std::string_view name, std::string_view json);
    [[nodiscard]] std::string Text() const { return text_ + '}'; }

private:
    void Name(std::string_view name);

    std::string text_ = "{";
};

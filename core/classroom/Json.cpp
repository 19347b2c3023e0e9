/*
 * Reads JSON text into a tree of values and writes JSON strings and objects back out. Reading is
 * recursive descent over one cursor: ParseJson builds a reader, Document takes one value, and
 * Value picks the method for it from its first byte, coming back through Object and Array for
 * nested ones. A false from any step passes up unchanged and ends as nullopt, so a half-filled
 * tree does not reach the caller. Writing appends to one growing string: Name puts the comma and
 * the quoted name, then the calling method puts the value straight after it.
 */
#include "Json.h"

#include <limits>

namespace {

// Holds the state of one parse and serves for one Document call, as the cursor is not rewound. The
// methods fill values and strings that must come in fresh: they append to them or leave defaults
// in place, and clear nothing.
class TReader {
public:
    TReader(std::string_view text, int maxDepth) : text_(text), maxDepth_(maxDepth) {}

    std::optional<TJson> Document() {
        TJson value;
        SkipSpace();
        if (!Value(value, 0))
            return std::nullopt;
        SkipSpace();
        // Anything left after the value refuses the whole text: "1 2" stops here with the cursor
        // on the 2.
        if (pos_ != text_.size())
            return std::nullopt;
        return value;
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    // The end reads as a NUL byte, which no branch of the grammar accepts, so callers can compare
    // without testing for the end first.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            ++pos_;
    }

    // What follows the word is not looked at: in "truex" the word is taken, and the x is then
    // refused by the caller, which expects a separator or the end.
    bool Literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word)
            return false;
        pos_ += word.size();
        return true;
    }

    // Depth counts the containers already open around this value. With maxDepth 4, "[[[[1]]]]"
    // passes, its innermost bracket being met at depth 3, and a fifth bracket is refused at depth
    // 4. This also bounds the recursion, and so the stack that a message can use.
    bool Value(TJson& into, int depth) {
        switch (Peek()) {
        case '{':
            return depth < maxDepth_ && Object(into, depth + 1);
        case '[':
            return depth < maxDepth_ && Array(into, depth + 1);
        case '"':
            into.Type = TJson::TType::String;
            return String(into.Text);
        case 't':
            into.Type = TJson::TType::Bool;
            into.Bool = true;
            return Literal("true");
        case 'f':
            into.Type = TJson::TType::Bool;
            return Literal("false");
        // Type is left alone, since a fresh TJson is already Null.
        case 'n':
            return Literal("null");
        // Any other byte, the end included, goes to Number, which refuses what does not begin as a
        // number.
        default:
            into.Type = TJson::TType::Number;
            return Number(into.Number);
        }
    }

    bool Object(TJson& into, int depth) {
        into.Type = TJson::TType::Object;
        ++pos_;
        SkipSpace();
        if (Peek() == '}') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipSpace();
            std::string name;
            if (Peek() != '"' || !String(name) || into.Member(name))
                return false;
            SkipSpace();
            if (Peek() != ':')
                return false;
            ++pos_;
            SkipSpace();
            into.Members.push_back({std::move(name), TJson{}});
            if (!Value(into.Members.back().Value, depth))
                return false;
            SkipSpace();
            if (Peek() == '}') {
                ++pos_;
                return true;
            }
            if (Peek() != ',')
                return false;
            ++pos_;
        }
    }

    bool Array(TJson& into, int depth) {
        into.Type = TJson::TType::Array;
        ++pos_;
        SkipSpace();
        if (Peek() == ']') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipSpace();
            // The item is added first and filled in place. The reference stays good because the
            // nested call grows the item's own vectors, not this one. After a trailing comma,
            // Value meets the bracket and refuses it.
            into.Items.emplace_back();
            if (!Value(into.Items.back(), depth))
                return false;
            SkipSpace();
            if (Peek() == ']') {
                ++pos_;
                return true;
            }
            if (Peek() != ',')
                return false;
            ++pos_;
        }
    }

    // JSON's grammar for an integer: an optional minus, then 0 or a digit 1-9 and more digits.
    bool Number(std::int64_t& into) {
        const bool negative = Peek() == '-';
        if (negative)
            ++pos_;
        if (Peek() < '0' || Peek() > '9')
            return false;
        // A zero followed by another digit is refused, so "07" fails while "0" and "-0" both give
        // 0.
        if (Peek() == '0' && pos_ + 1 < text_.size() && text_[pos_ + 1] >= '0' &&
            text_[pos_ + 1] <= '9')
            return false;
        // Counted towards the negative end, which holds one more value.
        std::int64_t value = 0;
        constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
        while (Peek() >= '0' && Peek() <= '9') {
            const int digit = Peek() - '0';
            // Tests before multiplying, as signed overflow is undefined. With value at
            // -922337203685477580, a digit 8 gives that same limit and passes, reaching the lowest
            // number exactly; a digit 9 gives a limit of -922337203685477579 and is refused.
            if (value < (lowest + digit) / 10)
                return false;
            value = value * 10 - digit;
            ++pos_;
        }
        if (Peek() == '.' || Peek() == 'e' || Peek() == 'E')
            return false;
        if (!negative) {
            // 9223372036854775808 without a minus gets this far, but its positive form does not
            // fit in 64 bits.
            if (value == lowest)
                return false;
            value = -value;
        }
        into = value;
        return true;
    }

    // Writes a code point as UTF-8, the lead byte carrying the high bits and each following byte
    // six more: 0xE9 becomes C3 A9. The caller has already ruled out lone surrogates.
    static void Append(std::string& to, std::uint32_t code) {
        if (code < 0x80) {
            to += static_cast<char>(code);
        } else if (code < 0x800) {
            to += static_cast<char>(0xC0 | (code >> 6));
            to += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            to += static_cast<char>(0xE0 | (code >> 12));
            to += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            to += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            to += static_cast<char>(0xF0 | (code >> 18));
            to += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            to += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            to += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool Hex4(std::uint32_t& into) {
        into = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = Peek();
            std::uint32_t digit = 0;
            if (c >= '0' && c <= '9')
                digit = static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return false;
            into = into * 16 + digit;
            ++pos_;
        }
        return true;
    }

    bool Escape(std::string& into) {
        const char c = Peek();
        // At the end of the text this leaves the cursor one past it. The NUL then falls to the
        // default and the parse stops, which matters because Literal's substr throws from such a
        // position.
        ++pos_;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            into += c;
            return true;
        case 'b':
            into += '\b';
            return true;
        case 'f':
            into += '\f';
            return true;
        case 'n':
            into += '\n';
            return true;
        case 'r':
            into += '\r';
            return true;
        case 't':
            into += '\t';
            return true;
        case 'u': {
            std::uint32_t code = 0;
            // A low surrogate may not come first; a high one must be followed at once by an
            // escaped low one.
            if (!Hex4(code) || (code >= 0xDC00 && code <= 0xDFFF))
                return false;
            if (code >= 0xD800 && code <= 0xDBFF) {
                std::uint32_t low = 0;
                if (!Literal("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF)
                    return false;
                // Each half carries ten bits: D83D then DE00 gives 0x10000 + 0xF400 + 0x200 =
                // 0x1F600.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            Append(into, code);
            return true;
        }
        default:
            return false;
        }
    }

    // One UTF-8 sequence, copied when it is the shortest form of a scalar value.
    bool Utf8(std::string& into) {
        const auto lead = static_cast<unsigned char>(Peek());
        int length = 0;
        std::uint32_t code = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return false;
        }
        if (pos_ + static_cast<std::size_t>(length) > text_.size())
            return false;
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text_[pos_ + static_cast<std::size_t>(i)]);
            if ((next & 0xC0u) != 0x80u)
                return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Refuses a longer form than needed, such as E0 80 AF, which decodes to 0x2F, and also
        // encoded surrogates and values past 0x10FFFF.
        const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        into.append(text_.substr(pos_, static_cast<std::size_t>(length)));
        pos_ += static_cast<std::size_t>(length);
        return true;
    }

    // Expects the cursor on the opening quote, which callers have checked, and leaves it after the
    // closing one.
    bool String(std::string& into) {
        ++pos_;
        for (;;) {
            if (AtEnd())
                return false;
            const auto c = static_cast<unsigned char>(Peek());
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c == '\\') {
                ++pos_;
                if (!Escape(into))
                    return false;
            } else if (c < 0x80) {
                into += static_cast<char>(c);
                ++pos_;
            } else if (!Utf8(into)) {
                return false;
            }
        }
    }

    std::string_view text_;
    int maxDepth_;
    std::size_t pos_ = 0;
};

} // namespace

// The pointer leads into Members, so it lasts until that vector changes or the object goes.
const TJson* TJson::Member(std::string_view name) const {
    for (const TJsonMember& member : Members)
        if (member.Name == name)
            return &member.Value;
    return nullptr;
}

std::optional<TJson> ParseJson(std::string_view text, int maxDepth) {
    return TReader(text, maxDepth).Document();
}

std::string QuotedJson(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20 || c == '<' || c == '>' || c == '&') {
            quoted += "\\u00";
            quoted += hex[c >> 4];
            // The two separators are E2 80 A8 and E2 80 A9 in UTF-8. The three bytes are replaced
            // together, the loop's own step skipping the last.
            quoted += hex[c & 15];
        } else if (c == 0xE2 && text.substr(i, 2) == "\xE2\x80" && i + 2 < text.size() &&
                   (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
            quoted += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            // Bytes from 0x80 up are copied unchecked, so the result is valid UTF-8 when the text
            // is.
            quoted += static_cast<char>(c);
        }
    }
    quoted += '"';
    return quoted;
}

void TJsonObject::Name(std::string_view name) {
    // The text starts as a lone brace, so a longer one already holds a member and needs a comma.
    // Repeated names are not detected here, though ParseJson refuses them.
    if (text_.size() > 1)
        text_ += ',';
    text_ += QuotedJson(name);
    text_ += ':';
}

TJsonObject& TJsonObject::Add(std::string_view name, std::string_view text) {
    Name(name);
    text_ += QuotedJson(text);
    return *this;
}

TJsonObject& TJsonObject::Add(std::string_view name, std::int64_t number) {
    Name(name);
    text_ += std::to_string(number);
    return *this;
}

TJsonObject& TJsonObject::Add(std::string_view name, bool value) {
    Name(name);
    text_ += value ? "true" : "false";
    return *this;
}

// The json goes in as given, without check or escaping, so the caller must pass one complete
// value.
TJsonObject& TJsonObject::AddJson(std::string_view name, std::string_view json) {
    Name(name);
    text_ += json;
    return *this;
}

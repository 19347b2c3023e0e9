#include "WrittenText.h"

#include <limits>

namespace {

constexpr std::string_view kMinusSign = "\xE2\x88\x92";   // U+2212
constexpr std::string_view kTimesSign = "\xC3\x97";       // U+00D7
constexpr std::string_view kDivideSign = "\xC3\xB7";      // U+00F7
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";    // U+2026
constexpr std::string_view kThinSpace = "\xE2\x80\x89";   // U+2009, the projection's own
constexpr std::string_view kNarrowSpace = "\xE2\x80\xAF"; // U+202F
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";    // U+00A0

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Accented letters are bytes past ASCII: a sign never stands inside a word.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The length of the space (a thin or no-break one too) at the start of text; 0 when none.
std::size_t SpaceLength(std::string_view text) {
    for (const std::string_view space : {kThinSpace, kNarrowSpace, kNoBreakSpace})
        if (text.starts_with(space))
            return space.size();
    return 0;
}

// Whether a letter ends text: a space past ASCII is none.
bool EndsWithLetter(std::string_view text) {
    if (text.empty() || !IsLetter(text.back()))
        return false;
    for (const std::string_view space : {kThinSpace, kNarrowSpace, kNoBreakSpace})
        if (text.ends_with(space))
            return false;
    return true;
}

bool IsMinus(const TToken& token) {
    return token.Piece == TPiece::Sign && token.Kind == TKind::Subtraction;
}

// The tokens without their spaces.
std::vector<TToken> Solid(const std::vector<TToken>& tokens) {
    std::vector<TToken> solid;
    for (const TToken& token : tokens)
        if (token.Piece != TPiece::Space)
            solid.push_back(token);
    return solid;
}

std::optional<TWrittenTerm> Term(const TToken& token) {
    if (token.Piece == TPiece::Number)
        return TWrittenTerm{token.Text, token.Negative, {}};
    if (token.Piece == TPiece::Query)
        return TWrittenTerm{{}, false, token.Text};
    return std::nullopt;
}

} // namespace

std::string_view SaidSign(TKind kind) {
    switch (kind) {
    case TKind::Addition:
        return "plus";
    case TKind::Subtraction:
        return "moins";
    case TKind::Multiplication:
        return "fois";
    case TKind::Division:
        return "divisé par";
    default:
        return {};
    }
}

std::vector<TToken> WrittenTokens(std::string_view text) {
    std::vector<TToken> tokens;
    std::size_t i = 0;
    const auto starts = [&](std::string_view what) { return text.substr(i, what.size()) == what; };
    while (i < text.size()) {
        const char c = text[i];
        if (IsDigit(c)) {
            std::size_t end = i;
            while (end < text.size() && IsDigit(text[end]))
                ++end;
            tokens.push_back({TPiece::Number, std::string(text.substr(i, end - i)), {}, false, {}});
            i = end;
            continue;
        }
        const auto sign = [&](std::size_t length, TKind kind) {
            tokens.push_back(
                {TPiece::Sign, std::string(text.substr(i, length)), SaidSign(kind), false, kind});
            i += length;
        };
        if (starts(kMinusSign)) {
            sign(kMinusSign.size(), TKind::Subtraction);
            continue;
        }
        if (starts(kTimesSign)) {
            sign(kTimesSign.size(), TKind::Multiplication);
            continue;
        }
        if (starts(kDivideSign)) {
            sign(kDivideSign.size(), TKind::Division);
            continue;
        }
        if (starts(kEllipsis)) {
            tokens.push_back({TPiece::Query, std::string(kEllipsis), "combien", false, {}});
            i += kEllipsis.size();
            continue;
        }
        if (const std::size_t space = SpaceLength(text.substr(i)); space > 0) {
            tokens.push_back({TPiece::Space, " ", {}, false, {}});
            i += space;
            continue;
        }
        const bool lone =
            !EndsWithLetter(text.substr(0, i)) &&
            (i + 1 >= text.size() || !IsLetter(text[i + 1]) || SpaceLength(text.substr(i + 1)) > 0);
        switch (c) {
        case '+':
            sign(1, TKind::Addition);
            continue;
        case '-':
            sign(1, TKind::Subtraction);
            continue;
        case ':':
            sign(1, TKind::Division);
            continue;
        case 'x':
        case 'X':
            if (lone) {
                sign(1, TKind::Multiplication);
                continue;
            }
            break;
        case '=':
            tokens.push_back({TPiece::Equals, "=", "égale", false, {}});
            ++i;
            continue;
        case '?':
            tokens.push_back({TPiece::Query, "?", "combien", false, {}});
            ++i;
            continue;
        case '(':
            tokens.push_back({TPiece::Open, "(", {}, false, {}});
            ++i;
            continue;
        case ')':
            tokens.push_back({TPiece::Close, ")", {}, false, {}});
            ++i;
            continue;
        case ' ':
        case '\t':
            tokens.push_back({TPiece::Space, " ", {}, false, {}});
            ++i;
            continue;
        default:
            break;
        }
        // One character of other text, its UTF-8 continuation bytes with it.
        std::size_t end = i + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        if (!tokens.empty() && tokens.back().Piece == TPiece::Text)
            tokens.back().Text += text.substr(i, end - i);
        else
            tokens.push_back({TPiece::Text, std::string(text.substr(i, end - i)), {}, false, {}});
        i = end;
    }
    return tokens;
}

std::size_t SkipSpaces(const std::vector<TToken>& tokens, std::size_t i) {
    while (i < tokens.size() && tokens[i].Piece == TPiece::Space)
        ++i;
    return i;
}

bool EndsTerm(const TToken& token) {
    return token.Piece == TPiece::Number || token.Piece == TPiece::Query ||
           token.Piece == TPiece::Close;
}

bool StartsTerm(const TToken& token) {
    return token.Piece == TPiece::Number || token.Piece == TPiece::Query ||
           token.Piece == TPiece::Open;
}

std::size_t SkipSpacesBack(const std::vector<TToken>& tokens, std::size_t i) {
    while (i > 0 && tokens[i - 1].Piece == TPiece::Space)
        --i;
    return i;
}

std::vector<TToken> WithNegatives(const std::vector<TToken>& tokens) {
    std::vector<TToken> out;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].Piece == TPiece::Open) {
            const std::size_t minus = SkipSpaces(tokens, i + 1);
            if (minus + 1 < tokens.size() && IsMinus(tokens[minus]) &&
                tokens[minus + 1].Piece == TPiece::Number) {
                const std::size_t close = SkipSpaces(tokens, minus + 2);
                if (close < tokens.size() && tokens[close].Piece == TPiece::Close) {
                    out.push_back({TPiece::Number, tokens[minus + 1].Text, {}, true, {}});
                    i = close;
                    continue;
                }
            }
        }
        if (IsMinus(tokens[i]) && i + 1 < tokens.size() && tokens[i + 1].Piece == TPiece::Number) {
            const std::size_t before = SkipSpacesBack(out, out.size());
            const bool afterTerm = before > 0 && EndsTerm(out[before - 1]);
            if (!afterTerm) {
                out.push_back({TPiece::Number, tokens[i + 1].Text, {}, true, {}});
                ++i;
                continue;
            }
        }
        out.push_back(tokens[i]);
    }
    return out;
}

std::optional<TWrittenExercise> ReadExercise(std::string_view question) {
    const std::vector<TToken> tokens = Solid(WithNegatives(WrittenTokens(question)));
    // term (sign term)+ = term, and nothing else.
    TWrittenExercise exercise;
    std::size_t i = 0;
    for (;;) {
        if (i >= tokens.size())
            return std::nullopt;
        const std::optional<TWrittenTerm> term = Term(tokens[i++]);
        if (!term)
            return std::nullopt;
        exercise.Terms.push_back(*term);
        if (i >= tokens.size() || tokens[i].Piece != TPiece::Sign)
            break;
        exercise.Signs.push_back(tokens[i++].Kind);
    }
    if (exercise.Signs.empty() || i + 2 != tokens.size() || tokens[i].Piece != TPiece::Equals)
        return std::nullopt;
    const std::optional<TWrittenTerm> result = Term(tokens[i + 1]);
    if (!result)
        return std::nullopt;
    exercise.Result = *result;
    return exercise;
}

std::optional<TWrittenTerm> ReadNumber(std::string_view text) {
    const std::vector<TToken> tokens = Solid(WithNegatives(WrittenTokens(text)));
    if (tokens.size() != 1 || tokens[0].Piece != TPiece::Number)
        return std::nullopt;
    return Term(tokens[0]);
}

std::optional<std::int64_t> NumberValue(std::string_view text) {
    const std::optional<TWrittenTerm> term = ReadNumber(text);
    if (!term)
        return std::nullopt;
    // Counted down from zero, so that the most negative value is reached without overflow.
    std::int64_t value = 0;
    for (const char digit : term->Digits) {
        const auto d = static_cast<std::int64_t>(digit - '0');
        if (value < (std::numeric_limits<std::int64_t>::min() + d) / 10)
            return std::nullopt;
        value = value * 10 - d;
    }
    if (!term->Negative) {
        if (value == std::numeric_limits<std::int64_t>::min())
            return std::nullopt;
        value = -value;
    }
    return value;
}

TKind WrittenKind(std::string_view question) {
    const std::vector<TToken> tokens = Solid(WithNegatives(WrittenTokens(question)));
    for (std::size_t i = 1; i + 1 < tokens.size(); ++i)
        if (tokens[i].Piece == TPiece::Sign && EndsTerm(tokens[i - 1]) && StartsTerm(tokens[i + 1]))
            return tokens[i].Kind;
    return {};
}

TWrittenTerm TermOfNumber(std::int64_t value) {
    std::string digits = std::to_string(value);
    const bool negative = value < 0;
    if (negative)
        digits.erase(0, 1);
    return {digits, negative, {}};
}

TWrittenExercise ExerciseOfOperation(const TOperation& op) {
    return {{TermOfNumber(op.Operand1), TermOfNumber(op.Operand2)}, {op.Kind}, {{}, false, "?"}};
}

bool FillHidden(TWrittenExercise& exercise, const TWrittenTerm& answer) {
    if (exercise.Result.IsHidden()) {
        exercise.Result = answer;
        return true;
    }
    for (auto term = exercise.Terms.rbegin(); term != exercise.Terms.rend(); ++term) {
        if (term->IsHidden()) {
            *term = answer;
            return true;
        }
    }
    return false;
}

#include "SpokenText.h"

#include "ExerciseText.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace {

enum class TPiece { Number, Sign, Equals, Query, Open, Close, Space, Text };

struct TToken {
    TPiece Piece = TPiece::Text;
    std::string Text;      // as written
    std::string_view Said; // a sign's words
    bool Negative = false; // a number written "-4" or "( -4 )"
};

constexpr std::string_view kMinusSign = "\xE2\x88\x92"; // U+2212
constexpr std::string_view kTimesSign = "\xC3\x97";     // U+00D7
constexpr std::string_view kDivideSign = "\xC3\xB7";    // U+00F7

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Accented letters are bytes past ASCII: a sign never stands inside a word.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           static_cast<unsigned char>(c) >= 0x80;
}

std::vector<TToken> Tokens(std::string_view text) {
    std::vector<TToken> tokens;
    std::size_t i = 0;
    const auto starts = [&](std::string_view what) { return text.substr(i, what.size()) == what; };
    while (i < text.size()) {
        const char c = text[i];
        if (IsDigit(c)) {
            std::size_t end = i;
            while (end < text.size() && IsDigit(text[end]))
                ++end;
            tokens.push_back({TPiece::Number, std::string(text.substr(i, end - i)), {}, false});
            i = end;
            continue;
        }
        const auto sign = [&](std::size_t length, std::string_view said) {
            tokens.push_back({TPiece::Sign, std::string(text.substr(i, length)), said, false});
            i += length;
        };
        if (starts(kMinusSign)) {
            sign(kMinusSign.size(), "moins");
            continue;
        }
        if (starts(kTimesSign)) {
            sign(kTimesSign.size(), "fois");
            continue;
        }
        if (starts(kDivideSign)) {
            sign(kDivideSign.size(), "divisé par");
            continue;
        }
        const bool lone =
            (i == 0 || !IsLetter(text[i - 1])) && (i + 1 >= text.size() || !IsLetter(text[i + 1]));
        switch (c) {
        case '+':
            sign(1, "plus");
            continue;
        case '-':
            sign(1, "moins");
            continue;
        case ':':
            sign(1, "divisé par");
            continue;
        case 'x':
        case 'X':
            if (lone) {
                sign(1, "fois");
                continue;
            }
            break;
        case '=':
            tokens.push_back({TPiece::Equals, "=", "égale", false});
            ++i;
            continue;
        case '?':
            tokens.push_back({TPiece::Query, "?", "combien", false});
            ++i;
            continue;
        case '(':
            tokens.push_back({TPiece::Open, "(", {}, false});
            ++i;
            continue;
        case ')':
            tokens.push_back({TPiece::Close, ")", {}, false});
            ++i;
            continue;
        case ' ':
        case '\t':
            tokens.push_back({TPiece::Space, " ", {}, false});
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
            tokens.push_back({TPiece::Text, std::string(text.substr(i, end - i)), {}, false});
        i = end;
    }
    return tokens;
}

bool IsMinus(const TToken& token) {
    return token.Piece == TPiece::Sign && token.Said == "moins";
}

// The index of the next token that is not a space, from i on; tokens.size() when none.
std::size_t Skip(const std::vector<TToken>& tokens, std::size_t i) {
    while (i < tokens.size() && tokens[i].Piece == TPiece::Space)
        ++i;
    return i;
}

// "( -4 )" and a "-4" where no number comes before become one negative number.
std::vector<TToken> Numbers(const std::vector<TToken>& tokens) {
    std::vector<TToken> out;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].Piece == TPiece::Open) {
            const std::size_t minus = Skip(tokens, i + 1);
            if (minus + 1 < tokens.size() && IsMinus(tokens[minus]) &&
                tokens[minus + 1].Piece == TPiece::Number) {
                const std::size_t close = Skip(tokens, minus + 2);
                if (close < tokens.size() && tokens[close].Piece == TPiece::Close) {
                    out.push_back({TPiece::Number, tokens[minus + 1].Text, {}, true});
                    i = close;
                    continue;
                }
            }
        }
        if (IsMinus(tokens[i]) && i + 1 < tokens.size() && tokens[i + 1].Piece == TPiece::Number) {
            std::size_t before = out.size();
            while (before > 0 && out[before - 1].Piece == TPiece::Space)
                --before;
            const bool afterTerm = before > 0 && (out[before - 1].Piece == TPiece::Number ||
                                                  out[before - 1].Piece == TPiece::Query ||
                                                  out[before - 1].Piece == TPiece::Close);
            if (!afterTerm) {
                out.push_back({TPiece::Number, tokens[i + 1].Text, {}, true});
                ++i;
                continue;
            }
        }
        out.push_back(tokens[i]);
    }
    return out;
}

bool EndsTerm(const TToken& token) {
    return token.Piece == TPiece::Number || token.Piece == TPiece::Query ||
           token.Piece == TPiece::Close;
}
bool StartsTerm(const TToken& token) {
    return token.Piece == TPiece::Number || token.Piece == TPiece::Query ||
           token.Piece == TPiece::Open;
}
bool Joins(const TToken& token) {
    return token.Piece == TPiece::Sign || token.Piece == TPiece::Equals;
}

class TSentence {
public:
    // Words of their own, set apart by spaces.
    void Word(std::string_view word) {
        if (!text_.empty() && text_.back() != ' ')
            text_ += ' ';
        text_ += word;
        spaceNext_ = true;
    }
    // Text as written, joined to its neighbours as it was.
    void Written(std::string_view written) {
        if (written == " ") {
            if (!text_.empty() && text_.back() != ' ')
                text_ += ' ';
            spaceNext_ = false;
            return;
        }
        if (spaceNext_ && !text_.empty() && text_.back() != ' ')
            text_ += ' ';
        text_ += written;
        spaceNext_ = false;
    }
    [[nodiscard]] std::string Text() const {
        const auto end = text_.find_last_not_of(' ');
        return end == std::string::npos ? std::string() : text_.substr(0, end + 1);
    }

private:
    std::string text_;
    bool spaceNext_ = false;
};

// The index of the "?" that stands for a number, the last one; nullopt when none does.
std::optional<std::size_t> AskedTerm(const std::vector<TToken>& tokens) {
    std::optional<std::size_t> asked;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].Piece != TPiece::Query)
            continue;
        std::size_t before = i;
        while (before > 0 && tokens[before - 1].Piece == TPiece::Space)
            --before;
        const std::size_t after = Skip(tokens, i + 1);
        if ((before > 0 && Joins(tokens[before - 1])) ||
            (after < tokens.size() && Joins(tokens[after])))
            asked = i;
    }
    return asked;
}

std::string Said(const std::vector<TToken>& tokens) {
    TSentence sentence;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TToken& token = tokens[i];
        std::size_t before = i;
        while (before > 0 && tokens[before - 1].Piece == TPiece::Space)
            --before;
        const std::size_t after = Skip(tokens, i + 1);
        const bool termBefore = before > 0 && EndsTerm(tokens[before - 1]);
        const bool termAfter = after < tokens.size() && StartsTerm(tokens[after]);
        switch (token.Piece) {
        case TPiece::Number:
            if (token.Negative) {
                sentence.Word("moins");
                sentence.Word(token.Text);
            } else
                sentence.Written(token.Text);
            break;
        case TPiece::Sign:
        case TPiece::Equals:
            if (termBefore && termAfter)
                sentence.Word(token.Said);
            else
                sentence.Written(token.Text);
            break;
        case TPiece::Query:
            if ((before > 0 && Joins(tokens[before - 1])) ||
                (after < tokens.size() && Joins(tokens[after])))
                sentence.Word(token.Said);
            else
                sentence.Written(token.Text);
            break;
        default:
            sentence.Written(token.Text);
            break;
        }
    }
    return sentence.Text();
}

// Leaves out a closing "=?" (or "="): the question is what comes before it.
std::vector<TToken> WithoutClosingAsk(std::vector<TToken> tokens) {
    const auto dropSpaces = [&] {
        while (!tokens.empty() && tokens.back().Piece == TPiece::Space)
            tokens.pop_back();
    };
    dropSpaces();
    std::size_t end = tokens.size();
    if (end > 0 && tokens[end - 1].Piece == TPiece::Query) {
        std::size_t before = end - 1;
        while (before > 0 && tokens[before - 1].Piece == TPiece::Space)
            --before;
        if (before > 0 && tokens[before - 1].Piece == TPiece::Equals) {
            tokens.resize(before - 1);
            dropSpaces();
            return tokens;
        }
    }
    if (end > 0 && tokens[end - 1].Piece == TPiece::Equals) {
        tokens.pop_back();
        dropSpaces();
    }
    return tokens;
}

std::string SpokenNumber(std::int64_t value) {
    if (value >= 0)
        return IntegerText(value);
    // The magnitude of the 32-bit low end, and of anything down to -2^63, without overflow.
    const auto magnitude = static_cast<std::uint64_t>(-(value + 1)) + 1;
    return "moins " + std::to_string(magnitude);
}

std::string_view SpokenSign(TKind kind) {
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

} // namespace

std::string SpokenQuestion(const TOperation& op) {
    std::string text = SpokenNumber(op.Operand1);
    if (const std::string_view sign = SpokenSign(op.Kind); !sign.empty()) {
        text += ' ';
        text += sign;
    }
    return text + ' ' + SpokenNumber(op.Operand2);
}

std::string SpokenAnswer(const TOperation& op) {
    return SpokenQuestion(op) + " égale " + SpokenNumber(op.Solution);
}

std::string SpokenQuestion(std::string_view question) {
    return Said(WithoutClosingAsk(Numbers(Tokens(question))));
}

std::string SpokenAnswer(std::string_view question, std::string_view answer) {
    if (answer.substr(0, 2) == "?=")
        answer.remove_prefix(2);
    std::vector<TToken> tokens = Tokens(question);
    const std::optional<std::size_t> asked = AskedTerm(tokens);
    if (!asked) {
        const std::string said = SpokenQuestion(question);
        const std::string answerSaid = Said(Numbers(Tokens(answer)));
        if (answerSaid.empty())
            return said;
        return said.empty() ? answerSaid : said + " : " + answerSaid;
    }
    std::vector<TToken> filled(tokens.begin(),
                               tokens.begin() + static_cast<std::ptrdiff_t>(*asked));
    const std::vector<TToken> answerTokens = Tokens(answer);
    filled.insert(filled.end(), answerTokens.begin(), answerTokens.end());
    filled.insert(filled.end(), tokens.begin() + static_cast<std::ptrdiff_t>(*asked) + 1,
                  tokens.end());
    return Said(Numbers(filled));
}

std::string SpokenSetQuestion(const TExerciseSet& set, std::int32_t pos) {
    const TExerciseForm& form = set.Forms[static_cast<std::size_t>(pos)];
    return form.Empty() ? SpokenQuestion(set.Operations[static_cast<std::size_t>(pos)])
                        : SpokenQuestion(form.Question);
}

std::string SpokenSetAnswer(const TExerciseSet& set, std::int32_t pos) {
    const TExerciseForm& form = set.Forms[static_cast<std::size_t>(pos)];
    return form.Empty() ? SpokenAnswer(set.Operations[static_cast<std::size_t>(pos)])
                        : SpokenAnswer(form.Question, form.Answer);
}

#include "SpokenText.h"

#include "ExerciseText.h"
#include "WrittenText.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace {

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

// Whether the "?" at i stands for a number: a sign or "=" joins it, spaces aside.
bool AsksNumber(const std::vector<TToken>& tokens, std::size_t i) {
    const std::size_t before = SkipSpacesBack(tokens, i);
    const std::size_t after = SkipSpaces(tokens, i + 1);
    return (before > 0 && Joins(tokens[before - 1])) ||
           (after < tokens.size() && Joins(tokens[after]));
}

// The index of the "?" that stands for a number, the last one; nullopt when none does.
std::optional<std::size_t> AskedTerm(const std::vector<TToken>& tokens) {
    std::optional<std::size_t> asked;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].Piece == TPiece::Query && AsksNumber(tokens, i))
            asked = i;
    return asked;
}

std::string Said(const std::vector<TToken>& tokens) {
    TSentence sentence;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TToken& token = tokens[i];
        const std::size_t before = SkipSpacesBack(tokens, i);
        const std::size_t after = SkipSpaces(tokens, i + 1);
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
            if (AsksNumber(tokens, i))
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
    const auto dropSpaces = [&] { tokens.resize(SkipSpacesBack(tokens, tokens.size())); };
    dropSpaces();
    std::size_t end = tokens.size();
    if (end > 0 && tokens[end - 1].Piece == TPiece::Query) {
        const std::size_t before = SkipSpacesBack(tokens, end - 1);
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

} // namespace

std::string SpokenQuestion(const TOperation& op) {
    std::string text = SpokenNumber(op.Operand1);
    if (const std::string_view sign = SaidSign(op.Kind); !sign.empty()) {
        text += ' ';
        text += sign;
    }
    return text + ' ' + SpokenNumber(op.Operand2);
}

std::string SpokenAnswer(const TOperation& op) {
    return SpokenQuestion(op) + " égale " + SpokenNumber(op.Solution);
}

std::string SpokenQuestion(std::string_view question) {
    return Said(WithoutClosingAsk(WithNegatives(WrittenTokens(question))));
}

std::string SpokenAnswer(std::string_view question, std::string_view answer) {
    if (answer.substr(0, 2) == "?=")
        answer.remove_prefix(2);
    std::vector<TToken> tokens = WrittenTokens(question);
    const std::optional<std::size_t> asked = AskedTerm(tokens);
    if (!asked) {
        const std::string said = SpokenQuestion(question);
        const std::string answerSaid = Said(WithNegatives(WrittenTokens(answer)));
        if (answerSaid.empty())
            return said;
        return said.empty() ? answerSaid : said + " : " + answerSaid;
    }
    std::vector<TToken> filled(tokens.begin(),
                               tokens.begin() + static_cast<std::ptrdiff_t>(*asked));
    const std::vector<TToken> answerTokens = WrittenTokens(answer);
    filled.insert(filled.end(), answerTokens.begin(), answerTokens.end());
    filled.insert(filled.end(), tokens.begin() + static_cast<std::ptrdiff_t>(*asked) + 1,
                  tokens.end());
    return Said(WithNegatives(filled));
}

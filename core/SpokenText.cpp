#include "SpokenText.h"

#include "ExerciseText.h"
#include "FrenchNumbers.h"
#include "WrittenText.h"

#include <cstddef>
#include <cstdint>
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

// The index of the "?" that stands for a number, or of the fraction with a part to find, the
// last one; nullopt when none does.
std::optional<std::size_t> AskedTerm(const std::vector<TToken>& tokens) {
    std::optional<std::size_t> asked;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if ((tokens[i].Piece == TPiece::Query && AsksNumber(tokens, i)) ||
            (tokens[i].Piece == TPiece::Number && tokens[i].Term.HidesSomething()))
            asked = i;
    return asked;
}

// Whether the sentence's numbers are said as words: it holds a decimal or a fraction.
bool InWords(const std::vector<TToken>& tokens) {
    for (const TToken& token : tokens)
        if (token.Piece == TPiece::Number && (token.Term.IsDecimal() || token.Term.IsFraction()))
            return true;
    return false;
}

// Digits in words, or as they stand when they are too many for words.
std::string Words(std::string_view digits) {
    return DigitsInWords(digits.empty() ? "0" : digits).value_or(std::string(digits));
}

// The value of a fraction's part, to name it; 0 when it has none.
std::uint64_t PartValue(const TWrittenTerm& part) {
    std::uint64_t value = 0;
    for (const char digit : part.Digits) {
        if (value > UINT64_MAX / 10 - 1)
            return 0;
        value = value * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    return value;
}

// "trois quarts", "sept sur douze", "combien de quarts", "trois sur combien".
std::string FractionInWords(const TWrittenTerm& term) {
    const TWrittenTerm& over = term.Over.front();
    const std::uint64_t denominator = PartValue(over);
    if (!term.Hidden.empty()) {
        const std::string name = FractionName(denominator, true);
        return name.empty() ? "combien sur " + Words(over.Digits) : "combien de " + name;
    }
    const std::string numerator = Words(term.Digits);
    if (!over.Hidden.empty())
        return numerator + " sur combien";
    const std::string name = FractionName(denominator, PartValue(term) >= 2);
    return name.empty() ? numerator + " sur " + Words(over.Digits) : numerator + " " + name;
}

// A number said in words, without its sign: "zéro virgule vingt-cinq", "trois quarts".
std::string TermInWords(const TWrittenTerm& term) {
    if (term.IsFraction())
        return FractionInWords(term);
    if (term.IsDecimal())
        return Words(term.Digits) + " virgule " + Words(term.Decimals);
    return Words(term.Digits);
}

std::string Said(const std::vector<TToken>& tokens, bool words) {
    TSentence sentence;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TToken& token = tokens[i];
        const std::size_t before = SkipSpacesBack(tokens, i);
        const std::size_t after = SkipSpaces(tokens, i + 1);
        const bool termBefore = before > 0 && EndsTerm(tokens[before - 1]);
        const bool termAfter = after < tokens.size() && StartsTerm(tokens[after]);
        switch (token.Piece) {
        case TPiece::Number: {
            // Digits stand without their group spaces: "1 000" is one number, not two.
            const std::string said = words ? TermInWords(token.Term) : token.Term.Digits;
            if (token.Negative) {
                sentence.Word("moins");
                sentence.Word(said);
            } else
                sentence.Written(said);
            break;
        }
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

namespace {

// "le quart de vingt", "les trois quarts de douze", "la moitié de dix".
std::string FractionOfInWords(const TFractionOf& part) {
    const std::string name = PartName(part.Denominator, part.Numerator >= 2);
    const std::string fraction = part.Numerator == 1
                                     ? (part.Denominator == 2 ? "la " : "le ") + name
                                     : "les " + std::string(PartCount(part.Numerator)) + " " + name;
    return fraction + " de " + TermInWords(part.Quantity);
}

// A closing note is said as it is written, without its parentheses: ", en fraction".
std::string WithNote(std::string said, std::string_view note) {
    if (note.size() > 2 && !said.empty())
        said += ", " + std::string(note.substr(1, note.size() - 2));
    return said;
}

} // namespace

std::string SpokenQuestion(std::string_view question) {
    const TAskedForm form = AskedForm(question);
    if (const std::optional<TFractionOf> part = ReadFractionOf(form.Question))
        return WithNote(FractionOfInWords(*part), form.Note);
    const std::vector<TToken> tokens = WithNegatives(WrittenTokens(form.Question));
    return WithNote(Said(WithoutClosingAsk(tokens), InWords(tokens)), form.Note);
}

std::string SpokenAnswer(std::string_view question, std::string_view answer) {
    if (answer.substr(0, 2) == "?=")
        answer.remove_prefix(2);
    // Answered, the question needs its note no more.
    const std::string_view asked = AskedForm(question).Question;
    const std::vector<TToken> answerTokens = WrittenTokens(answer);
    if (const std::optional<TFractionOf> part = ReadFractionOf(asked)) {
        const std::string said = FractionOfInWords(*part);
        const std::string answerSaid = Said(WithNegatives(answerTokens), true);
        return answerSaid.empty() ? said : said + " égale " + answerSaid;
    }
    std::vector<TToken> tokens = WrittenTokens(asked);
    const bool words = InWords(WithNegatives(tokens)) || InWords(WithNegatives(answerTokens));
    const std::optional<std::size_t> term = AskedTerm(tokens);
    if (!term) {
        const std::string said = Said(WithoutClosingAsk(WithNegatives(tokens)), words);
        const std::string answerSaid = Said(WithNegatives(answerTokens), words);
        if (answerSaid.empty())
            return said;
        return said.empty() ? answerSaid : said + " : " + answerSaid;
    }
    std::vector<TToken> filled(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(*term));
    // A fraction's part takes a whole answer in its place ("1 = ?/4": "quatre quarts").
    TToken fraction = tokens[*term];
    const std::optional<TWrittenTerm> number = ReadNumber(answer);
    if (fraction.Piece == TPiece::Number && number && FillTerm(fraction.Term, *number))
        filled.push_back(fraction);
    else
        filled.insert(filled.end(), answerTokens.begin(), answerTokens.end());
    filled.insert(filled.end(), tokens.begin() + static_cast<std::ptrdiff_t>(*term) + 1,
                  tokens.end());
    return Said(WithNegatives(filled), words);
}

/*
 * Cuts a written question into tokens, then reads terms, exercises, exact values and worded
 * fractions from them. WrittenTokens scans the bytes once and joins fractions; the readers of
 * calculations pass its tokens through WithNegatives and Solid, in that order. The worded readers
 * use the tokens' byte ranges to slice the question and go on word by word. What can't be read
 * comes back as nullopt or an empty value. No state is kept between calls, and the question views
 * returned by AskedForm and AskedWording point into the caller's text, which must outlive them.
 */
#include "WrittenText.h"

#include <algorithm>
#include <array>
#include <cstdint>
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
    // Each of these spaces ends in a byte past ASCII, which IsLetter takes for a letter, so the
    // whole sequence has to be compared before the answer can be yes.
    for (const std::string_view space : {kThinSpace, kNarrowSpace, kNoBreakSpace})
        if (text.ends_with(space))
            return false;
    return true;
}

bool IsMark(char c) {
    return c == ',' || c == '.';
}

// The length of a space that parts digit groups at the start of text ("1 000", thin spaces
// too); 0 when none.
std::size_t GroupSpaceLength(std::string_view text) {
    if (!text.empty() && text.front() == ' ')
        return 1;
    return SpaceLength(text);
}

std::size_t DigitsEnd(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

// A number starts with a digit, or with a decimal mark before a digit where no digit or letter
// comes before it (",5", but not the "," of "1,2,3" nor the "." of "Ex.5").
bool StartsNumber(std::string_view text, std::size_t i) {
    if (IsDigit(text[i]))
        return true;
    if (!IsMark(text[i]) || i + 1 >= text.size() || !IsDigit(text[i + 1]))
        return false;
    return i == 0 || (!IsDigit(text[i - 1]) && !EndsWithLetter(text.substr(0, i)));
}

// Where the number starting at i ends: its digits; groups of exactly three digits after a space
// when it starts with one to three digits and no 0 ("1 000 000", not "0 500" nor "12 34"); then
// a decimal comma or point and its digits.
std::size_t NumberEnd(std::string_view text, std::size_t i) {
    std::size_t end = DigitsEnd(text, i);
    // For ",5" there are no digits at i, so lead is 0, the grouping is passed over and the decimal
    // step at the end takes the whole number.
    const std::size_t lead = end - i;
    if (lead >= 1 && lead <= 3 && text[i] != '0') {
        for (;;) {
            const std::size_t space = GroupSpaceLength(text.substr(end));
            if (space == 0)
                break;
            // end moves only once a full group is found, so a refused space stays outside the
            // number. "1 000 50" ends after "1 000": the next run has two digits, and the space
            // and "50" become tokens of their own.
            const std::size_t groupEnd = DigitsEnd(text, end + space);
            if (groupEnd - (end + space) != 3)
                break;
            end = groupEnd;
        }
    }
    if (end + 1 < text.size() && IsMark(text[end]) && IsDigit(text[end + 1]))
        end = DigitsEnd(text, end + 1);
    return end;
}

// The term of a number as NumberEnd delimits it: its digits without their groups, its decimals.
TWrittenTerm TermOfWritten(std::string_view written) {
    TWrittenTerm term;
    std::size_t i = 0;
    for (; i < written.size() && !IsMark(written[i]); ++i)
        if (IsDigit(written[i]))
            term.Digits += written[i];
    if (i < written.size())
        term.Decimals = std::string(written.substr(i + 1));
    return term;
}

TWrittenTerm Hidden(std::string_view mark) {
    TWrittenTerm term;
    term.Hidden = std::string(mark);
    return term;
}

// A part of a fraction: a whole number or a hidden one.
bool IsFractionPart(const TToken& token) {
    if (token.Piece == TPiece::Query)
        return true;
    return token.Piece == TPiece::Number && !token.Term.IsFraction() && token.Term.Decimals.empty();
}

// "3/4", "?/4", "3 / 4" become one number, the fraction.
std::vector<TToken> WithFractions(const std::vector<TToken>& tokens) {
    std::vector<TToken> out;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (IsFractionPart(tokens[i])) {
            const std::size_t bar = SkipSpaces(tokens, i + 1);
            // When nothing follows i, bar is tokens.size() and below lies past it; the bound on
            // below is tested first, which keeps tokens[bar] from being read out of range.
            const std::size_t below = SkipSpaces(tokens, bar + 1);
            if (below < tokens.size() && tokens[bar].Piece == TPiece::Text &&
                tokens[bar].Text == "/" && IsFractionPart(tokens[below])) {
                TToken fraction{TPiece::Number, {}, {}, false, {}, tokens[i].Term};
                for (std::size_t k = i; k <= below; ++k)
                    fraction.Text += tokens[k].Text;
                fraction.Term.Over.push_back(tokens[below].Term);
                fraction.Begin = tokens[i].Begin;
                fraction.End = tokens[below].End;
                out.push_back(std::move(fraction));
                // The loop's own step then moves past the denominator. In "3/4/5" the fraction is
                // 3/4, and "/" and "5" stay separate tokens.
                i = below;
                continue;
            }
        }
        out.push_back(tokens[i]);
    }
    return out;
}

// The number of a token made negative: "-4", "( -4 )", "−3/4".
TToken Negated(TToken number) {
    // The sign is set twice because ReadExercise keeps the Term without its token. Text, Begin and
    // End stay those of the unsigned number.
    number.Negative = true;
    number.Term.Negative = true;
    return number;
}

// The value of digits, or nullopt past 64 bits unsigned.
std::optional<std::uint64_t> DigitsValue(std::string_view digits) {
    // No digits give 0, which is what ",5" needs for its whole part; a caller that must refuse an
    // empty string tests for it itself.
    std::uint64_t value = 0;
    for (const char digit : digits) {
        const auto d = static_cast<std::uint64_t>(digit - '0');
        // The test comes before the multiplication, since an unsigned overflow would wrap
        // silently. At 1844674407370955161 a next digit 5 just fits, giving UINT64_MAX, while 6
        // brings the limit down to 1844674407370955160 and is refused.
        if (value > (UINT64_MAX - d) / 10)
            return std::nullopt;
        value = value * 10 + d;
    }
    return value;
}

// A magnitude with its sign, or nullopt past 64 bits.
std::optional<std::int64_t> Signed(std::uint64_t magnitude, bool negative) {
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (!negative)
        return magnitude <= kMax ? std::optional<std::int64_t>(static_cast<std::int64_t>(magnitude))
                                 : std::nullopt;
    // 2^63 is accepted with a minus and refused without. It is returned as min() because the cast
    // and negation below need a magnitude that fits a positive int64_t.
    if (magnitude > kMax + 1)
        return std::nullopt;
    return magnitude == kMax + 1 ? std::numeric_limits<std::int64_t>::min()
                                 : -static_cast<std::int64_t>(magnitude);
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
    if (token.Piece == TPiece::Number || token.Piece == TPiece::Query)
        return token.Term;
    return std::nullopt;
}

bool IsDecimalOrFraction(const TWrittenTerm& term) {
    return term.IsDecimal() || term.IsFraction();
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
    // Each step below adds a token or lengthens the last one: where it began and where it ends.
    std::size_t before = 0;
    std::size_t from = 0;
    // Runs at the top of each turn and once after the loop, so it closes the step before. A step
    // that only lengthened a text leaves the count unchanged: Begin is kept and End alone moves.
    // For "ab", "a" gets [0, 1), then "b" is appended and End becomes 2. A step must push at most
    // one token.
    const auto place = [&] {
        if (tokens.size() > before)
            tokens.back().Begin = from;
        if (!tokens.empty())
            tokens.back().End = i;
        before = tokens.size();
        from = i;
    };
    while (i < text.size()) {
        place();
        const char c = text[i];
        if (StartsNumber(text, i)) {
            const std::size_t end = NumberEnd(text, i);
            tokens.push_back({TPiece::Number,
                              std::string(text.substr(i, end - i)),
                              {},
                              false,
                              {},
                              TermOfWritten(text.substr(i, end - i))});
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
            tokens.push_back(
                {TPiece::Query, std::string(kEllipsis), "combien", false, {}, Hidden(kEllipsis)});
            i += kEllipsis.size();
            continue;
        }
        if (const std::size_t space = SpaceLength(text.substr(i)); space > 0) {
            // Text becomes a plain space whatever was typed, while Begin and End keep the real
            // width: a thin space has Text " " and spans three bytes.
            tokens.push_back({TPiece::Space, " ", {}, false, {}});
            i += space;
            continue;
        }
        // In "3x4" the x has digits on both sides and is a sign; in "Ex" it has a letter before
        // it. SpaceLength is asked about what follows because a thin space starts with a byte past
        // ASCII, which IsLetter alone would take for a letter.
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
            tokens.push_back({TPiece::Query, "?", "combien", false, {}, Hidden("?")});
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
    // The last token still lacks its range, and WithFractions copies Begin and End into the
    // fractions it makes, so this must come first.
    place();
    return WithFractions(tokens);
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
            // Spaces may stand after "(" and before ")", but the number must touch its minus. If
            // the ")" doesn't follow, as in "(-4+2)", nothing is consumed: "(" is copied and the
            // minus is judged on its own in the next turn.
            const std::size_t minus = SkipSpaces(tokens, i + 1);
            if (minus + 1 < tokens.size() && IsMinus(tokens[minus]) &&
                tokens[minus + 1].Piece == TPiece::Number) {
                const std::size_t close = SkipSpaces(tokens, minus + 2);
                if (close < tokens.size() && tokens[close].Piece == TPiece::Close) {
                    out.push_back(Negated(tokens[minus + 1]));
                    i = close;
                    continue;
                }
            }
        }
        if (IsMinus(tokens[i]) && i + 1 < tokens.size() && tokens[i + 1].Piece == TPiece::Number) {
            // The last token already put out decides. In "7-4" it is the number 7, so the minus
            // stays a sign; in "7x-4" it is a sign, so "-4" becomes one number. At the start of
            // the text out is empty and the number is negative as well.
            const std::size_t before = SkipSpacesBack(out, out.size());
            const bool afterTerm = before > 0 && EndsTerm(out[before - 1]);
            if (!afterTerm) {
                out.push_back(Negated(tokens[i + 1]));
                ++i;
                continue;
            }
        }
        out.push_back(tokens[i]);
    }
    return out;
}

std::optional<TWrittenExercise> ReadExercise(std::string_view question) {
    // WithNegatives must see the spaces, since it joins a minus only to a number that touches it;
    // with Solid first, "- 4" would turn into -4.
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
    // Just "=" and the result may remain. For "7+?=12" the loop stops at i = 3 of 5 tokens. The
    // count is compared first, which also keeps tokens[i] and tokens[i + 1] in range.
    if (i + 2 != tokens.size() || tokens[i].Piece != TPiece::Equals)
        return std::nullopt;
    const std::optional<TWrittenTerm> result = Term(tokens[i + 1]);
    if (!result)
        return std::nullopt;
    // "12=?" alone is no exercise; "7/10=?", "0,7=?" and "1=?/4" are conversions.
    if (exercise.Signs.empty() && !IsDecimalOrFraction(exercise.Terms.front()) &&
        !IsDecimalOrFraction(*result))
        return std::nullopt;
    exercise.Result = *result;
    return exercise;
}

std::optional<TWrittenTerm> ReadNumber(std::string_view text) {
    const std::vector<TToken> tokens = Solid(WithNegatives(WrittenTokens(text)));
    // A sign or parentheses have joined their number by now, so "( -12 )" counts as one; "- 4"
    // stays two tokens and is refused.
    if (tokens.size() != 1 || tokens[0].Piece != TPiece::Number)
        return std::nullopt;
    return Term(tokens[0]);
}

std::optional<std::int64_t> NumberValue(std::string_view text) {
    const std::optional<TWrittenTerm> term = ReadNumber(text);
    if (!term || term->IsFraction() || !term->Decimals.empty())
        return std::nullopt;
    const std::optional<std::uint64_t> magnitude = DigitsValue(term->Digits);
    return magnitude ? Signed(*magnitude, term->Negative) : std::nullopt;
}

std::optional<TExactNumber> ExactValue(const TWrittenTerm& term) {
    if (term.HidesSomething() || (term.Digits.empty() && term.Decimals.empty()))
        return std::nullopt;
    const std::optional<std::uint64_t> whole = DigitsValue(term.Digits);
    if (!whole)
        return std::nullopt;
    if (term.IsFraction()) {
        const std::optional<std::uint64_t> below = DigitsValue(term.Over.front().Digits);
        const std::optional<std::int64_t> numerator = Signed(*whole, term.Negative);
        const std::optional<std::int64_t> denominator =
            below ? Signed(*below, false) : std::nullopt;
        // An empty denominator would have been read as 0 by DigitsValue, hence the test of its
        // Digits as well.
        if (!numerator || !denominator || term.Over.front().Digits.empty())
            return std::nullopt;
        const std::optional<TFraction> value = MakeFraction(*numerator, *denominator);
        if (!value)
            return std::nullopt;
        // A denominator of 1, as in "4/1", makes the last field false whatever InLowestTerms
        // answers.
        return TExactNumber{TNumberForm::Fraction, *value,
                            *denominator != 1 && InLowestTerms(*numerator, *denominator)};
    }
    if (term.Decimals.empty()) {
        const std::optional<std::int64_t> value = Signed(*whole, term.Negative);
        if (!value)
            return std::nullopt;
        return TExactNumber{TNumberForm::Whole, WholeFraction(*value), true};
    }
    const auto places = static_cast<std::int32_t>(term.Decimals.size());
    // This limit has to be checked before the decimals are read, because *decimals is used below
    // without a test. It must stay at 19 or less: any 19 digits fit an unsigned 64-bit value, 20
    // may not.
    if (places > MaxDecimalPlaces)
        return std::nullopt;
    const std::optional<std::uint64_t> decimals = DigitsValue(term.Decimals);
    const auto scale = static_cast<std::uint64_t>(PowerOfTen(places));
    std::uint64_t units = 0;
    // "1,25" gives 1 * 100 + 25 = 125 units at 2 places. The sign is applied afterwards to the
    // joined units: in "-0,3" the whole part is 0 and could not carry it.
    if (__builtin_mul_overflow(*whole, scale, &units) ||
        __builtin_add_overflow(units, *decimals, &units))
        return std::nullopt;
    const std::optional<std::int64_t> value = Signed(units, term.Negative);
    if (!value)
        return std::nullopt;
    return TExactNumber{TNumberForm::Decimal, FractionOf(TDecimal{*value, places}), true};
}

std::optional<TExactNumber> ExactValue(std::string_view text) {
    const std::optional<TWrittenTerm> term = ReadNumber(text);
    return term ? ExactValue(*term) : std::nullopt;
}

TKind WrittenKind(std::string_view question) {
    const std::vector<TToken> tokens = Solid(WithNegatives(WrittenTokens(question)));
    // The bounds leave out the first and last tokens, so both neighbours exist. In "Ex: 3
    // xylophones" the ":" is a division sign to WrittenTokens, but text stands before it, so it is
    // passed over.
    for (std::size_t i = 1; i + 1 < tokens.size(); ++i)
        if (tokens[i].Piece == TPiece::Sign && EndsTerm(tokens[i - 1]) && StartsTerm(tokens[i + 1]))
            return tokens[i].Kind;
    return {};
}

TWrittenTerm TermOfNumber(std::int64_t value) {
    std::string digits = std::to_string(value);
    const bool negative = value < 0;
    // Cutting the "-" off the text, rather than negating value, also works for the lowest int64_t,
    // whose magnitude has no int64_t.
    if (negative)
        digits.erase(0, 1);
    return {digits, negative, {}, {}, {}};
}

TWrittenExercise ExerciseOfOperation(const TOperation& op) {
    return {{TermOfNumber(op.Operand1), TermOfNumber(op.Operand2)}, {op.Kind}, Hidden("?")};
}

bool FillTerm(TWrittenTerm& term, const TWrittenTerm& answer) {
    if (term.IsHidden()) {
        term = answer;
        return true;
    }
    if (!term.IsFraction() || answer.IsFraction() || !answer.Decimals.empty() || answer.Negative ||
        answer.Digits.empty())
        return false;
    // The denominator is tried before the numerator, and one call fills one part: "?/?" given 4
    // becomes "?/4", and a second call fills the numerator. Digits alone takes the answer, so the
    // fraction keeps its sign.
    for (TWrittenTerm* part : {&term.Over.front(), &term}) {
        if (!part->Hidden.empty()) {
            part->Hidden.clear();
            part->Digits = answer.Digits;
            return true;
        }
    }
    return false;
}

bool FillHidden(TWrittenExercise& exercise, const TWrittenTerm& answer) {
    // The result goes first, then the terms from right to left: in "?+?=12" the second term is
    // filled, and another call fills the first.
    if (FillTerm(exercise.Result, answer))
        return true;
    for (auto term = exercise.Terms.rbegin(); term != exercise.Terms.rend(); ++term)
        if (FillTerm(*term, answer))
            return true;
    return false;
}

bool AsksFraction(const TWrittenExercise& exercise) {
    bool fraction = exercise.Result.IsFraction();
    // "1/2=?/4" gives false: what is missing there is a whole numerator, and IsHidden is false for
    // a part of a fraction.
    bool hidden = exercise.Result.IsHidden();
    for (const TWrittenTerm& term : exercise.Terms) {
        fraction = fraction || term.IsFraction();
        hidden = hidden || term.IsHidden();
    }
    return fraction && hidden;
}

TAskedForm AskedForm(std::string_view question) {
    const auto trimmed = [](std::string_view text) {
        for (;;) {
            if (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
                text.remove_suffix(1);
                continue;
            }
            // A cut sends the loop round again, so a run mixing plain and thin spaces goes
            // entirely. Whole sequences are removed, which leaves the text valid UTF-8 if it was.
            bool cut = false;
            for (const std::string_view space : {kThinSpace, kNarrowSpace, kNoBreakSpace})
                if (text.ends_with(space)) {
                    text.remove_suffix(space.size());
                    cut = true;
                }
            if (!cut)
                return text;
        }
    };
    const std::string_view bare = trimmed(question);
    for (const std::string_view note : {SimplifiedNote, FractionNote, SimplifiedFractionNote})
        if (bare.ends_with(note))
            return {trimmed(bare.substr(0, bare.size() - note.size())), note,
                    note == SimplifiedNote || note == SimplifiedFractionNote};
    return {question, {}, false};
}

namespace {

constexpr std::array<std::string_view, 11> kCounts{"",    "un",   "deux", "trois", "quatre", "cinq",
                                                   "six", "sept", "huit", "neuf",  "dix"};

// The next word of text, spaces before it skipped; text keeps what follows.
std::string_view NextWord(std::string_view& text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    // With no space left, find gives npos, which min brings back to the size. An empty word thus
    // means the text is used up.
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

// The denominator a part's name says, plural or not; 0 for no name.
std::int64_t NamedDenominator(std::string_view name, bool plural) {
    // The names are compared with PartName's own, so a denominator added there must join this list
    // to be read. Each one listed has a name, so an empty name gives 0.
    for (const std::int64_t d : {2, 3, 4, 5, 6, 7, 8, 9, 10, 100})
        if (PartName(d, plural) == name)
            return d;
    return 0;
}

} // namespace

std::string_view PartCount(std::int64_t numerator) {
    return numerator >= 1 && numerator <= 10 ? kCounts[static_cast<std::size_t>(numerator)]
                                             : std::string_view();
}

std::string PartName(std::int64_t denominator, bool plural) {
    const std::string s = plural ? "s" : "";
    switch (denominator) {
    case 2:
        return "moitié" + s;
    case 3:
        return "tiers";
    case 4:
        return "quart" + s;
    case 5:
        return "cinquième" + s;
    case 6:
        return "sixième" + s;
    case 7:
        return "septième" + s;
    case 8:
        return "huitième" + s;
    case 9:
        return "neuvième" + s;
    case 10:
        return "dixième" + s;
    case 100:
        return "centième" + s;
    default:
        return {};
    }
}

std::optional<TFractionOf> ReadFractionOf(std::string_view question) {
    // The closing "=?" aside, as the voice leaves it unsaid.
    std::vector<TToken> tokens = WrittenTokens(question);
    // Spaces, "?" and "=" are taken off the end in turn, each if it is there, so AskedWording can
    // pass words it has already shortened.
    tokens.resize(SkipSpacesBack(tokens, tokens.size()));
    if (!tokens.empty() && tokens.back().Piece == TPiece::Query)
        tokens.resize(SkipSpacesBack(tokens, tokens.size() - 1));
    if (!tokens.empty() && tokens.back().Piece == TPiece::Equals)
        tokens.resize(SkipSpacesBack(tokens, tokens.size() - 1));
    // The tokens don't go through WithNegatives here, so in "Le quart de -4" the "-" stays among
    // the words and the final test refuses it.
    if (tokens.empty() || tokens.back().Piece != TPiece::Number || tokens.back().Term.IsFraction())
        return std::nullopt;
    TFractionOf part;
    part.Quantity = tokens.back().Term;
    // Begin cuts the question just before the quantity. "Les trois quarts de 12" leaves "Les trois
    // quarts de ", read as the article, the count 3, the name for 4, then "de".
    std::string_view words = question.substr(0, tokens.back().Begin);
    const std::string_view article = NextWord(words);
    if (article == "Le" || article == "le" || article == "La" || article == "la") {
        part.Denominator = NamedDenominator(NextWord(words), false);
        // "la moitié", "le quart": the article goes with the name.
        if ((part.Denominator == 2) != (article == "La" || article == "la"))
            return std::nullopt;
    } else if (article == "Les" || article == "les") {
        const std::string_view count = NextWord(words);
        // The default of 1 has to go, or an unknown count would pass the test below. Counting
        // starts at 2, which refuses "Les un quarts".
        part.Numerator = 0;
        for (std::int64_t n = 2; n <= 10; ++n)
            if (PartCount(n) == count)
                part.Numerator = n;
        part.Denominator = NamedDenominator(NextWord(words), true);
        if (part.Numerator == 0)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // The order counts, since each NextWord call uses up a word: first "de", then nothing more
    // before the quantity. A Denominator of 0 is a name not found above.
    if (part.Denominator == 0 || NextWord(words) != "de" || !NextWord(words).empty())
        return std::nullopt;
    return part;
}

std::optional<std::string_view> AskedWording(std::string_view question) {
    const std::vector<TToken> tokens = WrittenTokens(question);
    const std::size_t end = SkipSpacesBack(tokens, tokens.size());
    if (end == 0 || tokens[end - 1].Piece != TPiece::Query)
        return std::nullopt;
    const std::size_t equals = SkipSpacesBack(tokens, end - 1);
    if (equals == 0 || tokens[equals - 1].Piece != TPiece::Equals)
        return std::nullopt;
    const std::size_t last = SkipSpacesBack(tokens, equals - 1);
    if (last == 0)
        return std::nullopt;
    // The cut is made in the question by byte offset, so the words come back as typed. For "Double
    // de 35=?" the last token is 35, its End is 12, and "=?" is left off.
    const std::string_view words = question.substr(0, tokens[last - 1].End);
    if (ReadFractionOf(words))
        return words;
    std::string_view rest = words;
    const std::string_view name = NextWord(rest);
    if ((name != "Double" && name != "Moitié") || NextWord(rest) != "de")
        return std::nullopt;
    // rest still starts with the space after "de", which ReadNumber drops. Fractions and
    // negatives, which it would accept, are refused here.
    const std::optional<TWrittenTerm> number = ReadNumber(rest);
    if (!number || number->IsFraction() || number->HidesSomething() || number->Negative)
        return std::nullopt;
    return words;
}

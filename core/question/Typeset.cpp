#include "Typeset.h"

#include <optional>

namespace {

constexpr std::string_view kThin = "\xE2\x80\x89";     // U+2009
constexpr std::string_view kMinus = "\xE2\x88\x92";    // U+2212
constexpr std::string_view kEllipsis = "\xE2\x80\xA6"; // …

std::string_view Sign(TKind kind) {
    switch (kind) {
    case TKind::Addition:
        return "+";
    case TKind::Subtraction:
        return kMinus;
    case TKind::Multiplication:
        return "\xC3\x97"; // ×
    case TKind::Division:
        return ":";
    default:
        return {};
    }
}

// From five digits on, groups of three from the right, parted by a narrow no-break space: "66 000",
// never cut at a line's end. "1000" stays whole, as French typography writes it.
std::string Grouped(std::string_view digits) {
    constexpr std::string_view kGroupSpace = "\xE2\x80\xAF"; // U+202F
    // "007" is shown 7: a leading 0 would start a group that no reader takes for one.
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    if (digits.size() < 5)
        return std::string(digits);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += kGroupSpace;
        text += digits[i];
    }
    return text;
}

// A fraction's part: its digits, or the mark of the part to find.
std::string Part(const TWrittenTerm& part) {
    return part.Hidden.empty() ? Grouped(part.Digits) : part.Hidden;
}

// The number without its sign: "66 000", "0,5" (also for ",5"), "3/4", "?/4".
std::string Magnitude(const TWrittenTerm& term) {
    if (term.IsFraction())
        return Part(term) + "/" + Part(term.Over.front());
    std::string text = Grouped(term.Digits.empty() ? "0" : term.Digits);
    if (!term.Decimals.empty())
        text += "," + term.Decimals;
    return text;
}

std::string Term(const TWrittenTerm& term, bool operand) {
    if (term.IsHidden())
        return term.Hidden;
    if (!term.Negative)
        return Magnitude(term);
    const std::string negative = std::string(kMinus) + Magnitude(term);
    return operand ? "(" + negative + ")" : negative;
}

// The question without its closing note, and the note to put back after it.
std::string WithNote(std::string text, std::string_view note) {
    if (!note.empty())
        text += " " + std::string(note);
    return text;
}

// A series' wording ("Moitié de 4,6=?") as its exercises are set: its numbers typeset, its
// "=" between thin spaces, then the mark of its answer ("?", or "…" on paper).
std::optional<std::string> TypesetWording(std::string_view question, std::string_view mark) {
    const std::optional<std::string_view> words = AskedWording(question);
    if (!words)
        return std::nullopt;
    std::string text;
    for (const TToken& token : WrittenTokens(*words))
        text += token.Piece == TPiece::Number
                    ? Magnitude(token.Term)
                    : std::string(words->substr(token.Begin, token.End - token.Begin));
    return text + std::string(kThin) + "=" + std::string(kThin) + std::string(mark);
}

std::string_view WithoutAsk(std::string_view answer) {
    if (answer.substr(0, 2) == "?=")
        answer.remove_prefix(2);
    return answer;
}

} // namespace

std::string TypesetExercise(const TWrittenExercise& exercise) {
    std::string text;
    for (std::size_t i = 0; i < exercise.Terms.size(); ++i) {
        if (i > 0) {
            text += kThin;
            text += Sign(exercise.Signs[i - 1]);
            text += kThin;
        }
        text += Term(exercise.Terms[i], true);
    }
    text += kThin;
    text += '=';
    text += kThin;
    return text + Term(exercise.Result, false);
}

std::string TypesetNumber(std::int64_t value) {
    return Term(TermOfNumber(value), false);
}

std::string TypesetQuestion(std::string_view question) {
    const TAskedForm asked = AskedForm(question);
    if (const std::optional<TWrittenExercise> exercise = ReadExercise(asked.Question))
        return WithNote(TypesetExercise(*exercise), asked.Note);
    return TypesetWording(question, "?").value_or(std::string(question));
}

std::string TypesetForPaper(TWrittenExercise exercise) {
    const auto onPaper = [&](TWrittenTerm& term) {
        if (!term.Hidden.empty())
            term.Hidden = kEllipsis;
        if (term.IsFraction() && !term.Over.front().Hidden.empty())
            term.Over.front().Hidden = kEllipsis;
    };
    for (TWrittenTerm& term : exercise.Terms)
        onPaper(term);
    onPaper(exercise.Result);
    return TypesetExercise(exercise);
}

std::string TypesetForPaper(std::string_view question) {
    const TAskedForm asked = AskedForm(question);
    if (const std::optional<TWrittenExercise> exercise = ReadExercise(asked.Question))
        return WithNote(TypesetForPaper(*exercise), asked.Note);
    return TypesetWording(question, kEllipsis).value_or(std::string(question));
}

std::string TypesetAnswer(std::string_view answer) {
    const std::string_view bare = WithoutAsk(answer);
    const std::optional<TWrittenTerm> number = ReadNumber(bare);
    return number ? Term(*number, false) : std::string(bare);
}

std::string TypesetCorrection(std::string_view question, std::string_view answer) {
    // Answered, the question needs its note no more.
    std::optional<TWrittenExercise> exercise = ReadExercise(AskedForm(question).Question);
    const std::optional<TWrittenTerm> number = ReadNumber(WithoutAsk(answer));
    if (exercise && number && FillHidden(*exercise, *number))
        return TypesetExercise(*exercise);
    std::string text = TypesetQuestion(question);
    const std::string shown = TypesetAnswer(answer);
    const std::size_t mark = text.rfind('?');
    if (mark == std::string::npos)
        return shown.empty() ? text : text + std::string(kThin) + shown;
    text.replace(mark, 1, shown);
    return text;
}

std::vector<TTypesetRun> TypesetRuns(std::string_view text) {
    std::vector<TTypesetRun> runs;
    std::size_t done = 0;
    const auto textUpTo = [&](std::size_t end) {
        if (end > done)
            runs.push_back({std::string(text.substr(done, end - done)), {}, {}});
        done = end;
    };
    for (const TToken& token : WrittenTokens(text)) {
        if (token.Piece != TPiece::Number || !token.Term.IsFraction())
            continue;
        textUpTo(token.Begin);
        runs.push_back({{}, Part(token.Term), Part(token.Term.Over.front())});
        done = token.End;
    }
    textUpTo(text.size());
    return runs;
}

namespace {

// The spaces a typeset text puts before a note: a space, a no-break, thin or narrow one (UTF-8).
std::size_t SpaceBefore(std::string_view text, std::size_t end) {
    for (const std::string_view space : {" ", "\xC2\xA0", "\xE2\x80\x89", "\xE2\x80\xAF"})
        if (end >= space.size() && text.substr(end - space.size(), space.size()) == space)
            return space.size();
    return 0;
}

} // namespace

TTrailingNote TrailingNote(std::string_view text) {
    if (text.empty() || text.back() != ')')
        return {text, {}};
    int depth = 0;
    std::size_t open = std::string_view::npos;
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] == ')')
            ++depth;
        else if (text[i] == '(' && --depth == 0) {
            open = i;
            break;
        }
    }
    if (open == std::string_view::npos || SpaceBefore(text, open) == 0)
        return {text, {}};
    const std::string_view note = text.substr(open);
    // A letter, ASCII or accented (U+00C0 to U+024F, × and ÷ aside): words, not a term.
    bool words = false;
    for (std::size_t i = 0; i < note.size() && !words; ++i) {
        const auto byte = static_cast<unsigned char>(note[i]);
        const auto next = i + 1 < note.size() ? static_cast<unsigned char>(note[i + 1]) : 0;
        words = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                (byte == 0xC3 && next >= 0x80 && next != 0x97 && next != 0xB7) ||
                (byte >= 0xC4 && byte <= 0xC9);
    }
    if (!words)
        return {text, {}};
    std::size_t end = open;
    while (const std::size_t space = SpaceBefore(text, end))
        end -= space;
    if (end == 0)
        return {text, {}};
    return {text.substr(0, end), note};
}

/*
 * Cuts a text into lines, reads the version in a format's header line, and cleans names by handing
 * them to CleanName.
 */
#include "TextLines.h"

#include "ClassList.h"
#include "ExpectedAnswer.h"

#include <charconv>
#include <cstdint>

std::string_view NextLine(std::string_view& rest) {
    const std::size_t end = rest.find_first_of("\r\n");
    const std::string_view line = rest.substr(0, end);
    if (end == std::string_view::npos) {
        rest = {};
        return line;
    }
    // A CR LF pair is one line end: "a\r\nb" leaves "b", with no empty line between.
    const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
    rest.remove_prefix(end + (crlf ? 2 : 1));
    return line;
}

std::optional<THeader> ReadHeader(std::string_view line, std::string_view header, int version) {
    line = Trimmed(line);
    if (!line.starts_with(header))
        return std::nullopt;
    line.remove_prefix(header.size());
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (line.empty() || end != line.data() + line.size() || line.front() == '-')
        return std::nullopt;
    // Out of range is tested before the other errors: a version too long for 64 bits still has all
    // its digits consumed, so it is Newer, not unreadable.
    if (error == std::errc::result_out_of_range || (error == std::errc() && value > version))
        return THeader::Newer;
    if (error != std::errc() || value < 1)
        return std::nullopt;
    return THeader::Known;
}

std::string CleanLine(std::string_view text, std::size_t size) {
    return CleanName(text, size);
}

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What the program's small text files (a class, a ladder) share with the preset format: lines
// ended by CR LF, LF or CR, a header naming the format and its version, names kept on one line.

// The next line of rest, which loses it and its end.
[[nodiscard]] std::string_view NextLine(std::string_view& rest);

enum class THeader { Known, Newer };
// "Zifrano échelle 1" read against its format's header and the version this program writes:
// Known for a version up to it, Newer past it, nothing for another line.
[[nodiscard]] std::optional<THeader> ReadHeader(std::string_view line, std::string_view header,
                                                int version);

// A name on one line: control characters and ";" dropped, spaces at its ends trimmed, cut on a
// character boundary to at most size bytes.
[[nodiscard]] std::string CleanLine(std::string_view text, std::size_t size);

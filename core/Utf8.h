#pragma once

#include <cstddef>
#include <string_view>

// The length of the UTF-8 sequence that starts text at i, and its code point in code; 0 when no
// valid sequence starts there (a stray byte, an overlong form, a surrogate, past U+10FFFF).
[[nodiscard]] std::size_t Utf8SequenceAt(std::string_view text, std::size_t i, char32_t& code);
// True when the whole text is valid UTF-8.
[[nodiscard]] bool ValidUtf8(std::string_view text);

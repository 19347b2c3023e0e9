#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The longest name a pupil keeps, in characters (Unicode code points).
inline constexpr std::size_t MaxNameLength = 30;

// A name as typed on a device, made safe to show anywhere: invalid UTF-8, control characters and
// the characters that reorder text (bidirectional overrides, embeddings, isolates and marks)
// removed, spaces at either end trimmed, then at most MaxNameLength characters. Empty when
// nothing is left.
[[nodiscard]] std::string CleanName(std::string_view typed);

// The name itself when no one has it yet, else the first free of "Lina (2)", "Lina (3)"…
[[nodiscard]] std::string DistinctName(const std::string& name,
                                       const std::vector<std::string>& taken);

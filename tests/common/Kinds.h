#pragma once

#include "Operation.h"

#include <ostream>

// A value that names no kind: a slot that keeps it was written by no creation.
inline constexpr TKind NoKind = static_cast<TKind>(9);

inline std::ostream& operator<<(std::ostream& out, TKind kind) {
    return out << "kind " << static_cast<int>(kind);
}

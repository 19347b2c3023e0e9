#pragma once

#include "Creation.h"
#include "Operation.h"

#include <ostream>

// A value that names no kind: a slot that keeps it was written by no creation.
inline constexpr TKind NoKind = static_cast<TKind>(9);

inline std::ostream& operator<<(std::ostream& out, TKind kind) {
    return out << "kind " << static_cast<int>(kind);
}

// The settings of one kind of the creation tab.
inline TKindSetting& KindOf(TCreationSettings& settings, TKind kind) {
    switch (kind) {
    case TKind::Addition:
        return settings.Addition;
    case TKind::Subtraction:
        return settings.Subtraction;
    case TKind::Multiplication:
        return settings.Multiplication;
    default:
        return settings.Division;
    }
}

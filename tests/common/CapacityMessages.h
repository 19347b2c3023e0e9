#pragma once

#include "TextLoading.h"

#include <QString>

// The capacity message as the teacher reads it, for each limit of the memo.
inline QString CapacityMessage(TMemoLimit limit) {
    switch (limit) {
    case TMemoLimit::Bytes:
        return QStringLiteral("Le texte dépasse la capacité du mémo\u202F: 4 Mo au plus");
    case TMemoLimit::Lines:
        return QStringLiteral(
            "Le texte dépasse la capacité du mémo\u202F: 200\u202F000 lignes au plus");
    case TMemoLimit::LineLength:
        break;
    }
    return QStringLiteral(
        "Le texte dépasse la capacité du mémo\u202F: 16\u202F384 caractères par ligne au plus");
}

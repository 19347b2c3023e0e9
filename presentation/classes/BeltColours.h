#pragma once

#include <QColor>
#include <QIcon>
#include <QStringList>

#include <string>

// A belt's colour from its name, as French names the colours ("jaune", "verte", "bleu clair"
// unknown): a name the table does not know gets a neutral grey. The mark always goes with the
// name written beside it, never the colour alone.
[[nodiscard]] QColor BeltColour(const std::string& name);
// The text's colour on a band of the belt's colour: black or white, whichever reads better.
[[nodiscard]] QColor BeltTextColour(const std::string& name);
// A round mark of the belt's colour with a dark ring, so that white shows on white.
[[nodiscard]] QIcon BeltMark(const std::string& name);
// The colours the table knows, lightest first, for a ladder's editor.
[[nodiscard]] QStringList BeltColourNames();

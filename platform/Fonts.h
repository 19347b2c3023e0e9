#pragma once

// "MS Sans Serif", the window's design font, does not exist here: map it, once, to the sans
// face that "Arial" resolves to, so every caption is measured with one known face.
void InstallFontSubstitutions();

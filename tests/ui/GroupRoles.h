#pragma once

// The object names of a séance of two groups: the dialog's "Deux groupes", the halves of the
// projection and the console's columns; a group's own names end with its number (1, 2).
namespace GroupRole {
inline constexpr const char* Groupes = "SeanceGroupes";
inline constexpr const char* DeuxGroupes = "SeanceDeuxGroupes";
inline constexpr const char* TempsParGroupe = "SeanceTempsParGroupe";
inline constexpr const char* Groupe = "SeanceGroupe"; // + 1, 2: the group's box
inline constexpr const char* Nom = "Nom";             // SeanceGroupe1Nom
inline constexpr const char* Questions = "Questions"; // SeanceGroupe1Questions
inline constexpr const char* Secondes = "Secondes";   // SeanceGroupe1Secondes
} // namespace GroupRole

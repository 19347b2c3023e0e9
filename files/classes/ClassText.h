#pragma once

#include "ClassList.h"

#include <cstddef>
#include <string>
#include <string_view>

// A class as one plain UTF-8 file of the data folder, in the way of a preset: a header, then
// "key=value" lines; each pupil starts at its "eleve=" line.
//
//   Zifrano classe 1
//   nom=CE2 A
//   echelle=Tables de multiplication
//   eleve=Tom
//   nom_de_famille=Martin
//   affichage=police=OpenDyslexic;temps=1,5   the pupil's "Affichage adapté" (ProfileText)
//   ceinture=blanche;2026-03-02;1      a belt obtained, its day, its certificate printed (1)
//   test=2026-03-09;jaune;16;20        the last test: its day, its belt, right, questions
//   eleve=Lina
//
// The program writes the whole file at each change. It holds pupils' work of a year: a file it
// cannot read whole (a line it does not know, a value that does not read, a later version) is
// never written over, only reported, so no line of it is lost to a save. "affichage" is written
// only for a pupil whose display is not the usual one: a class without one is the same file as
// before such lines, and an earlier version keeps a class with one as it is.

inline constexpr std::string_view ClassHeader = "Zifrano classe ";
inline constexpr int ClassVersion = 1;
// 200 pupils with 100 belts each stay far below.
inline constexpr std::size_t MaxClassBytes = 4 * 1024 * 1024;
inline constexpr std::string_view ClassSuffix = "zcl";

enum class TClassStatus {
    Ok,
    NotAClass, // no header
    Newer,     // a later format: another version's file, to be left as it is
    TooLarge,
    Damaged, // a line that does not read
};

struct TClassReading {
    TClassStatus Status = TClassStatus::NotAClass;
    TClassList List;      // meaningful when Ok
    std::size_t Line = 0; // Damaged: the first line that does not read, from 1
};

[[nodiscard]] std::string ClassText(const TClassList& list);
// Any bytes: never throws for what they hold.
[[nodiscard]] TClassReading ReadClass(std::string_view bytes);

// The teacher's class files from anywhere: a ladder file (.zfc), a class list's import (a
// spreadsheet's export), a class file and a review line. Never a crash, and what is read is what
// the program could have written. Input: a mode byte (0 ladder, 1 import, 2 class file, 3 review
// line), then the file's bytes.
//
// A ladder read has its belts within their bounds, named and each name once, and writes back as
// a text that reads as the same ladder with nothing skipped or clamped. An import gives at most
// MaxPupils names, each clean and not empty. A class file read writes back as a text that reads
// as the same class. A review line read writes back as itself read.

#include "ClassImport.h"
#include "ClassText.h"
#include "FuzzInput.h"
#include "LadderText.h"
#include "ReviewFile.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void Ladder(std::string_view bytes) {
    const TLadderReading reading = ReadLadder(bytes);
    if (reading.Status != TLadderStatus::Ok)
        return;
    const TLadder& ladder = reading.Ladder;
    Require(!ladder.Belts.empty() && ladder.Belts.size() <= MaxBelts);
    for (std::size_t i = 0; i < ladder.Belts.size(); ++i) {
        const TBelt& belt = ladder.Belts[i];
        Require(!belt.Name.empty() && belt.Name.size() <= MaxBeltNameBytes);
        Require(belt.Questions >= 1 && belt.Questions <= MaxBeltQuestions);
        Require(belt.Seconds >= 1 && belt.Seconds <= MaxBeltSeconds);
        Require(belt.PassMark >= 1 && belt.PassMark <= belt.Questions);
        for (std::size_t j = 0; j < i; ++j)
            Require(ladder.Belts[j].Name != belt.Name);
    }
    const std::string text = LadderText(ladder);
    const TLadderReading again = ReadLadder(text);
    Require(again.Status == TLadderStatus::Ok);
    Require(again.Skipped == 0 && again.Clamped == 0);
    Require(again.Ladder == ladder);
    Require(LadderText(again.Ladder) == text);
}

void Import(std::string_view bytes) {
    const TImportedNames imported =
        ImportNames(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    Require(imported.Names.size() <= MaxPupils);
    Require(imported.Skipped >= 0);
    for (const TImportedName& name : imported.Names) {
        Require(!name.FirstName.empty());
        Require(CleanName(name.FirstName, MaxPupilNameBytes) == name.FirstName);
        Require(CleanName(name.LastName, MaxPupilNameBytes) == name.LastName);
    }
}

void Class(std::string_view bytes) {
    const TClassReading reading = ReadClass(bytes);
    if (reading.Status == TClassStatus::Damaged)
        Require(reading.Line >= 2 && reading.List.Pupils.empty());
    if (reading.Status != TClassStatus::Ok)
        return;
    Require(reading.List.Pupils.size() <= MaxPupils);
    const std::string text = ClassText(reading.List);
    const TClassReading again = ReadClass(text);
    Require(again.Status == TClassStatus::Ok);
    Require(again.List == reading.List);
}

void Review(std::string_view bytes) {
    const auto answer = ParseReviewLine(bytes);
    if (!answer)
        return;
    Require(!answer->Fact.empty() && answer->Fact.size() <= MaxFactBytes);
    const auto again = ParseReviewLine(ReviewLine(*answer));
    Require(again && *again == *answer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        Ladder(bytes);
        break;
    case 1:
        Import(bytes);
        break;
    case 2:
        Class(bytes);
        break;
    default:
        Review(bytes);
        break;
    }
    return 0;
}

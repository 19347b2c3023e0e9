#pragma once

#include "DisplayProfile.h"

// "Version adaptée" of the worksheet: the questions and their numbers in the profile's face,
// spacing and digit colours, in larger type (fractions' digits nearly the line's size) and fewer
// to a page, their rows spread down each page; the answer key as in the usual version. The paper
// stays black on white whatever the profile's contrast: a page printed black is ink, not
// contrast.
struct TWorksheetVersion {
    bool Adapted = false;
    TDisplayProfile Profile{};

    friend bool operator==(const TWorksheetVersion&, const TWorksheetVersion&) = default;
};

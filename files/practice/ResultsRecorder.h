#pragma once

#include "ResultLine.h"

#include <QString>

#include <map>
#include <vector>

// The rounds that the results file did not take (a full disk, a folder or a named pipe in its
// place), kept while the program runs and written first at the next round's end, before that
// round: a failure, even again and again, loses none of them.
class TResultsRecorder {
public:
    // Appends the rounds kept for path, then this one. When the file does not take them, keeps
    // them all, in their order, and throws ERoundsNotRecorded saying that they were not recorded,
    // where, why and when they will be.
    void Record(const QString& path, const TRoundResult& round);
    // The rounds kept for path, oldest first.
    [[nodiscard]] const std::vector<TRoundResult>& Kept(const QString& path) const;

private:
    std::map<QString, std::vector<TRoundResult>> kept_;
};

// The program's one recorder, which every practice round records through: what it keeps
// outlives the practice window.
TResultsRecorder& ResultsRecorder();

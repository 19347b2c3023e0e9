/*
 * Writes each round together with those kept before it, holding a path's rounds in memory until an
 * append succeeds.
 */
#include "ResultsRecorder.h"

#include "ResultsFile.h"

void TResultsRecorder::Record(const QString& path, const TRoundResult& round) {
    std::vector<TRoundResult>& rounds = kept_[path];
    // Added before the write, so a failed append leaves this round in kept_, behind the older
    // ones.
    rounds.push_back(round);
    try {
        AppendRoundResults(path, rounds);
    } catch (const ERoundsNotRecorded& failure) {
        throw ERoundsNotRecorded(path, rounds.size(), failure.ErrorCode(), true);
    }
    kept_.erase(path);
}

const std::vector<TRoundResult>& TResultsRecorder::Kept(const QString& path) const {
    static const std::vector<TRoundResult> none;
    const auto found = kept_.find(path);
    return found == kept_.end() ? none : found->second;
}

TResultsRecorder& ResultsRecorder() {
    static TResultsRecorder recorder;
    return recorder;
}

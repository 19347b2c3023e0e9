#pragma once

#include "ClassProfiles.h"
#include "Ladder.h"
#include "Question.h"
#include "QuestionClock.h"
#include "RandomSource.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The class answering a séance from its devices, without any network: who has joined, their
// tokens, their answers to each question, the limits that keep out whoever does not belong.
// The server hands it each message with the connection it came on and the address it came
// from, and sends what it answers.

using TConnection = std::uint64_t; // the server's number for one WebSocket

struct TClassLimits {
    std::int32_t MaxPupils = 60;
    std::int32_t WrongCodes = 5; // from one address within CodeWindow, and it waits
    TQuestionClock::TTime CodeWindow = std::chrono::minutes(1);
    TQuestionClock::TTime CodeWait = std::chrono::minutes(1);
    std::int32_t MessagesPerSecond = 20; // from one connection; more are dropped
};

// What the séance shows, as far as the devices are concerned.
struct TClassStep {
    enum class TState {
        Waiting, // the join screen: nothing asked yet
        Open,    // question Index is asked: answers are taken
        Closed,  // question Index is over (its time is up, its answer shown, the correction)
    };
    TState State = TState::Waiting;
    std::int32_t Index = 0;
    std::optional<TQuestionClock::TTime> Left; // the time left, when timed
    TQuestionClock::TTime StepTime{};          // the question's whole time, when timed
    bool Paused = false;
};

struct TClassAnswer {
    std::string Text;
    bool Right = false;
    TQuestionClock::TTime After{}; // from the question's start
};

// One group of the class (one level), with the questions it is asked.
struct TClassGroup {
    std::string Name; // "CE2"; empty for a séance of one group
    std::vector<TQuestion> Questions;
};

struct TDevicePupil {
    std::string Name; // as shown: cleaned, told apart from the others
    std::string Token;
    std::int32_t Group = 0;                           // chosen on joining
    std::vector<std::optional<TClassAnswer>> Answers; // one a question, the last taken
    std::optional<TConnection> Connection;            // where it is reached now
    TDisplayProfile Profile;                          // how its page shows the questions
};

struct TPupilResult {
    std::string Name;
    std::int32_t Right = 0;
    std::int32_t Count = 0;
    std::int64_t Seconds = 0; // the answers' times added up, rounded down
    std::string PerOperation; // "+ 3/4 x 5/6", as a practice round's
    // A belt's test, of a pupil whose belt it is (ClassBeltTest): marked; nullopt otherwise.
    std::optional<TBeltOutcome> Belt{};
};

struct TQuestionResult {
    std::string Corrected; // "7 × 8 = 56"
    std::int32_t Right = 0;
    std::int32_t Pupils = 0;
};

struct TClassResults {
    std::vector<TPupilResult> Pupils; // in the order they joined
    std::vector<TQuestionResult> Questions;
    std::optional<TBelt> Belt{}; // the belt whose test the séance is
};

// A séance that is the test of a belt of the class's ladder: it is the test of the pupils of the
// list whose belt it is, by what each has obtained (ClassBeltTest), a round for the others.
struct TClassBelt {
    TLadder Ladder;
    TBelt Belt;
    std::map<std::string, std::vector<std::string>, std::less<>> Obtained; // by prénom
};

struct TGroupResults {
    std::string Name; // empty for a séance of one group
    TClassResults Results;
};

struct TOutgoing {
    TConnection To = 0;
    std::string Text;
};

// What one message from a device brings about.
struct TReceived {
    std::vector<TOutgoing> Send;
    bool Close = false;   // the connection is to be closed (a message too long)
    bool Changed = false; // a pupil joined or answered: the teacher's screens follow
};

class TClassroom {
public:
    using TTime = TQuestionClock::TTime;

    // The code is drawn here, four digits, from random; so are the tokens. corrections: the
    // result sent at the end carries each question's correction. names: the class's list, the
    // only prénoms that join, each on one device at a time; empty, any prénom joins. profiles:
    // each pupil's page gets its own when it joins. belt: the séance is that belt's test, and
    // the result of each pupil whose belt it is carries its verdict.
    TClassroom(std::vector<TQuestion> questions, bool corrections, const TQuestionClock& clock,
               TRandomSource& random, TClassLimits limits = {}, std::vector<std::string> names = {},
               TClassProfiles profiles = {}, std::optional<TClassBelt> belt = std::nullopt);
    // A séance of groups: each pupil names its group on joining (when there are two or more)
    // and is asked that group's questions alone, at that group's steps.
    TClassroom(std::vector<TClassGroup> groups, bool corrections, const TQuestionClock& clock,
               TRandomSource& random, TClassLimits limits = {}, std::vector<std::string> names = {},
               TClassProfiles profiles = {}, std::optional<TClassBelt> belt = std::nullopt);

    [[nodiscard]] const std::string& Code() const noexcept { return code_; }
    [[nodiscard]] const TClassLimits& Limits() const noexcept { return limits_; }

    TReceived Receive(TConnection from, std::string_view address, std::string_view text);
    // The connection is gone; its pupil keeps its place and answers, to resume with its token.
    void Disconnected(TConnection connection);

    [[nodiscard]] std::int32_t GroupCount() const noexcept {
        return static_cast<std::int32_t>(groups_.size());
    }
    [[nodiscard]] const std::string& GroupName(std::int32_t group) const;
    [[nodiscard]] const std::vector<TQuestion>& Questions(std::int32_t group = 0) const;
    // The class's list the pupils pick from; empty when any prénom joins.
    [[nodiscard]] const std::vector<std::string>& Names() const noexcept { return names_; }

    // The group's séance moved on: what every connected device of the group is told.
    std::vector<TOutgoing> Show(const TClassStep& step, std::int32_t group = 0);
    // The séance is over: each device gets its result; answers are no longer taken.
    std::vector<TOutgoing> Finish();

    [[nodiscard]] const std::vector<TDevicePupil>& Pupils() const noexcept { return pupils_; }
    [[nodiscard]] const TClassStep& Step(std::int32_t group = 0) const;
    [[nodiscard]] bool Finished() const noexcept { return finished_; }
    // For the group's question shown last (open or over): the group's pupils who have answered
    // it, and the names of those who have not. None before the first question.
    [[nodiscard]] std::int32_t AnsweredCount(std::int32_t group = 0) const;
    [[nodiscard]] std::vector<std::string> NotAnswered(std::int32_t group = 0) const;
    // The group's pupils and its questions.
    [[nodiscard]] TClassResults Results(std::int32_t group = 0) const;
    [[nodiscard]] std::int32_t PupilsOf(std::int32_t group) const;
    // Each group's, in order.
    [[nodiscard]] std::vector<TGroupResults> GroupResults() const;

private:
    struct TConnectionState {
        std::optional<std::size_t> Pupil;
        std::deque<TTime> Recent; // the times of the messages taken in the last second
    };
    struct TAddressTries {
        std::deque<TTime> Wrong;
        std::optional<TTime> WaitUntil;
    };

    bool Flooding(TConnectionState& connection);
    bool Waits(const std::string& address);
    void WrongCode(const std::string& address);
    std::string NewToken();
    struct TGroupState {
        TClassGroup Group;
        TClassStep Step;
        bool Shown = false; // a question has been asked
        TTime Opened{};     // when the open question was asked
        TTime Sent{};       // when the step's time left was taken
    };

    TReceived Join(TConnection from, const std::string& address, std::string_view code,
                   std::string_view name, std::optional<std::int32_t> group);
    TReceived Resume(TConnection from, std::string_view token);
    TReceived Answer(TConnection from, std::string_view token, std::int32_t question,
                     std::string_view answer, std::int64_t id);
    void Attach(TConnection connection, std::size_t pupil);
    // A name of the list whose pupil is on a device now.
    [[nodiscard]] bool Taken(std::string_view name) const;
    // The refusal that offers the class's list, each name as taken or free.
    [[nodiscard]] std::string NamesRefusal(std::string_view reason) const;
    std::optional<std::size_t> PupilOfToken(std::string_view token) const;
    // Who the device is now, and how its page shows the questions.
    [[nodiscard]] std::string JoinedMessage(const TDevicePupil& pupil) const;
    // What a device that has just joined or come back is told of where the séance is.
    [[nodiscard]] std::string StateMessage(const TDevicePupil& pupil) const;
    [[nodiscard]] std::string QuestionMessage(const TDevicePupil& pupil) const;
    [[nodiscard]] std::string ResultMessage(const TDevicePupil& pupil) const;
    [[nodiscard]] TPupilResult ResultOf(const TDevicePupil& pupil) const;

    [[nodiscard]] const TGroupState& GroupOf(const TDevicePupil& pupil) const {
        return groups_[static_cast<std::size_t>(pupil.Group)];
    }

    std::vector<TGroupState> groups_;
    bool corrections_;
    const TQuestionClock& clock_;
    TRandomSource& random_;
    TClassLimits limits_;
    std::vector<std::string> names_;
    TClassProfiles profiles_;
    std::optional<TClassBelt> belt_;
    std::string code_;
    std::vector<TDevicePupil> pupils_;
    std::map<TConnection, TConnectionState> connections_;
    std::map<std::string, TAddressTries, std::less<>> tries_;
    bool finished_ = false;
};

// "4821": the code of a séance, four digits, the first not 0.
[[nodiscard]] std::string DrawClassCode(TRandomSource& random);

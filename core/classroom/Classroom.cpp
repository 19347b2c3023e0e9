/*
 * Runs the devices' side of a séance: it takes each message a device sends, changes the pupils'
 * and groups' state, and returns the messages to send back, leaving the sending to the caller. A
 * device joins with the class code and gets a token, which then identifies its pupil in Resume and
 * Answer. Show moves a group to a step and Finish ends the séance; StateMessage derives from that
 * state what a page must display, so a device that joins late or comes back catches up. Pupils
 * keep their answers when their connection goes, and the results are computed from those answers.
 */
#include "Classroom.h"

#include "AnswerCheck.h"
#include "ExerciseText.h"
#include "Json.h"
#include "Protocol.h"
#include "PupilName.h"

#include <algorithm>
#include <array>

namespace {

using namespace std::chrono_literals;

std::string Refused(std::string_view reason) {
    return TJsonObject().Add("type", "refused").Add("reason", reason).Text();
}

// The id and the question are echoed, so the page can match the reply to what it sent; an empty
// refusal means the answer was accepted.
std::string Ack(std::int64_t id, std::int32_t question, std::string_view refusal = {}) {
    TJsonObject ack;
    ack.Add("type", "ack").Add("id", id).Add("question", question).Add("ok", refusal.empty());
    if (!refusal.empty())
        ack.Add("reason", refusal);
    return ack.Text();
}

std::int64_t Milliseconds(TQuestionClock::TTime time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time).count();
}

// "+ 3/4 x 5/6": right/asked per sign present, in the order + - x :, then "? n/m" for the
// questions that name no operation.
std::string PerOperationText(const std::vector<TQuestion>& questions,
                             const std::vector<std::optional<TClassAnswer>>& answers) {
    // Slot 0 gathers the kinds without a sign; the others use their TKind value as the slot, so
    // kinds with a sign must keep the values 1 to 4.
    std::array<std::int32_t, 5> asked{};
    std::array<std::int32_t, 5> right{};
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const TKind kind = questions[i].Kind;
        const std::size_t slot = SignText(kind) ? static_cast<std::size_t>(kind) : 0;
        ++asked[slot];
        right[slot] += answers[i] && answers[i]->Right ? 1 : 0;
    }
    std::string text;
    // Slot 0 comes last and shows as "?". Two additions with one right and an unsigned question
    // missed give "+ 1/2 ? 0/1".
    for (const std::size_t slot : {1U, 2U, 3U, 4U, 0U}) {
        if (asked[slot] == 0)
            continue;
        if (!text.empty())
            text += ' ';
        text += std::string(SignText(static_cast<TKind>(slot)).value_or("?")) + ' ' +
                std::to_string(right[slot]) + '/' + std::to_string(asked[slot]);
    }
    return text;
}

} // namespace

std::string DrawClassCode(TRandomSource& random) {
    // Starting at 1000 keeps the code at four digits with no leading zero.
    return std::to_string(1000 + random.Below(9000));
}

// A séance without groups is one group with an empty name, so the rest of the class handles a
// single case.
TClassroom::TClassroom(std::vector<TQuestion> questions, bool corrections,
                       const TQuestionClock& clock, TRandomSource& random, TClassLimits limits,
                       std::vector<std::string> names, TClassProfiles profiles,
                       std::optional<TClassBelt> belt)
    : TClassroom(std::vector<TClassGroup>{{{}, std::move(questions)}}, corrections, clock, random,
                 limits, std::move(names), std::move(profiles), std::move(belt)) {}

TClassroom::TClassroom(std::vector<TClassGroup> groups, bool corrections,
                       const TQuestionClock& clock, TRandomSource& random, TClassLimits limits,
                       std::vector<std::string> names, TClassProfiles profiles,
                       std::optional<TClassBelt> belt)
    : corrections_(corrections), clock_(clock), random_(random), limits_(limits),
      names_(std::move(names)), profiles_(std::move(profiles)), belt_(std::move(belt)),
      code_(DrawClassCode(random)) {
    // Group 0 must exist even when no group is given, since a pupil who joins without naming one
    // is put there.
    if (groups.empty())
        groups.emplace_back();
    // A group starts with nothing shown, so its pupils get "waiting" until Show gives it a
    // question.
    for (TClassGroup& group : groups)
        groups_.push_back({std::move(group), {}, false, {}, {}});
}

const std::string& TClassroom::GroupName(std::int32_t group) const {
    // A negative group turns into a huge index, so at() throws for it as it does for one past the
    // end.
    return groups_.at(static_cast<std::size_t>(group)).Group.Name;
}

const std::vector<TQuestion>& TClassroom::Questions(std::int32_t group) const {
    return groups_.at(static_cast<std::size_t>(group)).Group.Questions;
}

const TClassStep& TClassroom::Step(std::int32_t group) const {
    return groups_.at(static_cast<std::size_t>(group)).Step;
}

std::int32_t TClassroom::PupilsOf(std::int32_t group) const {
    return static_cast<std::int32_t>(
        std::count_if(pupils_.begin(), pupils_.end(),
                      [group](const TDevicePupil& p) { return p.Group == group; }));
}

TReceived TClassroom::Receive(TConnection from, std::string_view address, std::string_view text) {
    // The first message from a connection creates its entry here; Disconnected removes it.
    TConnectionState& connection = connections_[from];
    // Length is tested first, so an oversized text is neither counted by Flooding nor parsed.
    if (text.size() > MaxMessageBytes)
        return {{}, true, false};
    // Messages over the rate are dropped with no reply. The test precedes parsing, so malformed
    // messages count towards the rate too.
    if (Flooding(connection))
        return {};
    const std::optional<TDeviceMessage> message = ParseDeviceMessage(text);
    if (!message)
        return {};
    switch (message->Kind) {
    case TDeviceMessageKind::Hello:
        // Tells only whether there is a list of names. The names themselves go out with
        // NamesRefusal, which Join reaches after the right code.
        return {{{from, TJsonObject().Add("type", "hello").Add("names", !names_.empty()).Text()}},
                false,
                false};
    case TDeviceMessageKind::Join:
        return Join(from, std::string(address), message->Code, message->Name, message->Group);
    case TDeviceMessageKind::Resume:
        return Resume(from, message->Token);
    case TDeviceMessageKind::Answer:
        return Answer(from, message->Token, message->Question, message->Answer, message->Id);
    }
    return {};
}

void TClassroom::Disconnected(TConnection connection) {
    const auto found = connections_.find(connection);
    if (found == connections_.end())
        return;
    // Only the link is cut: the pupil stays with the answers given, so Resume, or Join with a
    // listed name, can pick them up.
    if (found->second.Pupil)
        pupils_[*found->second.Pupil].Connection.reset();
    connections_.erase(found);
}

// Counts the messages of the last second in a sliding window. A refused message is not recorded,
// so a device that keeps sending is still heard up to the limit: with a limit of 5, a sixth
// message within the second is dropped, and one is taken again once the first is a second old.
bool TClassroom::Flooding(TConnectionState& connection) {
    const TTime now = clock_.Now();
    while (!connection.Recent.empty() && now - connection.Recent.front() >= 1s)
        connection.Recent.pop_front();
    if (connection.Recent.size() >= static_cast<std::size_t>(limits_.MessagesPerSecond))
        return true;
    connection.Recent.push_back(now);
    return false;
}

// Tells whether the address must still wait after too many wrong codes. Once the wait is over its
// entry is erased, so it starts again with no wrong code counted.
bool TClassroom::Waits(const std::string& address) {
    const auto found = tries_.find(address);
    if (found == tries_.end() || !found->second.WaitUntil)
        return false;
    if (clock_.Now() < *found->second.WaitUntil)
        return true;
    tries_.erase(found);
    return false;
}

void TClassroom::WrongCode(const std::string& address) {
    const TTime now = clock_.Now();
    // Addresses that tried once long ago are forgotten, so the list stays as long as a class.
    if (tries_.size() > 1024)
        std::erase_if(tries_, [&](const auto& entry) {
            const TAddressTries& tries = entry.second;
            return !tries.WaitUntil &&
                   (tries.Wrong.empty() || now - tries.Wrong.back() >= limits_.CodeWindow);
        });
    // Taken after the purge, which could have erased the entry it refers to.
    TAddressTries& tries = tries_[address];
    while (!tries.Wrong.empty() && now - tries.Wrong.front() >= limits_.CodeWindow)
        tries.Wrong.pop_front();
    tries.Wrong.push_back(now);
    // With WrongCodes at 3, the third wrong code within CodeWindow starts the wait. The list is
    // then emptied, as WaitUntil alone now decides.
    if (tries.Wrong.size() >= static_cast<std::size_t>(limits_.WrongCodes)) {
        tries.WaitUntil = now + limits_.CodeWait;
        tries.Wrong.clear();
    }
}

// Four draws of 32 bits give eight hexadecimal digits each, highest first, so a token has 32
// characters. It is drawn again if a pupil already holds it, because PupilOfToken stops at the
// first match.
std::string TClassroom::NewToken() {
    static constexpr char hex[] = "0123456789abcdef";
    for (;;) {
        std::string token;
        for (int word = 0; word < 4; ++word) {
            const std::uint32_t bits = random_.Any();
            for (int shift = 28; shift >= 0; shift -= 4)
                token += hex[(bits >> shift) & 15u];
        }
        if (!PupilOfToken(token))
            return token;
    }
}

// Gives an index and not a pointer, since adding a pupil can move the elements of pupils_. An
// empty token matches nobody.
std::optional<std::size_t> TClassroom::PupilOfToken(std::string_view token) const {
    if (token.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < pupils_.size(); ++i)
        if (pupils_[i].Token == token)
            return i;
    return std::nullopt;
}

// Keeps the link between pupils and connections one to one in both directions. Whatever either
// side was linked to before is released first.
void TClassroom::Attach(TConnection connection, std::size_t pupil) {
    TDevicePupil& its = pupils_[pupil];
    // The earlier connection forgets the pupil; otherwise, when it closes later, Disconnected
    // would cut off the device that has taken over.
    if (its.Connection && *its.Connection != connection) {
        const auto before = connections_.find(*its.Connection);
        if (before != connections_.end())
            before->second.Pupil.reset();
    }
    TConnectionState& state = connections_[connection];
    // A connection that moves to another pupil leaves the former one without a device.
    if (state.Pupil && *state.Pupil != pupil)
        pupils_[*state.Pupil].Connection.reset();
    state.Pupil = pupil;
    its.Connection = connection;
}

// The checks run in a fixed order: séance over, address waiting, code, name, device already
// joined, name already joined, group, room left. An address that must wait is refused before its
// code is read, so even the right code does not get it in.
TReceived TClassroom::Join(TConnection from, const std::string& address, std::string_view code,
                           std::string_view name, std::optional<std::int32_t> group) {
    TReceived received;
    const auto refuse = [&](std::string_view reason) {
        received.Send.push_back({from, Refused(reason)});
        return received;
    };
    if (finished_)
        return refuse("ended");
    if (Waits(address))
        return refuse("wait");
    if (code != code_) {
        WrongCode(address);
        return refuse("code");
    }
    // A prénom of the class's list, as the list writes it; else any, cleaned.
    std::string chosen;
    if (!names_.empty()) {
        const std::string_view typed = Trimmed(name);
        // The match is exact once the ends are trimmed: "léa" is not the list's "Léa".
        const auto listed = std::ranges::find(names_, typed);
        if (listed == names_.end()) {
            received.Send.push_back({from, NamesRefusal(typed.empty() ? "names" : "unlisted")});
            return received;
        }
        chosen = *listed;
    } else {
        chosen = CleanName(name);
        if (chosen.empty())
            return refuse("name");
    }
    // A device that already has a pupil gets that same pupil back, even if it now gives another
    // name, so joining twice does not create a second one.
    if (const std::optional<std::size_t> pupil = connections_[from].Pupil)
        return Resume(from, pupils_[*pupil].Token);
    // A pupil is one device: the list's name of a pupil whose device is here is theirs alone.
    // When that device has gone (a flat battery, a tablet swapped), the pupil goes on from this
    // one with the answers given so far; the old device's token no longer opens it.
    if (!names_.empty()) {
        const auto same = std::ranges::find_if(
            pupils_, [&chosen](const TDevicePupil& p) { return p.Name == chosen; });
        if (same != pupils_.end()) {
            if (same->Connection) {
                received.Send.push_back({from, NamesRefusal("taken")});
                return received;
            }
            // The pupil keeps the group, profile and answers from before; the group in this
            // message is not looked at. This branch comes before the "full" test, so a pupil can
            // return to a full class.
            same->Token = NewToken();
            const auto index = static_cast<std::size_t>(same - pupils_.begin());
            Attach(from, index);
            received.Send.push_back({from, JoinedMessage(pupils_[index])});
            received.Send.push_back({from, StateMessage(pupils_[index])});
            received.Changed = true;
            return received;
        }
    }
    // With groups the page must name one of them; told their names, it asks the pupil.
    if ((groups_.size() > 1 && !group) ||
        (group && (*group < 0 || *group >= static_cast<std::int32_t>(groups_.size())))) {
        // With one group a page may leave the group out or send 0; 1 is refused. With two groups,
        // 0 and 1 pass, and a missing group is refused with the names to choose from.
        std::string names = "[";
        for (const TGroupState& each : groups_) {
            if (names.size() > 1)
                names += ',';
            names += QuotedJson(each.Group.Name);
        }
        names += ']';
        TJsonObject refusal;
        refusal.Add("type", "refused").Add("reason", "group");
        if (groups_.size() > 1)
            refusal.AddJson("groups", names);
        received.Send.push_back({from, refusal.Text()});
        return received;
    }
    if (pupils_.size() >= static_cast<std::size_t>(limits_.MaxPupils))
        return refuse("full");
    std::vector<std::string> taken;
    for (const TDevicePupil& pupil : pupils_)
        taken.push_back(pupil.Name);
    TDevicePupil pupil;
    // A typed name is made distinct from those already in the class. A listed name needs no
    // change: the search above would have found a pupil who had it.
    pupil.Name = names_.empty() ? DistinctName(chosen, taken) : chosen;
    pupil.Token = NewToken();
    pupil.Group = group.value_or(0);
    // Looked up by the name before DistinctName could change it, so the changed name does not lose
    // its profile.
    pupil.Profile = ProfileOf(profiles_, chosen);
    // One slot per question of the pupil's group, empty until answered; the code that reads
    // Answers by question index relies on this size. Group must be set before, as GroupOf depends
    // on it.
    pupil.Answers.resize(GroupOf(pupil).Group.Questions.size());
    pupils_.push_back(std::move(pupil));
    Attach(from, pupils_.size() - 1);
    const TDevicePupil& joined = pupils_.back();
    received.Send.push_back({from, JoinedMessage(joined)});
    received.Send.push_back({from, StateMessage(joined)});
    received.Changed = true;
    return received;
}

// A name counts as taken only while a device holds it; one whose device has gone can be chosen
// again.
bool TClassroom::Taken(std::string_view name) const {
    return std::ranges::any_of(pupils_, [name](const TDevicePupil& p) {
        return p.Name == name && p.Connection.has_value();
    });
}

// Sends the whole list with what is free at this moment, so the page can offer the choice again.
// The reason "names" carries no sentence, as the pupil has not yet chosen anything.
std::string TClassroom::NamesRefusal(std::string_view reason) const {
    std::string list = "[";
    for (const std::string& name : names_) {
        if (list.size() > 1)
            list += ',';
        list += TJsonObject().Add("name", name).Add("taken", Taken(name)).Text();
    }
    list += ']';
    TJsonObject refusal;
    refusal.Add("type", "refused").Add("reason", reason);
    if (reason == "unlisted")
        refusal.Add("message", "Ce prénom n’est pas dans la liste de la classe");
    else if (reason == "taken")
        refusal.Add("message", "Ce prénom est déjà pris sur un autre appareil");
    refusal.AddJson("names", list);
    return refusal.Text();
}

// Reattaches a device by its token, with neither code nor wait. It also works once the séance is
// over: StateMessage then sends the result.
TReceived TClassroom::Resume(TConnection from, std::string_view token) {
    TReceived received;
    const std::optional<std::size_t> pupil = PupilOfToken(token);
    if (!pupil) {
        received.Send.push_back({from, Refused("token")});
        return received;
    }
    Attach(from, *pupil);
    const TDevicePupil& back = pupils_[*pupil];
    received.Send.push_back({from, JoinedMessage(back)});
    received.Send.push_back({from, StateMessage(back)});
    return received;
}

// The pupil is found by token, not by connection. Every outcome is acknowledged, and an answer
// sent again while the question is open replaces the earlier one, along with its time.
TReceived TClassroom::Answer(TConnection from, std::string_view token, std::int32_t question,
                             std::string_view answer, std::int64_t id) {
    TReceived received;
    const auto ack = [&](std::string_view refusal) {
        received.Send.push_back({from, Ack(id, question, refusal)});
        return received;
    };
    const std::optional<std::size_t> pupil = PupilOfToken(token);
    if (!pupil)
        return ack("token");
    if (finished_)
        return ack("closed");
    const TGroupState& its = GroupOf(pupils_[*pupil]);
    // The question must be the one on show, so an answer that arrives after the group has moved on
    // is refused and not stored under the next question.
    if (!its.Shown || question != its.Step.Index)
        return ack("question");
    if (its.Step.State != TClassStep::TState::Open)
        return ack("closed");
    const std::string_view typed = Trimmed(answer);
    if (typed.empty())
        return ack("empty");
    const TQuestion& asked = its.Group.Questions[static_cast<std::size_t>(question)];
    // The index is in range here: Show accepts an open step only for a question the group has. The
    // time runs from when the question opened, not from when this device received it.
    pupils_[*pupil].Answers[static_cast<std::size_t>(question)] = TClassAnswer{
        std::string(typed), IsRightAnswer(asked.Expected, typed), clock_.Now() - its.Opened};
    received.Changed = true;
    return ack({});
}

// Puts a group on a step and returns the message for each of its connected devices. Nothing
// changes once the séance is finished, for an unknown group, or for a question index the group
// does not have.
std::vector<TOutgoing> TClassroom::Show(const TClassStep& step, std::int32_t group) {
    if (finished_ || group < 0 || group >= static_cast<std::int32_t>(groups_.size()))
        return {};
    TGroupState& its = groups_[static_cast<std::size_t>(group)];
    const bool question = step.State != TClassStep::TState::Waiting && step.Index >= 0 &&
                          static_cast<std::size_t>(step.Index) < its.Group.Questions.size();
    if (step.State != TClassStep::TState::Waiting && !question)
        return {};
    const TTime now = clock_.Now();
    // Showing an open question again, to pause it for instance, is not a new opening. Opened at 10
    // s and shown again at 14 s, it keeps Opened at 10 and sets Sent to 14, so an answer at 16 s
    // counts 6 s.
    const bool opens =
        step.State == TClassStep::TState::Open &&
        !(its.Step.State == TClassStep::TState::Open && its.Step.Index == step.Index);
    if (opens)
        its.Opened = now;
    // The step, its time and Shown are stored before the messages are built, because StateMessage
    // reads them from the group.
    its.Step = step;
    its.Sent = now;
    its.Shown = its.Shown || question;
    std::vector<TOutgoing> sent;
    for (const TDevicePupil& pupil : pupils_)
        if (pupil.Connection && pupil.Group == group)
            sent.push_back({*pupil.Connection, StateMessage(pupil)});
    return sent;
}

// Ends the séance once; a second call sends nothing. From here Join, Answer and Show refuse, while
// Resume still delivers the result.
std::vector<TOutgoing> TClassroom::Finish() {
    if (finished_)
        return {};
    finished_ = true;
    std::vector<TOutgoing> sent;
    for (const TDevicePupil& pupil : pupils_)
        if (pupil.Connection)
            sent.push_back({*pupil.Connection, ResultMessage(pupil)});
    return sent;
}

std::string TClassroom::JoinedMessage(const TDevicePupil& pupil) const {
    TJsonObject joined;
    joined.Add("type", "joined").Add("token", pupil.Token).Add("name", pupil.Name);
    // Only what changes the page: a default display sends nothing, and the page is as usual.
    const TDisplayProfile shown = PageProfile(pupil.Profile);
    if (!shown.IsDefault())
        joined.Add("profile", ProfileText(shown));
    return joined.Text();
}

// The one place that decides what a page displays, used by Join, Resume and Show alike, so a
// returning device sees the same as the others in its group.
std::string TClassroom::StateMessage(const TDevicePupil& pupil) const {
    if (finished_)
        return ResultMessage(pupil);
    const TGroupState& its = GroupOf(pupil);
    if (!its.Shown || its.Step.State == TClassStep::TState::Waiting)
        return TJsonObject().Add("type", "waiting").Text();
    return QuestionMessage(pupil);
}

namespace {

// What the page's answer field takes: the keyboard a tablet shows and the characters kept.
const char* AnswerForm(const TExpectedAnswer& expected) {
    if (expected.Number)
        return "whole";
    if (!expected.Exact)
        return "text";
    return expected.Exact->Form == TNumberForm::Fraction ? "fraction" : "decimal";
}

} // namespace

// Reads the step's index unchecked: StateMessage calls it only for a group that has been shown a
// question and is not waiting, and Show has then checked the index.
std::string TClassroom::QuestionMessage(const TDevicePupil& pupil) const {
    const TGroupState& its = GroupOf(pupil);
    const TClassStep& step = its.Step;
    const std::vector<TQuestion>& questions = its.Group.Questions;
    const auto index = static_cast<std::size_t>(step.Index);
    const TQuestion& question = questions[index];
    // The text as the pupil's profile spaces it, and its digits coloured as the projection
    // colours them: the page draws what it is given.
    const std::string text = SpacedText(question.Shown, pupil.Profile.Spacing);
    TJsonObject message;
    message.Add("type", "question")
        .Add("index", step.Index)
        .Add("number", step.Index + 1)
        .Add("count", static_cast<std::int64_t>(questions.size()))
        .Add("text", text)
        .Add("form", AnswerForm(question.Expected))
        .Add("open", step.State == TClassStep::TState::Open);
    // The ranges are computed on the spaced text, not on the original, because their positions
    // must fit the text the page receives.
    if (const std::vector<TDigitRange> digits = PlaceValueRanges(text, pupil.Profile.Digits);
        !digits.empty())
        message.AddJson("digits", DigitsJson(digits));
    if (step.Left) {
        TTime left = *step.Left;
        // Left was true when the step was sent, so the time since then is taken off unless the
        // clock is paused. With 20 s left at sending, a device back after 5 s gets 15000; after 25
        // s it gets 0, not a negative time.
        if (!step.Paused)
            left -= clock_.Now() - its.Sent;
        message.Add("time", Milliseconds(step.StepTime))
            .Add("left", Milliseconds(std::max(left, TTime{})))
            .Add("paused", step.Paused);
    }
    // A page that reloads gets back the answer its pupil already gave.
    if (const std::optional<TClassAnswer>& answer = pupil.Answers[index])
        message.Add("answer", answer->Text);
    return message.Text();
}

std::string TClassroom::ResultMessage(const TDevicePupil& pupil) const {
    const TPupilResult result = ResultOf(pupil);
    TJsonObject message;
    message.Add("type", "result").Add("right", result.Right).Add("count", result.Count);
    // The pupil whose belt it was reads the verdict practice gives; the others, their score.
    if (result.Belt)
        message.Add("belt", BeltVerdict(belt_->Belt, *result.Belt));
    if (corrections_) {
        const std::vector<TQuestion>& questions = GroupOf(pupil).Group.Questions;
        std::string list = "[";
        for (std::size_t i = 0; i < questions.size(); ++i) {
            // A question left unanswered is still listed, with an empty answer and counted as not
            // right.
            const std::optional<TClassAnswer>& answer = pupil.Answers[i];
            if (i > 0)
                list += ',';
            list += TJsonObject()
                        .Add("text", questions[i].Corrected)
                        .Add("answer", answer ? std::string_view(answer->Text) : std::string_view())
                        .Add("right", answer && answer->Right)
                        .Text();
        }
        list += ']';
        message.AddJson("corrections", list);
    }
    return message.Text();
}

// Works out a pupil's score from the stored answers. Count covers every question of the group,
// answered or not, while Seconds adds up only the questions answered.
TPupilResult TClassroom::ResultOf(const TDevicePupil& pupil) const {
    TPupilResult result;
    const std::vector<TQuestion>& questions = GroupOf(pupil).Group.Questions;
    result.Name = pupil.Name;
    result.Count = static_cast<std::int32_t>(questions.size());
    TTime spent{};
    for (const std::optional<TClassAnswer>& answer : pupil.Answers) {
        if (!answer)
            continue;
        result.Right += answer->Right ? 1 : 0;
        spent += answer->After;
    }
    // Rounded down once, on the total: two answers of 1.6 s give 3 seconds, where rounding each
    // would give 2.
    result.Seconds = std::chrono::duration_cast<std::chrono::seconds>(spent).count();
    result.PerOperation = PerOperationText(questions, pupil.Answers);
    // Only a pupil found by name in Obtained is given a belt result; for the others it stays
    // unset, which BeltResultText shows as "Autre ceinture".
    if (belt_)
        if (const auto obtained = belt_->Obtained.find(pupil.Name);
            obtained != belt_->Obtained.end())
            result.Belt = ClassBeltTest(belt_->Ladder, obtained->second, belt_->Belt, result.Right,
                                        result.Count);
    return result;
}

// Pupils whose device has gone still count if they answered. Before the group's first question the
// count is 0.
std::int32_t TClassroom::AnsweredCount(std::int32_t group) const {
    const TGroupState& its = groups_.at(static_cast<std::size_t>(group));
    if (!its.Shown)
        return 0;
    const auto index = static_cast<std::size_t>(its.Step.Index);
    return static_cast<std::int32_t>(
        std::count_if(pupils_.begin(), pupils_.end(), [group, index](const TDevicePupil& p) {
            return p.Group == group && p.Answers[index].has_value();
        }));
}

// Lists pupils without a device too, as they have joined and may come back; the list is empty
// before the group's first question.
std::vector<std::string> TClassroom::NotAnswered(std::int32_t group) const {
    std::vector<std::string> names;
    const TGroupState& its = groups_.at(static_cast<std::size_t>(group));
    if (!its.Shown)
        return names;
    const auto index = static_cast<std::size_t>(its.Step.Index);
    for (const TDevicePupil& pupil : pupils_)
        if (pupil.Group == group && !pupil.Answers[index])
            names.push_back(pupil.Name);
    return names;
}

TClassResults TClassroom::Results(std::int32_t group) const {
    TClassResults results;
    const std::vector<TQuestion>& questions =
        groups_.at(static_cast<std::size_t>(group)).Group.Questions;
    for (const TDevicePupil& pupil : pupils_)
        if (pupil.Group == group)
            results.Pupils.push_back(ResultOf(pupil));
    for (std::size_t i = 0; i < questions.size(); ++i) {
        // Pupils is everyone who joined the group, so a pupil who did not answer weighs on the
        // question as a wrong answer does.
        TQuestionResult question{questions[i].Corrected, 0, PupilsOf(group)};
        // The group is compared before Answers is read: a pupil of another group may have fewer
        // questions, and index i could be past the end.
        for (const TDevicePupil& pupil : pupils_)
            question.Right +=
                pupil.Group == group && pupil.Answers[i] && pupil.Answers[i]->Right ? 1 : 0;
        results.Questions.push_back(std::move(question));
    }
    // Set even if no pupil took the test for this belt; it is what makes ClassResultsCsv add the
    // "ceinture" column.
    if (belt_)
        results.Belt = belt_->Belt;
    return results;
}

// One entry per group in their order, including groups nobody joined, whose questions then show 0
// out of 0.
std::vector<TGroupResults> TClassroom::GroupResults() const {
    std::vector<TGroupResults> results;
    for (std::size_t g = 0; g < groups_.size(); ++g)
        results.push_back({groups_[g].Group.Name, Results(static_cast<std::int32_t>(g))});
    return results;
}

// The class's state driven by any messages from any devices.
//
// Input: records split at each 0x00 byte. A record's first byte chooses what happens: its low
// three bits are the connection, and its high bits: 0-3 that connection sends the rest of the
// record as its message; 4 the séance shows the question numbered by the next byte (open, or
// over when bit 3 of that byte is set); 5 the clock moves on by the next byte × 10 ms; 6 the
// connection is gone; 7 the séance ends. Whatever happens, every message the program sends is
// JSON that reads back, no more pupils join than allowed, and none has an answer for a
// question that does not exist. A message that the reader takes is also written and read again.
// The same records go to a séance of a class's list too, where every pupil has a name of the
// list and none has another's.
// The séance of the list is a belt's test too, Lina's and Tom's belt: a result's verdict is a
// text within its bound, and only a result carries one.
// The séance colours units and tens and a pupil "Lina" has a profile of her own: each coloured
// digit a question message sends falls within its text, as the page counts it.
// In a message, "####" stands for the séance's code and "%%%%" for the first pupil's token, so
// that the fuzzer reaches past the door.

#include "Classroom.h"
#include "ClockRandom.h"
#include "FuzzInput.h"
#include "Json.h"
#include "ManualClock.h"
#include "Protocol.h"
#include "QuestionSources.h"
#include "Utf16Units.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

void CheckSent(const std::vector<TOutgoing>& sent) {
    for (const TOutgoing& message : sent) {
        const std::optional<TJson> json = ParseJson(message.Text, 8);
        Require(json && json->Type == TJson::TType::Object && json->Member("type"));
        if (const TJson* belt = json->Member("belt"))
            Require(json->Member("type")->Text == "result" && belt->Type == TJson::TType::String &&
                    belt->Text.size() <= MaxBeltVerdictBytes);
        const TJson* digits = json->Member("digits");
        if (!digits)
            continue;
        const std::size_t units = Utf16(json->Member("text")->Text).size();
        for (const TJson& range : digits->Items) {
            Require(range.Items.size() == 3 && range.Items[0].Number >= 0 &&
                    range.Items[1].Number > 0);
            Require(static_cast<std::size_t>(range.Items[0].Number + range.Items[1].Number) <=
                    units);
        }
    }
}

// A message the reader took says the same once written again.
void CheckRoundTrip(std::string_view text) {
    const std::optional<TDeviceMessage> message = ParseDeviceMessage(text);
    if (!message)
        return;
    TJsonObject again;
    again.Add("type", message->Kind == TDeviceMessageKind::Hello    ? "hello"
                      : message->Kind == TDeviceMessageKind::Join   ? "join"
                      : message->Kind == TDeviceMessageKind::Resume ? "resume"
                                                                    : "answer");
    again.Add("code", message->Code).Add("name", message->Name).Add("token", message->Token);
    again.Add("question", message->Question).Add("answer", message->Answer).Add("id", message->Id);
    const std::optional<TJson> json = ParseJson(again.Text());
    Require(json.has_value());
    Require(json->Member("name")->Text == message->Name);
    Require(json->Member("answer")->Text == message->Answer);
    Require(json->Member("id")->Number == message->Id);
}

void Replace(std::string& text, std::string_view mark, const std::string& by) {
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
}

const std::vector<std::string> kList{"Lina", "Tom", "Zoé"};

void Drive(TClassroom& room, TManualQuestionClock& clock, std::string_view input) {
    std::size_t start = 0;
    while (start < input.size()) {
        std::size_t end = input.find('\0', start);
        if (end == std::string_view::npos)
            end = input.size();
        const std::string_view record = input.substr(start, end - start);
        start = end + 1;
        if (record.empty())
            continue;
        const auto head = static_cast<std::uint8_t>(record[0]);
        const TConnection connection = head & 7u;
        const std::string_view rest = record.substr(1);
        const auto next = rest.empty() ? std::uint8_t{0} : static_cast<std::uint8_t>(rest[0]);
        switch (head >> 5) {
        case 4:
            CheckSent(
                room.Show({(next & 8u) ? TClassStep::TState::Closed : TClassStep::TState::Open,
                           static_cast<std::int32_t>(next & 7u) - 1,
                           std::optional(std::chrono::seconds(next >> 4)), std::chrono::seconds(10),
                           (next & 16u) != 0}));
            break;
        case 5:
            clock.Advance(std::chrono::milliseconds(10 * next));
            break;
        case 6:
            room.Disconnected(connection);
            break;
        case 7:
            CheckSent(room.Finish());
            break;
        default: {
            std::string message(rest);
            Replace(message, "####", room.Code());
            Replace(message, "%%%%", room.Pupils().empty() ? "" : room.Pupils().front().Token);
            CheckRoundTrip(message);
            const TReceived received =
                room.Receive(connection, connection < 4 ? "a" : "b", message);
            CheckSent(received.Send);
            Require(!received.Close || message.size() > MaxMessageBytes);
            break;
        }
        }
        Require(room.Pupils().size() <= 4);
        for (const TDevicePupil& pupil : room.Pupils())
            Require(pupil.Answers.size() == 4 && !pupil.Name.empty());
        if (!room.Names().empty())
            for (std::size_t i = 0; i < room.Pupils().size(); ++i) {
                const std::string& name = room.Pupils()[i].Name;
                Require(std::find(kList.begin(), kList.end(), name) != kList.end());
                for (std::size_t j = 0; j < i; ++j)
                    Require(room.Pupils()[j].Name != name);
            }
        Require(room.AnsweredCount() <= static_cast<std::int32_t>(room.Pupils().size()));
        (void)room.Results();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    TClassLimits limits;
    limits.MaxPupils = 4;
    TDisplayProfile seance;
    seance.Digits = TDigitColours::UnitsTens;
    TDisplayProfile linas = seance;
    linas.Family = "OpenDyslexic";
    linas.Spacing = TSpacing::Large;
    linas.Digits = TDigitColours::UnitsToThousands;
    TLadder ladder{"Essai", {{"blanche", {}, 4, 40, 3}, {"jaune", {}, 4, 40, 3}}};
    const TClassBelt belt{
        ladder, ladder.Belts[0], {{"Lina", {}}, {"Tom", {}}, {"Zoé", {"blanche"}}}};
    for (const bool listed : {false, true}) {
        TManualQuestionClock clock;
        TClockRandom random(1);
        TClassroom room(
            QuestionsOfLines({"7x8=?@?=56", "Capitale ?@Paris", "5-9=?@?=-4", "1234+9=?@?=1243"}),
            true, clock, random, limits, listed ? kList : std::vector<std::string>(),
            {seance, {{"Lina", linas}}}, listed ? std::optional(belt) : std::nullopt);
        Drive(room, clock, input);
    }
    return 0;
}

/*
 * Turns the raw text of a device message into a TDeviceMessage, or refuses it whole with nullopt.
 * ParseDeviceMessage checks the size, parses the JSON, reads "type", then fills just the fields
 * that kind needs through Text and Number, which treat a missing member and one of the wrong type
 * alike. Only the shape is checked here: a code, token or group number that matches nothing still
 * passes.
 */
#include "Protocol.h"

#include "Json.h"

#include <limits>

namespace {

bool Text(const TJson& message, std::string_view name, std::string& into) {
    const TJson* member = message.Member(name);
    if (!member || member->Type != TJson::TType::String)
        return false;
    into = member->Text;
    return true;
}

bool Number(const TJson& message, std::string_view name, std::int64_t& into) {
    const TJson* member = message.Member(name);
    if (!member || member->Type != TJson::TType::Number)
        return false;
    into = member->Number;
    return true;
}

} // namespace

std::optional<TDeviceMessage> ParseDeviceMessage(std::string_view text) {
    if (text.size() > MaxMessageBytes)
        return std::nullopt;
    // Device messages are flat: a nested value in them is never needed.
    const std::optional<TJson> json = ParseJson(text, 2);
    if (!json || json->Type != TJson::TType::Object)
        return std::nullopt;
    std::string type;
    if (!Text(*json, "type", type))
        return std::nullopt;
    TDeviceMessage message;
    if (type == "hello") {
        message.Kind = TDeviceMessageKind::Hello;
        return message;
    }
    if (type == "join") {
        message.Kind = TDeviceMessageKind::Join;
        if (!Text(*json, "code", message.Code) || !Text(*json, "name", message.Name))
            return std::nullopt;
        // A join may leave the group out, but one that is present and malformed refuses the whole
        // message instead of passing as absent.
        if (json->Member("group")) {
            std::int64_t group = 0;
            if (!Number(*json, "group", group) ||
                group < std::numeric_limits<std::int32_t>::min() ||
                group > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
            message.Group = static_cast<std::int32_t>(group);
        }
        return message;
    }
    if (type == "resume") {
        message.Kind = TDeviceMessageKind::Resume;
        if (!Text(*json, "token", message.Token))
            return std::nullopt;
        return message;
    }
    if (type == "answer") {
        message.Kind = TDeviceMessageKind::Answer;
        std::int64_t question = 0;
        if (!Text(*json, "token", message.Token) || !Number(*json, "question", question) ||
            !Text(*json, "answer", message.Answer) || !Number(*json, "id", message.Id))
            return std::nullopt;
        // Checked before the cast, which would fold 4294967298 into question 2. Negative numbers
        // pass, so comparing with the questions that exist is left to the caller.
        if (question < std::numeric_limits<std::int32_t>::min() ||
            question > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        message.Question = static_cast<std::int32_t>(question);
        return message;
    }
    return std::nullopt;
}

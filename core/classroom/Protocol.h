#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a pupil's device and the program say to each other over the class's WebSocket: one JSON
// object a message, its kind in "type".
//
// From the device:
//   {"type":"hello"}                                    (the page opened: how does one join?)
//   {"type":"join","code":"4821","name":"Lina"}
//   {"type":"join","code":"4821","name":"Lina","group":1}  (a séance of two groups: 0 or 1)
//   {"type":"resume","token":"…"}                      (a page reloaded, a network back)
//   {"type":"answer","token":"…","question":2,"answer":"56","id":7}
// question counts from 0; id is the page's own number for the answer, sent back in its "ack".
//
// To the device:
//   {"type":"hello","names":true}
//     names: the pupils pick their prénom from the class's list, shown once the code is right
//   {"type":"joined","token":"…","name":"Lina (2)",
//    "profile":"police=OpenDyslexic;chiffres=milliers"}
//     profile: how the page shows the questions (the text form of the pupil's face, spacing,
//     digit colours and contrast, at most MaxProfileTextBytes), only when that is not the usual
//     display; the page takes its style sheet from "/profil.css?" and that text
//   {"type":"refused","reason":"code"|"wait"|"full"|"name"|"token"|"ended"}
//   {"type":"refused","reason":"names"|"unlisted"|"taken","message":"…",
//    "names":[{"name":"Lina","taken":false},…]}
//     a séance of the class's list and a join of a right code naming none of its prénoms (or one
//     not on it, or one another device has): the page offers the list's names, those taken
//     greyed; message, in French, for a name not on the list or taken
//   {"type":"refused","reason":"group","groups":["CE2","CM1"]}
//     a séance of groups and a join without one of its groups: the page asks which
//   {"type":"waiting"}                                  (before the first question)
//   {"type":"question","index":2,"number":3,"count":10,"text":"7 × 8 = ?","numeric":true,
//    "open":true,"time":10000,"left":7000,"paused":false,"answer":"56"}
//     open: answers are taken (false once the time is up or the teacher has moved on); time and
//     left in milliseconds, only when the séance is timed; answer: the pupil's last one taken;
//     text: spaced as the pupil's profile asks
//   … "digits":[[0,1,"d"],[1,1,"u"]]  (the profile's coloured digits: start and length in UTF-16
//     units of text, the place "u", "d", "c" or "m"; only when some are)
//   {"type":"ack","id":7,"question":2,"ok":true}
//   {"type":"ack","id":7,"question":2,"ok":false,"reason":"closed"|"question"|"token"|"empty"}
//   {"type":"result","right":8,"count":10,"corrections":[{"text":"7 × 8 = 56","answer":"54",
//    "right":false},…]}                                  (corrections when the teacher allows)
//   … "belt":"Ceinture jaune obtenue !"  (a belt's test, to a pupil whose belt it is: the verdict,
//     as practice words it, at most MaxBeltVerdictBytes)

// A message longer than this closes its connection.
inline constexpr std::size_t MaxMessageBytes = 1024;

enum class TDeviceMessageKind { Hello, Join, Resume, Answer };

struct TDeviceMessage {
    TDeviceMessageKind Kind = TDeviceMessageKind::Join;
    std::string Code;                  // join
    std::string Name;                  // join, as typed
    std::optional<std::int32_t> Group; // join, when the page named one
    std::string Token;                 // resume, answer
    std::int32_t Question = 0;
    std::string Answer;
    std::int64_t Id = 0;
};

// nullopt for anything but one of the four messages with its fields of their types: longer
// than MaxMessageBytes, not JSON, another type, a field missing or of another type, a question
// number outside 32 bits. Members it does not know are ignored.
[[nodiscard]] std::optional<TDeviceMessage> ParseDeviceMessage(std::string_view text);

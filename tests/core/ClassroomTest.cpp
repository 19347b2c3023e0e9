/*
 * Drives a TClassroom without a network: device texts go in through Receive, the séance moves
 * through Show and Finish, and the tests read the messages returned, the pupils and the results. A
 * pupil first joins and gets a token, and later answers and resumes carry that token. An answer is
 * taken only while its question is open. Time passes only when a test advances the manual clock,
 * so limits are checked to the exact second or millisecond. The last tests cover belts and the
 * exported table.
 */
#include "Classroom.h"
#include "ClassResultsText.h"
#include "ClockRandom.h"
#include "Json.h"
#include "ManualClock.h"
#include "Protocol.h"
#include "QuestionSources.h"
#include "ScriptedRandom.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using TState = TClassStep::TState;

std::string JoinText(const std::string& code, const std::string& name) {
    return TJsonObject().Add("type", "join").Add("code", code).Add("name", name).Text();
}

// Tests here keep the default id, so when a second answer replaces the first it is by order of
// arrival and not by a higher id.
std::string AnswerText(const std::string& token, std::int32_t question, const std::string& answer,
                       std::int64_t id = 1) {
    return TJsonObject()
        .Add("type", "answer")
        .Add("token", token)
        .Add("question", question)
        .Add("answer", answer)
        .Add("id", id)
        .Text();
}

std::string ResumeText(const std::string& token) {
    return TJsonObject().Add("type", "resume").Add("token", token).Text();
}

TJson Parsed(const std::string& text) {
    std::optional<TJson> json = ParseJson(text, 8);
    EXPECT_TRUE(json) << text;
    return json ? *json : TJson{};
}

// Gives an empty string when the message has no type, so a comparison fails instead of
// dereferencing null.
std::string TypeOf(const TOutgoing& message) {
    const TJson json = Parsed(message.Text);
    const TJson* type = json.Member("type");
    return type ? type->Text : std::string();
}

// A room of three questions, two calculations and one with a text answer, with corrections sent at
// the end.
class ClassroomTest : public testing::Test {
protected:
    ClassroomTest()
        : room(QuestionsOfLines({"7x8=?@?=56", "3+4=?@?=7", "Capitale de la France ?@Paris"}), true,
               clock, random) {}

    // Unless told otherwise, all connections share one address, which matters where wrong codes
    // are counted by address.
    TReceived Send(TConnection from, const std::string& text,
                   const std::string& address = "192.168.1.20") {
        return room.Receive(from, address, text);
    }
    // The token the pupil is given.
    std::string Join(TConnection from, const std::string& name) {
        // Uses an address of its own for each connection, so that many joins don't look like one
        // device.
        const TReceived received = Send(from, JoinText(room.Code(), name), Address(from));
        // Only recorded, hence the explicit return below: front() on an empty vector is undefined.
        EXPECT_FALSE(received.Send.empty());
        if (received.Send.empty())
            return {};
        const TJson joined = Parsed(received.Send.front().Text);
        EXPECT_EQ(joined.Member("type")->Text, "joined") << received.Send.front().Text;
        const TJson* token = joined.Member("token");
        return token ? token->Text : std::string();
    }
    // The remainder keeps the last part between 0 and 249, a valid one; connections 250 apart
    // share an address.
    static std::string Address(TConnection from) {
        return "192.168.1." + std::to_string(from % 250);
    }
    // A timed question starts with all its 10 seconds left; an untimed one has no time left to
    // tell, which is not the same as zero.
    std::vector<TOutgoing> Open(std::int32_t index, bool timed = true) {
        return room.Show({TState::Open, index, timed ? std::optional(10s) : std::nullopt,
                          timed ? 10s : 0s, false});
    }
    std::vector<TOutgoing> Close(std::int32_t index) {
        return room.Show({TState::Closed, index, std::nullopt, 10s, false});
    }
    // The "ack" of one answer.
    TJson Answer(TConnection from, const std::string& token, std::int32_t question,
                 const std::string& answer) {
        // One answer must bring exactly one message. A dropped or oversized one brings none, so
        // tests of those call Send directly.
        const TReceived received = Send(from, AnswerText(token, question, answer));
        EXPECT_EQ(received.Send.size(), 1u);
        return received.Send.empty() ? TJson{} : Parsed(received.Send.front().Text);
    }

    // Declared before the room because members are built in this order, and the room goes on using
    // the clock: advancing it here changes what the room does.
    TManualQuestionClock clock;
    TClockRandom random{20240302};
    TClassroom room;
};

TEST_F(ClassroomTest, TheCodeIsFourDigitsDrawnFromTheRandomSource) {
    TScriptedRandom scripted;
    // The code is 1000 plus a draw below 9000: 3821 gives 4821. It therefore runs from 1000 to
    // 9999 and has no leading zero.
    scripted.Values = {3821};
    TClassroom other(std::vector<TQuestion>{}, true, clock, scripted);
    EXPECT_EQ(other.Code(), "4821");
    EXPECT_EQ(scripted.Calls, std::vector<std::uint64_t>{9000});
    EXPECT_EQ(room.Code().size(), 4u);
}

TEST_F(ClassroomTest, EachPupilGetsA128BitTokenOfItsOwn) {
    TScriptedRandom scripted;
    // The first value goes to the room's code, the other four to the token.
    scripted.Values = {0, 0x01234567, 0x89abcdef, 0xdeadbeef, 0x00c0ffee};
    TClassroom other(std::vector<TQuestion>{}, true, clock, scripted);
    const TReceived received = other.Receive(1, "10.0.0.1", JoinText(other.Code(), "Lina"));
    ASSERT_FALSE(received.Send.empty());
    // Each 32-bit draw is written as eight hex digits, zeros kept, as 00c0ffee shows: 4 × 8 makes
    // 32 digits, or 128 bits.
    EXPECT_EQ(Parsed(received.Send.front().Text).Member("token")->Text,
              "0123456789abcdefdeadbeef00c0ffee");
    EXPECT_EQ(std::count(scripted.Calls.begin(), scripted.Calls.end(), AnyCall), 4);

    std::set<std::string> tokens;
    // All give the same name, so the tokens can't owe their difference to it.
    for (TConnection c = 1; c <= 30; ++c)
        tokens.insert(Join(c, "Élève"));
    EXPECT_EQ(tokens.size(), 30u);
    for (const std::string& token : tokens)
        EXPECT_EQ(token.size(), 32u);
}

TEST_F(ClassroomTest, AWrongCodeJoinsNobody) {
    // The wrong code has the right form, and the choice between two covers the case where the room
    // drew 1000 itself.
    const std::string wrong = room.Code() == "1000" ? "1001" : "1000";
    const TReceived received = Send(1, JoinText(wrong, "Lina"));
    ASSERT_EQ(received.Send.size(), 1u);
    // The whole text is compared, so a refusal gives its reason and nothing more.
    EXPECT_EQ(received.Send.front().Text, R"({"type":"refused","reason":"code"})");
    EXPECT_FALSE(received.Changed);
    EXPECT_TRUE(room.Pupils().empty());
}

TEST_F(ClassroomTest, FiveWrongCodesFromOneAddressInAMinuteMakeItWaitAMinute) {
    const std::string wrong = room.Code() == "1000" ? "1001" : "1000";
    const std::string address = "192.168.1.66";
    // Wrong codes fall at 0, 14, 28 and 42 s, and the loop leaves the clock at 56 s.
    for (int i = 0; i < 4; ++i) {
        Send(1, JoinText(wrong, "X"), address);
        clock.Advance(14s);
    }
    // Four in the minute so far: the right code still gets in from elsewhere and from there.
    EXPECT_EQ(TypeOf(Send(2, JoinText(room.Code(), "Eva"), address).Send.front()), "joined");
    // At 56 s the first wrong code is still inside the minute, and Eva's successful join just
    // before has not cleared the count.
    Send(1, JoinText(wrong, "X"), address); // the fifth within 60 s
    // Uses the right code: during the wait even that is refused, with the reason "wait".
    const auto waits = [&] {
        const TReceived r = Send(3, JoinText(room.Code(), "Tom"), address);
        return Parsed(r.Send.front().Text).Member("reason") &&
               Parsed(r.Send.front().Text).Member("reason")->Text == "wait";
    };
    EXPECT_TRUE(waits());
    EXPECT_EQ(TypeOf(Send(4, JoinText(room.Code(), "Noé"), "192.168.1.67").Send.front()), "joined");
    // The wait runs from the fifth wrong code: at 56 + 59 = 115 s it still holds, at 116 s it is
    // over. The try at 115 s doesn't lengthen it.
    clock.Advance(59s);
    EXPECT_TRUE(waits());
    clock.Advance(1s);
    EXPECT_EQ(TypeOf(Send(3, JoinText(room.Code(), "Tom"), address).Send.front()), "joined");
}

TEST_F(ClassroomTest, WrongCodesSpreadOverMoreThanAMinuteDoNotCount) {
    const std::string wrong = room.Code() == "1000" ? "1001" : "1000";
    // At 16 s apart a minute holds four wrong codes at most: when the fifth comes at 64 s, the one
    // at 0 s has dropped out. Eight in all therefore cause no wait.
    for (int i = 0; i < 8; ++i) {
        Send(1, JoinText(wrong, "X"));
        clock.Advance(16s);
    }
    EXPECT_EQ(TypeOf(Send(2, JoinText(room.Code(), "Eva")).Send.front()), "joined");
}

TEST_F(ClassroomTest, AtMostSixtyDevicesJoin) {
    for (TConnection c = 1; c <= 60; ++c)
        Join(c, "Élève");
    const TReceived sixtyFirst = Send(61, JoinText(room.Code(), "Tom"));
    EXPECT_EQ(sixtyFirst.Send.front().Text, R"({"type":"refused","reason":"full"})");
    EXPECT_EQ(room.Pupils().size(), 60u);
    // The same name sixty times also runs the numbering up to the last place.
    EXPECT_EQ(room.Pupils().back().Name, "Élève (60)");
    // A pupil who comes back is not a new one.
    EXPECT_EQ(TypeOf(Send(62, ResumeText(room.Pupils()[3].Token)).Send.front()), "joined");
}

TEST_F(ClassroomTest, NamesAreCleanedAndToldApart) {
    Join(1, "  Lina ");
    // The trailing bytes are a right-to-left override. Cleaning comes before names are told apart,
    // otherwise this would pass as a different name that looks the same.
    Join(2, "Lina\xE2\x80\xAE");
    Join(3, "<b>Tom</b>");
    // A name with nothing left after cleaning is refused and takes no place, as the count of three
    // below confirms.
    EXPECT_EQ(
        Parsed(Send(4, JoinText(room.Code(), " \n ")).Send.front().Text).Member("reason")->Text,
        "name");
    ASSERT_EQ(room.Pupils().size(), 3u);
    EXPECT_EQ(room.Pupils()[0].Name, "Lina");
    EXPECT_EQ(room.Pupils()[1].Name, "Lina (2)");
    EXPECT_EQ(room.Pupils()[2].Name, "<b>Tom</b>");
}

TEST_F(ClassroomTest, AJoinBeforeTheFirstQuestionWaitsAndOneDuringItGetsTheQuestion) {
    const TReceived early = Send(1, JoinText(room.Code(), "Lina"));
    // The first message tells of the join, the second of where the séance stands.
    ASSERT_EQ(early.Send.size(), 2u);
    EXPECT_EQ(early.Send[1].Text, R"({"type":"waiting"})");
    EXPECT_TRUE(early.Changed);

    const std::vector<TOutgoing> asked = Open(0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().To, 1u);
    const TJson question = Parsed(asked.front().Text);
    EXPECT_EQ(question.Member("type")->Text, "question");
    // Pages count from 1, while Show counts from 0.
    EXPECT_EQ(question.Member("number")->Number, 1);
    EXPECT_EQ(question.Member("count")->Number, 3);
    EXPECT_EQ(question.Member("text")->Text, QuestionOfLine("7x8=?@?=56").Shown);
    EXPECT_EQ(question.Member("form")->Text, "whole");
    EXPECT_TRUE(question.Member("open")->Bool);
    // Time left is sent in milliseconds.
    EXPECT_EQ(question.Member("left")->Number, 10000);

    clock.Advance(3s);
    const TReceived late = Send(2, JoinText(room.Code(), "Tom"));
    ASSERT_EQ(late.Send.size(), 2u);
    // Worked out when the pupil joins: 10 s less the 3 s gone by leaves 7000 ms, so a latecomer
    // ends with the others.
    EXPECT_EQ(Parsed(late.Send[1].Text).Member("left")->Number, 7000);
}

TEST_F(ClassroomTest, ATextAnswerIsNotNumericAndAnUntimedSeanceSendsNoTime) {
    Join(1, "Lina");
    Open(2, false);
    // Showing the same step again sends the question again; the message read is the second one.
    const TJson question = Parsed(Open(2, false).front().Text);
    EXPECT_EQ(question.Member("form")->Text, "text");
    // Absent, not 0, which would read as time run out.
    EXPECT_EQ(question.Member("left"), nullptr);
}

// The page shows the keyboard of the answer's form and keeps its characters: a decimal's comma,
// a fraction's bar.
TEST(ClassroomFormTest, EachQuestionSaysTheFormOfItsAnswer) {
    // The form follows the expected answer and not the calculation: 5-8 is "whole" though its
    // answer is negative, and 3,45x10 is "decimal" because of 34,5.
    const struct {
        const char* Line;
        const char* Form;
    } cases[] = {
        {"7x8=?@?=56", "whole"},          {"5-8=?@?=-3", "whole"},
        {"0,5+0,25=?@?=0,75", "decimal"}, {"3,45x10=?@?=34,5", "decimal"},
        {"2/5+1/5=?@?=3/5", "fraction"},  {"Capitale de la France ?@Paris", "text"},
    };
    for (const auto& c : cases) {
        TManualQuestionClock clock;
        TClockRandom random{1};
        // A new room for each line, so each one is question 0 of its own séance.
        TClassroom room({QuestionOfLine(c.Line)}, true, clock, random);
        (void)room.Receive(1, "192.168.1.20", JoinText(room.Code(), "Lina"));
        const std::vector<TOutgoing> asked =
            room.Show({TState::Open, 0, std::nullopt, std::chrono::seconds(0), false});
        ASSERT_EQ(asked.size(), 1u) << c.Line;
        EXPECT_EQ(Parsed(asked.front().Text).Member("form")->Text, c.Form) << c.Line;
    }
}

TEST_F(ClassroomTest, ThePupilsAnswerCountsAndTheLastOneCounts) {
    const std::string lina = Join(1, "Lina");
    const std::string tom = Join(2, "Tom");
    Open(0);
    EXPECT_EQ(room.AnsweredCount(), 0);
    EXPECT_EQ(room.NotAnswered(), (std::vector<std::string>{"Lina", "Tom"}));
    clock.Advance(2s);
    // "ok" says the answer was taken, not that it is right: 54 is wrong and still gets true.
    EXPECT_TRUE(Answer(1, lina, 0, "54").Member("ok")->Bool);
    EXPECT_EQ(room.AnsweredCount(), 1);
    EXPECT_EQ(room.NotAnswered(), std::vector<std::string>{"Tom"});
    clock.Advance(3s);
    // A second answer replaces the first without raising the count, and its spaces are trimmed
    // before it is kept and marked.
    EXPECT_TRUE(Answer(1, lina, 0, " 56 ").Member("ok")->Bool);
    EXPECT_EQ(room.AnsweredCount(), 1);
    ASSERT_TRUE(room.Pupils()[0].Answers[0]);
    EXPECT_EQ(room.Pupils()[0].Answers[0]->Text, "56");
    EXPECT_TRUE(room.Pupils()[0].Answers[0]->Right);
    // Counted from the opening of the question to the answer kept, 2 + 3 s, and not from the first
    // answer.
    EXPECT_EQ(room.Pupils()[0].Answers[0]->After, 5s);
    // A question sent afresh (a pause) keeps the answer and tells the page of it.
    const std::vector<TOutgoing> again = room.Show({TState::Open, 0, std::optional(5s), 10s, true});
    EXPECT_EQ(Parsed(again.front().Text).Member("answer")->Text, "56");
    EXPECT_TRUE(Parsed(again.front().Text).Member("paused")->Bool);
}

// One answer to a room in a given state. Name also becomes the test's name, so it must suit gtest:
// letters, digits or underscores, without repeats.
struct TRefusalCase {
    const char* Name;
    TState State;      // what the séance shows when the answer comes
    bool Finished;     // the séance is over
    std::int32_t Sent; // the question the answer is for; question 1 is shown
    bool ValidToken;
    const char* Answer;
    const char* Reason; // empty: taken
};

// Reuses the fixture's room and helpers and adds the parameter; each case gets a fresh room.
class AnswerRefusalTest : public ClassroomTest, public testing::WithParamInterface<TRefusalCase> {};

TEST_P(AnswerRefusalTest, TakesAnAnswerOnlyForTheQuestionAskedNow) {
    const TRefusalCase& c = GetParam();
    const std::string token = Join(1, "Lina");
    // Waiting is the state of a room where nothing has been shown, so that case makes no call.
    if (c.State != TState::Waiting)
        room.Show({c.State, 1, std::nullopt, 0s, false});
    if (c.Finished)
        room.Finish();
    // The false token has the length of a real one, so it is refused for belonging to nobody and
    // not for its form.
    const TJson ack = Answer(1, c.ValidToken ? token : std::string(32, 'f'), c.Sent, c.Answer);
    EXPECT_EQ(ack.Member("type")->Text, "ack");
    // The ack repeats the question number as sent, even 99 or -1.
    EXPECT_EQ(ack.Member("question")->Number, c.Sent);
    EXPECT_EQ(ack.Member("ok")->Bool, std::string(c.Reason).empty());
    const TJson* reason = ack.Member("reason");
    EXPECT_EQ(reason ? reason->Text : std::string(), c.Reason);
    // Clamping to 0..2 keeps the index valid for 99 and -1, whose nearest place must then be
    // empty. So an answer is stored exactly when the ack says ok.
    EXPECT_EQ(
        room.Pupils()[0].Answers[static_cast<std::size_t>(std::clamp(c.Sent, 0, 2))].has_value(),
        std::string(c.Reason).empty() && c.Sent >= 0 && c.Sent <= 2);
}

// An answer for another question gets "question", one for the question shown but no longer open
// gets "closed". In "ended" the last step shown was Open, yet Finish closes it all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerRefusalTest,
    testing::Values(TRefusalCase{"taken", TState::Open, false, 1, true, "7", ""},
                    TRefusalCase{"before", TState::Waiting, false, 0, true, "56", "question"},
                    TRefusalCase{"another", TState::Open, false, 0, true, "56", "question"},
                    TRefusalCase{"ahead", TState::Open, false, 2, true, "Paris", "question"},
                    TRefusalCase{"outside", TState::Open, false, 99, true, "1", "question"},
                    TRefusalCase{"negative", TState::Open, false, -1, true, "1", "question"},
                    TRefusalCase{"late", TState::Closed, false, 1, true, "7", "closed"},
                    TRefusalCase{"ended", TState::Open, true, 1, true, "7", "closed"},
                    TRefusalCase{"token", TState::Open, false, 1, false, "7", "token"},
                    TRefusalCase{"empty", TState::Open, false, 1, true, "  ", "empty"}),
    [](const testing::TestParamInfo<TRefusalCase>& info) { return info.param.Name; });

TEST_F(ClassroomTest, AResumeKeepsThePlaceAndTheAnswers) {
    const std::string lina = Join(1, "Lina");
    Open(0);
    Answer(1, lina, 0, "56");
    room.Disconnected(1);
    // Losing the connection clears only that; the pupil, the token and the answers stay.
    EXPECT_FALSE(room.Pupils()[0].Connection);
    EXPECT_TRUE(Open(0).empty()) << "nobody is reached while away";

    const TReceived back = Send(7, ResumeText(lina));
    // Coming back gives the same two messages as joining during a question, and the second also
    // carries the answer already given.
    ASSERT_EQ(back.Send.size(), 2u);
    EXPECT_EQ(Parsed(back.Send[0].Text).Member("name")->Text, "Lina");
    EXPECT_EQ(Parsed(back.Send[1].Text).Member("answer")->Text, "56");
    EXPECT_EQ(room.Pupils().size(), 1u);
    ASSERT_EQ(Open(0).size(), 1u);
    // Messages now go to the new connection, 7, though the pupil joined on 1.
    EXPECT_EQ(Open(0).front().To, 7u);

    EXPECT_EQ(Send(8, ResumeText("0123")).Send.front().Text,
              R"({"type":"refused","reason":"token"})");
}

TEST_F(ClassroomTest, AResumeOnASecondConnectionMovesThePupilThere) {
    const std::string lina = Join(1, "Lina");
    // Connection 1 was not closed first. The pupil has one connection at a time, so the question
    // goes out once, to the newer.
    Send(2, ResumeText(lina));
    const std::vector<TOutgoing> asked = Open(0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().To, 2u);
}

TEST_F(ClassroomTest, AMessageOverOneKibibyteClosesItsConnection) {
    const std::string lina = Join(1, "Lina");
    Open(0);
    // The answer alone fills the limit, so the fields around it push the message over.
    const TReceived received = Send(1, AnswerText(lina, 0, std::string(MaxMessageBytes, '5')));
    EXPECT_TRUE(received.Close);
    // No ack goes with the close, and the answer must not have been stored.
    EXPECT_TRUE(received.Send.empty());
    EXPECT_FALSE(room.Pupils()[0].Answers[0]);
}

TEST_F(ClassroomTest, MoreThanTwentyMessagesASecondFromOneDeviceAreDropped) {
    const std::string lina = Join(1, "Lina"); // the first of the second
    const std::string tom = Join(2, "Tom");
    Open(0);
    // The join counts as the first message, so these 19 answers bring the second to its limit of
    // 20.
    for (int i = 1; i < 20; ++i)
        EXPECT_EQ(Send(1, AnswerText(lina, 0, std::to_string(i))).Send.size(), 1u) << i;
    EXPECT_TRUE(Send(1, AnswerText(lina, 0, "56")).Send.empty()) << "the 21st in the second";
    // The dropped 56 left no trace: the answer kept is still the last one acknowledged.
    EXPECT_EQ(room.Pupils()[0].Answers[0]->Text, "19");
    EXPECT_EQ(Send(2, AnswerText(tom, 0, "56")).Send.size(), 1u) << "another device is not held";
    // At 999 ms the first messages are still within the second; 1 ms later they are out of it and
    // the device is heard again.
    clock.Advance(999ms);
    EXPECT_TRUE(Send(1, AnswerText(lina, 0, "56")).Send.empty());
    clock.Advance(1ms);
    EXPECT_EQ(Send(1, AnswerText(lina, 0, "56")).Send.size(), 1u);
    EXPECT_EQ(room.Pupils()[0].Answers[0]->Text, "56");
}

// Unlike a message that is too long, one that can't be understood is ignored and leaves the
// connection open, so it can still be used.
TEST_F(ClassroomTest, WhatIsNotAMessageGetsNoAnswer) {
    for (const char* text : {"", "hello", "{}", R"({"type":"answer"})", "[1,2]"}) {
        const TReceived received = Send(1, text);
        EXPECT_TRUE(received.Send.empty()) << text;
        EXPECT_FALSE(received.Close) << text;
    }
}

TEST_F(ClassroomTest, TheEndSendsEachPupilItsOwnResultWithTheCorrections) {
    const std::string lina = Join(1, "Lina");
    const std::string tom = Join(2, "Tom");
    Open(0);
    clock.Advance(4s);
    Answer(1, lina, 0, "56");
    Answer(2, tom, 0, "54");
    Close(0);
    Open(1);
    clock.Advance(2500ms);
    Answer(1, lina, 1, "7");
    // Question 1 was not closed first: showing another question is enough to move on.
    Open(2, false);
    clock.Advance(6s);
    Answer(2, tom, 2, "Paris");
    Answer(1, lina, 2, "Lyon");

    // One result for each connected pupil, in the order they joined.
    const std::vector<TOutgoing> results = room.Finish();
    ASSERT_EQ(results.size(), 2u);
    const TJson linas = Parsed(results[0].Text);
    EXPECT_EQ(results[0].To, 1u);
    // 56 and 7 are right and Lyon is wrong: 2 of 3.
    EXPECT_EQ(linas.Member("right")->Number, 2);
    EXPECT_EQ(linas.Member("count")->Number, 3);
    const TJson* corrections = linas.Member("corrections");
    ASSERT_TRUE(corrections);
    // There is one correction for each question of the séance, each with the pupil's own answer
    // beside it.
    ASSERT_EQ(corrections->Items.size(), 3u);
    EXPECT_EQ(corrections->Items[0].Member("text")->Text, QuestionOfLine("7x8=?@?=56").Corrected);
    EXPECT_EQ(corrections->Items[2].Member("answer")->Text, "Lyon");
    EXPECT_FALSE(corrections->Items[2].Member("right")->Bool);
    // Nothing of another pupil's.
    EXPECT_EQ(results[0].Text.find("Tom"), std::string::npos);
    // 54 is Tom's wrong answer; the raw text is searched so that it can't hide in any member.
    EXPECT_EQ(results[0].Text.find("54"), std::string::npos);
    EXPECT_EQ(Parsed(results[1].Text).Member("right")->Number, 1);

    const TClassResults table = room.Results();
    ASSERT_EQ(table.Pupils.size(), 2u);
    EXPECT_EQ(table.Pupils[0].Name, "Lina");
    EXPECT_EQ(table.Pupils[0].Right, 2);
    EXPECT_EQ(table.Pupils[0].Count, 3);
    EXPECT_EQ(table.Pupils[0].Seconds, 12); // 4 + 2.5 + 6, rounded down
    // Right answers over questions for each operation, with "?" for the question that has none: x
    // and + are 1/1, the capital 0/1.
    EXPECT_EQ(table.Pupils[0].PerOperation, "+ 1/1 x 1/1 ? 0/1");
    // Tom gave no answer to question 1, which adds nothing to his time: 4 + 6.
    EXPECT_EQ(table.Pupils[1].Seconds, 10);
    ASSERT_EQ(table.Questions.size(), 3u);
    EXPECT_EQ(table.Questions[0].Corrected, QuestionOfLine("7x8=?@?=56").Corrected);
    EXPECT_EQ(table.Questions[0].Right, 1);
    // Both pupils count for the question, though only Lina has it right.
    EXPECT_EQ(table.Questions[0].Pupils, 2);
    EXPECT_EQ(table.Questions[1].Right, 1);
    EXPECT_EQ(table.Questions[2].Right, 1);

    // Once over: a page that comes back gets its result again, and nobody new joins.
    const TReceived back = Send(5, ResumeText(tom));
    // The result takes the place of the question or the waiting message that a resume brings
    // during the séance.
    EXPECT_EQ(Parsed(back.Send[1].Text).Member("type")->Text, "result");
    EXPECT_EQ(Send(6, JoinText(room.Code(), "Zoé")).Send.front().Text,
              R"({"type":"refused","reason":"ended"})");
    // Ending twice sends nothing more, so pages don't get their result a second time.
    EXPECT_TRUE(room.Finish().empty());
}

TEST_F(ClassroomTest, WithoutCorrectionsTheResultIsTheScoreAlone) {
    TClassroom plain(QuestionsOfLines({"1+1=?@?=2"}), false, clock, random);
    plain.Receive(1, "10.0.0.1", JoinText(plain.Code(), "Lina"));
    const std::vector<TOutgoing> results = plain.Finish();
    ASSERT_EQ(results.size(), 1u);
    // The exact text shows that no corrections member is sent, not even an empty one. A question
    // left unanswered still counts in the total.
    EXPECT_EQ(results.front().Text, R"({"type":"result","right":0,"count":1})");
}

// Blanche sat by the class: Lina passes it, Tom does not, Zoé (on jaune) has a round; each
// device of a pupil whose belt it was reads the verdict, the table says it for every pupil.
TEST(ClassBeltTest, EachPupilWhoseBeltItIsIsToldTheVerdict) {
    TLadder ladder{"Essai", {}};
    for (const char* name : {"blanche", "jaune", "orange"})
        ladder.Belts.push_back({name, {}, 3, 30, 2});
    // Taken once the vector is filled, because push_back may move the belts and leave an earlier
    // reference dangling.
    const TBelt& blanche = ladder.Belts[0];
    TManualQuestionClock clock;
    TClockRandom random{7};
    const std::vector<std::string> names{"Lina", "Tom", "Zoé"};
    // The map lists the belts each pupil already has. Lina and Tom have none, so blanche is theirs
    // to win; Zoé has it, so the séance can't give it to her again.
    TClassroom room(QuestionsOfLines({"7x8=?@?=56", "3+4=?@?=7", "9-2=?@?=7"}), false, clock,
                    random, {}, names, {},
                    TClassBelt{ladder, blanche, {{"Lina", {}}, {"Tom", {}}, {"Zoé", {"blanche"}}}});
    // Right answers are 56, 7 and 7. Lina has two and passes, Tom has one and doesn't. Zoé has all
    // three and still gets no verdict, as her belt is another.
    const struct {
        std::vector<std::string> Answers;
        std::optional<std::string> Device; // the belt's verdict in the result
        std::string Row;
    } cases[] = {
        {{"56", "7", "8"}, "Ceinture blanche obtenue\u202F!", "Ceinture blanche obtenue\u202F!"},
        {{"56", "6", "8"},
         "Pas encore\u202F: 1 sur 3 (il en faut 2)",
         "Pas encore\u202F: 1 sur 3 (il en faut 2)"},
        {{"56", "7", "7"}, std::nullopt, "Autre ceinture"},
    };
    std::vector<std::string> tokens;
    // Pupil p uses connection p + 1 and tokens[p], so the three lists stay in step by index.
    for (std::size_t p = 0; p < names.size(); ++p) {
        const TReceived joined = room.Receive(p + 1, "10.0.0.1", JoinText(room.Code(), names[p]));
        tokens.push_back(Parsed(joined.Send.front().Text).Member("token")->Text);
    }
    for (std::int32_t q = 0; q < 3; ++q) {
        // Each question must be shown before its answers are sent, or they would be refused.
        room.Show({TState::Open, q, std::nullopt, 0s, false});
        for (std::size_t p = 0; p < names.size(); ++p)
            room.Receive(p + 1, "10.0.0.1",
                         AnswerText(tokens[p], q, cases[p].Answers[static_cast<std::size_t>(q)]));
    }
    const std::vector<TOutgoing> sent = room.Finish();
    ASSERT_EQ(sent.size(), 3u);
    const TClassResults results = room.Results();
    ASSERT_EQ(results.Belt, blanche);
    for (std::size_t p = 0; p < names.size(); ++p) {
        SCOPED_TRACE(names[p]);
        const TJson result = Parsed(sent[p].Text);
        const TJson* belt = result.Member("belt");
        // Compares presence first: a missing member for Zoé is as much a part of the result as the
        // text for the others.
        ASSERT_EQ(belt != nullptr, cases[p].Device.has_value()) << sent[p].Text;
        if (belt) {
            EXPECT_EQ(belt->Text, *cases[p].Device);
        }
        // The table has a text for every pupil, so Zoé's row says "Autre ceinture" where her
        // device says nothing.
        EXPECT_EQ(BeltResultText(results, results.Pupils[p]), cases[p].Row);
    }
    // The blank line ends the pupils' part, so the questions' table is left out. Seconds are 0
    // because the clock was not advanced.
    EXPECT_EQ(ClassResultsCsv(results).substr(0, ClassResultsCsv(results).find("\n\n")),
              "prénom;justes;questions;secondes;ceinture\n"
              "Lina;2;3;0;Ceinture blanche obtenue\u202F!\n"
              "Tom;1;3;0;Pas encore\u202F: 1 sur 3 (il en faut 2)\n"
              "Zoé;3;3;0;Autre ceinture");

    // Any other séance: no verdict, no column.
    TClassroom plain(QuestionsOfLines({"1+1=?@?=2"}), false, clock, random, {}, names);
    // A room given no belt must leave it out in three places: the device's result, the row's text
    // and the table's heading.
    plain.Receive(1, "10.0.0.1", JoinText(plain.Code(), "Lina"));
    EXPECT_EQ(Parsed(plain.Finish().front().Text).Member("belt"), nullptr);
    const TClassResults round = plain.Results();
    EXPECT_EQ(BeltResultText(round, round.Pupils.front()), "");
    EXPECT_TRUE(ClassResultsCsv(round).starts_with("prénom;justes;questions;secondes\n"));
}

} // namespace

namespace {

// A cell starting with = or - gets an apostrophe in front, so that a spreadsheet takes it as text
// and not as a formula. A cell holding a semicolon or a quote is put in quotes with its own quotes
// doubled. "-1+2" needs only the first, the = name needs both.
TEST(ClassResultsTextTest, TheExportedTableKeepsEveryNameAsTextAndOneLineEach) {
    TClassResults results;
    results.Pupils = {{"Lina", 8, 10, 72, ""},
                      {"=HYPERLINK(\"x\")", 0, 10, 0, ""},
                      {"Tom; \"le grand\"", 1, 10, 5, ""},
                      {"-1+2", 2, 10, 3, ""}};
    // Questions follow in a second table with its own heading, after a blank line.
    results.Questions = {{"7 × 8 = 56", 18, 24}};
    EXPECT_EQ(ClassResultsCsv(results), "prénom;justes;questions;secondes\n"
                                        "Lina;8;10;72\n"
                                        "\"'=HYPERLINK(\"\"x\"\")\";0;10;0\n"
                                        "\"Tom; \"\"le grand\"\"\";1;10;5\n"
                                        "'-1+2;2;10;3\n"
                                        "\n"
                                        "question;justes;élèves\n"
                                        "7 × 8 = 56;18;24\n");
    EXPECT_EQ(QuestionResultText(results.Questions[0]), "7 × 8 = 56 : 18 justes sur 24");
    EXPECT_EQ(ScoreText(8, 10), "8 sur 10");
    EXPECT_EQ(SecondsText(45), "45 s");
    // From a minute up the time is split: 72 is 60 + 12.
    EXPECT_EQ(SecondsText(72), "1 min 12 s");
}

} // namespace

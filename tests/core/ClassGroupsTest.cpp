/*
 * Checks a séance whose groups are asked different questions side by side, from joining to the
 * results and their CSV text. The tests play the pupils' pages: they build JSON messages, pass
 * them to the classroom under a connection number and read the messages it gives back. The order
 * matters: a join returns the token that an answer must carry, and a group's question must be
 * opened with Show before an answer to it is taken. Pupils are kept in the order they joined,
 * which the checks by index rely on.
 */
#include "ClassResultsText.h"
#include "Classroom.h"
#include "ClockRandom.h"
#include "Json.h"
#include "ManualClock.h"
#include "QuestionSources.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using TState = TClassStep::TState;

// Without a group the member is left out altogether, not sent as null or as a number, because a
// join that names no group is a case of its own.
std::string JoinText(const std::string& code, const std::string& name,
                     std::optional<std::int64_t> group) {
    TJsonObject join;
    join.Add("type", "join").Add("code", code).Add("name", name);
    if (group)
        join.Add("group", *group);
    return join.Text();
}

// The answer goes as a string, even when it is a number. The id is 1 in each message, and a
// pupil's answer to a second question is still taken under it.
std::string AnswerText(const std::string& token, std::int32_t question, const std::string& answer) {
    return TJsonObject()
        .Add("type", "answer")
        .Add("token", token)
        .Add("question", question)
        .Add("answer", answer)
        .Add("id", 1)
        .Text();
}

// A text that does not parse is recorded as a failure and gives an empty value, so the caller can
// go on. ASSERT_TRUE cannot be used here: it returns from the function without a value.
TJson Parsed(const std::string& text) {
    std::optional<TJson> json = ParseJson(text, 8);
    EXPECT_TRUE(json) << text;
    return json ? *json : TJson{};
}

// A missing member reads as an empty string, the same as a member that is there but empty. Tests
// that need to tell them apart look at Member itself.
std::string Field(const std::string& text, const char* name) {
    const TJson json = Parsed(text);
    const TJson* member = json.Member(name);
    return member ? member->Text : std::string();
}

// A séance of two groups: CE2 asked two multiplications, CM1 three other questions.
class ClassGroupsTest : public testing::Test {
protected:
    ClassGroupsTest() : room({{"CE2", ce2}, {"CM1", cm1}}, true, clock, random) {}

    // The address is made from the connection number, so each connection appears as a device of
    // its own.
    TReceived Send(TConnection from, const std::string& text) {
        return room.Receive(from, "192.168.1." + std::to_string(from), text);
    }
    // The token, once joined.
    std::string Join(TConnection from, const std::string& name, std::int32_t group) {
        const TReceived received = Send(from, JoinText(room.Code(), name, group));
        EXPECT_FALSE(received.Send.empty());
        // The expectation above does not stop the function, and front() on an empty list is
        // undefined, so an empty token is returned instead.
        if (received.Send.empty())
            return {};
        EXPECT_EQ(Field(received.Send.front().Text, "type"), "joined");
        return Field(received.Send.front().Text, "token");
    }
    // Opens the question at index, from 0, for one group and returns the messages for that group's
    // pupils. Calling it with the next index moves that group on and leaves the other where it is.
    std::vector<TOutgoing> Open(std::int32_t group, std::int32_t index) {
        return room.Show({TState::Open, index, std::optional(10s), 10s, false}, group);
    }
    // Tells whether the answer was taken, not whether it is right: a wrong answer to the open
    // question gives true. Anything but exactly one message in reply counts as not taken.
    bool Accepted(TConnection from, const std::string& token, std::int32_t question,
                  const std::string& answer) {
        const TReceived received = Send(from, AnswerText(token, question, answer));
        if (received.Send.size() != 1)
            return false;
        const TJson ack = Parsed(received.Send.front().Text);
        return ack.Member("ok") && ack.Member("ok")->Bool;
    }

    // The groups have two and three questions, so any count that comes back shows whose questions
    // it was taken from.
    const std::vector<TQuestion> ce2 = QuestionsOfLines({"7x8=?@?=56", "6x6=?@?=36"});
    const std::vector<TQuestion> cm1 =
        QuestionsOfLines({"12x12=?@?=144", "3/4+1/4=?@?=1", "9x9=?@?=81"});
    TManualQuestionClock clock;
    TClockRandom random{515};
    // Must stay the last member: members are built in the order they are declared, and the
    // constructor hands the room the questions, the clock and the random source declared above.
    TClassroom room;
};

struct TGroupJoinCase {
    const char* Label;
    std::optional<std::int64_t> Group; // as the page sends it
    bool Joins;
    // Read only when Joins is true.
    std::int32_t JoinedTo = 0;
};

class ClassGroupJoinTest : public ClassGroupsTest,
                           public testing::WithParamInterface<TGroupJoinCase> {};

TEST_P(ClassGroupJoinTest, AJoinNamesOneOfTheGroupsOrIsAskedWhich) {
    const TGroupJoinCase& c = GetParam();
    const TReceived received = Send(1, JoinText(room.Code(), "Lina", c.Group));
    ASSERT_FALSE(received.Send.empty());
    const TJson reply = Parsed(received.Send.front().Text);
    if (c.Joins) {
        EXPECT_EQ(reply.Member("type")->Text, "joined");
        ASSERT_EQ(room.Pupils().size(), 1u);
        EXPECT_EQ(room.Pupils()[0].Group, c.JoinedTo);
        EXPECT_EQ(room.PupilsOf(c.JoinedTo), 1);
        // A pupil gets one answer slot for each question of their group on joining, before any
        // question is opened.
        EXPECT_EQ(room.Pupils()[0].Answers.size(), c.JoinedTo == 0 ? 2u : 3u);
        return;
    }
    EXPECT_EQ(reply.Member("type")->Text, "refused");
    EXPECT_EQ(reply.Member("reason")->Text, "group");
    // Told the groups' names, the page offers them.
    const TJson* groups = reply.Member("groups");
    // The groups are read through this pointer next, so a reply without them has to stop the test
    // here.
    ASSERT_NE(groups, nullptr);
    ASSERT_EQ(groups->Items.size(), 2u);
    EXPECT_EQ(groups->Items[0].Text, "CE2");
    EXPECT_EQ(groups->Items[1].Text, "CM1");
    EXPECT_TRUE(room.Pupils().empty());
    EXPECT_FALSE(received.Changed);
}

// Groups are numbered from 0, so 2 is the first number past the end, and 2147483647 is the largest
// a 32-bit integer holds. The labels become part of the test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ClassGroupJoinTest,
                         testing::Values(TGroupJoinCase{"first", 0, true, 0},
                                         TGroupJoinCase{"second", 1, true, 1},
                                         TGroupJoinCase{"none", std::nullopt, false},
                                         TGroupJoinCase{"third", 2, false},
                                         TGroupJoinCase{"negative", -1, false},
                                         TGroupJoinCase{"far", 2147483647, false}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(ClassGroupsTest, AWrongCodeIsToldBeforeTheGroups) {
    // Picks a code certain to differ from the room's, whichever one was drawn.
    const std::string wrong = room.Code() == "1000" ? "1001" : "1000";
    // The message has two things wrong, the code and the missing group. The code is the one
    // reported, and the groups' names are not given to a page that does not have it.
    const TReceived received = Send(1, JoinText(wrong, "Lina", std::nullopt));
    ASSERT_EQ(received.Send.size(), 1u);
    EXPECT_EQ(Field(received.Send.front().Text, "reason"), "code");
    EXPECT_EQ(Parsed(received.Send.front().Text).Member("groups"), nullptr);
}

// With one group there is nothing to choose: leaving the group out joins it, and the refusal of
// group 1 carries no list of names.
TEST(ClassOneGroupTest, AJoinWithoutAGroupIsAsBeforeAndAnotherGroupIsRefused) {
    TManualQuestionClock clock;
    TClockRandom random{3};
    TClassroom room(QuestionsOfLines({"7x8=?@?=56"}), true, clock, random);
    EXPECT_EQ(room.GroupCount(), 1);
    EXPECT_EQ(Field(room.Receive(1, "10.0.0.1", JoinText(room.Code(), "Lina", std::nullopt))
                        .Send.front()
                        .Text,
                    "type"),
              "joined");
    const TReceived other = room.Receive(2, "10.0.0.2", JoinText(room.Code(), "Tom", 1));
    EXPECT_EQ(Field(other.Send.front().Text, "reason"), "group");
    EXPECT_EQ(Parsed(other.Send.front().Text).Member("groups"), nullptr);
    EXPECT_EQ(room.Pupils().size(), 1u);
}

TEST_F(ClassGroupsTest, EachGroupIsToldItsOwnQuestionAndAnswersAgainstIt) {
    const std::string lina = Join(1, "Lina", 0);
    const std::string tom = Join(2, "Tom", 1);
    const std::string zoe = Join(3, "Zoé", 1);

    const std::vector<TOutgoing> toCe2 = Open(0, 0);
    ASSERT_EQ(toCe2.size(), 1u);
    EXPECT_EQ(toCe2[0].To, 1u);
    EXPECT_EQ(Field(toCe2[0].Text, "text"), ce2[0].Shown);
    const std::vector<TOutgoing> toCm1 = Open(1, 0);
    ASSERT_EQ(toCm1.size(), 2u);
    EXPECT_EQ(toCm1[0].To, 2u);
    EXPECT_EQ(toCm1[1].To, 3u);
    EXPECT_EQ(Field(toCm1[0].Text, "text"), cm1[0].Shown);
    EXPECT_EQ(Parsed(toCm1[0].Text).Member("count")->Number, 3);

    clock.Advance(2s);
    // Each answer is checked against the pupil's own group's question.
    EXPECT_TRUE(Accepted(1, lina, 0, "56"));
    // 56 would be right for CE2, but Tom's group is asked 12x12, so his answer is taken and marked
    // wrong.
    EXPECT_TRUE(Accepted(2, tom, 0, "56"));
    EXPECT_TRUE(room.Pupils()[0].Answers[0]->Right);
    EXPECT_FALSE(room.Pupils()[1].Answers[0]->Right);
    EXPECT_EQ(room.AnsweredCount(0), 1);
    EXPECT_EQ(room.AnsweredCount(1), 1);
    EXPECT_EQ(room.NotAnswered(1), std::vector<std::string>{"Zoé"});
    EXPECT_TRUE(room.NotAnswered(0).empty());

    // CM1 moves on alone: its pupils answer its second question; CE2's still takes the first.
    clock.Advance(1s);
    Open(1, 1);
    // 144 is the right answer to CM1's first question, but the group has left it, so it comes too
    // late.
    EXPECT_FALSE(Accepted(2, tom, 0, "144"));
    EXPECT_TRUE(Accepted(3, zoe, 1, "1"));
    // The time is counted from the opening of this group's question. The clock has not moved since
    // Open(1, 1), so it is 0, not the 3 seconds since the first question.
    EXPECT_EQ(room.Pupils()[2].Answers[1]->After, 0s);
    EXPECT_FALSE(Accepted(1, lina, 1, "36"));
    EXPECT_EQ(room.Step(0).Index, 0);
    EXPECT_EQ(room.Step(1).Index, 1);
    // The count is for the group's current question. Tom's answer to the first no longer counts,
    // so he is listed as not having answered.
    EXPECT_EQ(room.AnsweredCount(1), 1);
    EXPECT_EQ(room.NotAnswered(1), std::vector<std::string>{"Tom"});
}

// Lina has 56 right and 35 wrong, as 6x6 is 36, so 1 out of 2. In CM1 Tom's 144 is right and Zoé's
// 140 is not, which makes 1 right out of 2 answers to that question.
TEST_F(ClassGroupsTest, TheResultsAreEachGroupsPupilsAndQuestions) {
    const std::string lina = Join(1, "Lina", 0);
    const std::string tom = Join(2, "Tom", 1);
    const std::string zoe = Join(3, "Zoé", 1);
    Open(0, 0);
    Open(1, 0);
    EXPECT_TRUE(Accepted(1, lina, 0, "56"));
    EXPECT_TRUE(Accepted(2, tom, 0, "144"));
    EXPECT_TRUE(Accepted(3, zoe, 0, "140"));
    Open(0, 1);
    EXPECT_TRUE(Accepted(1, lina, 1, "35"));

    const std::vector<TGroupResults> results = room.GroupResults();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].Name, "CE2");
    ASSERT_EQ(results[0].Results.Pupils.size(), 1u);
    EXPECT_EQ(results[0].Results.Pupils[0].Name, "Lina");
    EXPECT_EQ(ScoreText(results[0].Results.Pupils[0].Right, results[0].Results.Pupils[0].Count),
              "1 sur 2");
    ASSERT_EQ(results[0].Results.Questions.size(), 2u);
    EXPECT_EQ(QuestionResultText(results[0].Results.Questions[0]),
              ce2[0].Corrected + " : 1 justes sur 1");

    EXPECT_EQ(results[1].Name, "CM1");
    ASSERT_EQ(results[1].Results.Pupils.size(), 2u);
    // Only one CM1 question was opened, yet the count is 3: a score is out of all the group's
    // questions, not those reached.
    EXPECT_EQ(results[1].Results.Pupils[0].Count, 3);
    EXPECT_EQ(results[1].Results.Pupils[0].Right, 1);
    EXPECT_EQ(results[1].Results.Pupils[1].Right, 0);
    ASSERT_EQ(results[1].Results.Questions.size(), 3u);
    EXPECT_EQ(QuestionResultText(results[1].Results.Questions[0]),
              cm1[0].Corrected + " : 1 justes sur 2");

    // Each page's result is its own group's: its count and its corrections.
    const std::vector<TOutgoing> sent = room.Finish();
    ASSERT_EQ(sent.size(), 3u);
    const TJson tomResult = Parsed(sent[1].Text);
    EXPECT_EQ(tomResult.Member("count")->Number, 3);
    // Tom got the first question right and never saw the other two, yet all three are there: the
    // corrections are not limited to what he missed.
    ASSERT_EQ(tomResult.Member("corrections")->Items.size(), 3u);
    EXPECT_EQ(tomResult.Member("corrections")->Items[0].Member("text")->Text, cm1[0].Corrected);

    const std::string csv = ClassResultsCsv(results);
    // Position 0 means that the text begins with the first group's heading. The second heading has
    // to start a line of its own and be followed at once by its column titles.
    EXPECT_EQ(csv.find("groupe;CE2\n"), 0u) << csv;
    EXPECT_NE(csv.find("\ngroupe;CM1\nprénom;"), std::string::npos) << csv;
}

} // namespace

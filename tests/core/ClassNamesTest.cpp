// A séance of the class's list: the pupils pick their prénom from it, each on one device.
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

using TState = TClassStep::TState;

// The group is left out unless a test gives one, as a room with a single group does not need it.
std::string JoinText(const std::string& code, const std::string& name,
                     std::optional<std::int64_t> group = std::nullopt) {
    TJsonObject join;
    join.Add("type", "join").Add("code", code).Add("name", name);
    if (group)
        join.Add("group", *group);
    return join.Text();
}

TJson Parsed(const std::string& text) {
    std::optional<TJson> json = ParseJson(text, 8);
    EXPECT_TRUE(json) << text;
    return json ? *json : TJson{};
}

// Gives an empty string for a missing member, so a joined reply, which has no reason or message,
// matches the empty columns of the table below.
std::string Field(const TJson& json, const char* name) {
    const TJson* member = json.Member(name);
    return member ? member->Text : std::string();
}

// The names a refusal offers, "+" before those taken.
std::vector<std::string> Offered(const TJson& refusal) {
    // Stays empty when the message has no names, so a refusal that offers nothing does not compare
    // equal to the full list.
    std::vector<std::string> names;
    const TJson* list = refusal.Member("names");
    if (!list)
        return names;
    for (const TJson& item : list->Items)
        names.push_back((item.Member("taken")->Bool ? "+" : "") + Field(item, "name"));
    return names;
}

// The order counts: refusals offer the names in the order of this list.
const std::vector<std::string> kList{"Lina", "Tom", "Zoé"};

class ClassNamesTest : public testing::Test {
protected:
    ClassNamesTest()
        : room(QuestionsOfLines({"7x8=?@?=56", "3+4=?@?=7"}), true, clock, random, {}, kList) {}

    // The first message the device is sent.
    TJson Send(TConnection from, const std::string& text) {
        // The remainder keeps the last part of the address between 0 and 249, so it is valid for
        // any connection number.
        const TReceived received =
            room.Receive(from, "192.168.1." + std::to_string(from % 250), text);
        // If nothing was sent, the failure is recorded and an empty value returned. The fields
        // read from it are then empty too, so front() is never called on an empty list.
        EXPECT_FALSE(received.Send.empty()) << text;
        return received.Send.empty() ? TJson{} : Parsed(received.Send.front().Text);
    }

    TManualQuestionClock clock;
    TClockRandom random{20240302};
    // Declared after the clock and the random source because its constructor takes both, and
    // members are built in the order they are declared.
    TClassroom room;
};

TEST_F(ClassNamesTest, TheOpenedPageIsToldWhetherTheNamesAreTheClasssList) {
    const TJson hello = Send(1, R"({"type":"hello"})");
    EXPECT_EQ(Field(hello, "type"), "hello");
    // In this message names is a boolean, true when the room has a list. In a refusal the same
    // member is the list of names itself.
    EXPECT_TRUE(hello.Member("names")->Bool);
    EXPECT_EQ(hello.Member("code"), nullptr) << "nothing of the séance before its code";

    // A second room without a list, where pupils may type any name, answers the same message with
    // false.
    TClassroom free(QuestionsOfLines({"7x8=?@?=56"}), true, clock, random);
    const TReceived received = free.Receive(1, "192.168.1.1", R"({"type":"hello"})");
    ASSERT_EQ(received.Send.size(), 1u);
    EXPECT_FALSE(Parsed(received.Send.front().Text).Member("names")->Bool);
    // Saying hello adds no pupil; that takes a join with the code.
    EXPECT_TRUE(free.Pupils().empty());
}

struct TListedJoin {
    const char* Why;
    const char* Name;
    const char* Type;    // of the answer
    const char* Reason;  // of a refusal
    const char* Message; // the refusal's, in French; empty: none
    const char* Joined;  // the name a pupil joined under; empty: none joined
};

class ListedJoinTest : public ClassNamesTest, public testing::WithParamInterface<TListedJoin> {};

// Tom has joined on device 1; device 2 tries a name.
TEST_P(ListedJoinTest, OnlyAFreeNameOfTheListJoins) {
    const TListedJoin& c = GetParam();
    // Tom joins first in each case, so he is pupil 0, his name is marked as taken in each offer,
    // and a pupil added by device 2 is at index 1.
    ASSERT_EQ(Field(Send(1, JoinText(room.Code(), "Tom")), "type"), "joined");
    const TJson answer = Send(2, JoinText(room.Code(), c.Name));
    EXPECT_EQ(Field(answer, "type"), c.Type) << c.Why;
    EXPECT_EQ(Field(answer, "reason"), c.Reason) << c.Why;
    EXPECT_EQ(Field(answer, "message"), c.Message) << c.Why;
    // A refused name adds nobody, and whatever the reason, the reply offers the whole list again,
    // with Tom's name still there but marked.
    if (std::string(c.Joined).empty()) {
        EXPECT_EQ(room.Pupils().size(), 1u) << c.Why;
        EXPECT_EQ(Offered(answer), (std::vector<std::string>{"Lina", "+Tom", "Zoé"})) << c.Why;
    } else {
        ASSERT_EQ(room.Pupils().size(), 2u) << c.Why;
        // The pupil gets the name as the list writes it: " Zoé " with its spaces joins as Zoé.
        EXPECT_EQ(room.Pupils()[1].Name, c.Joined) << c.Why;
        EXPECT_EQ(Field(answer, "name"), c.Joined) << c.Why;
        EXPECT_EQ(answer.Member("names"), nullptr) << c.Why;
    }
}

// Spaces around the name are removed first, so "  " is the same as no name and brings the list
// without a message. What is left must match the list exactly: lina is refused for its small
// letter. A second Tom is not given a number, as each name on the list stands for one pupil.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListedJoinTest,
    testing::Values(TListedJoin{"a name of the list", "Lina", "joined", "", "", "Lina"},
                    TListedJoin{"with spaces around it", " Zoé ", "joined", "", "", "Zoé"},
                    TListedJoin{"no name yet: the list offered", "", "refused", "names", "", ""},
                    TListedJoin{"spaces only", "  ", "refused", "names", "", ""},
                    TListedJoin{"a name not on the list", "Léa", "refused", "unlisted",
                                "Ce prénom n\u2019est pas dans la liste de la classe", ""},
                    TListedJoin{"as the list writes it, not otherwise", "lina", "refused",
                                "unlisted", "Ce prénom n\u2019est pas dans la liste de la classe",
                                ""},
                    TListedJoin{"no second Tom told apart", "Tom (2)", "refused", "unlisted",
                                "Ce prénom n\u2019est pas dans la liste de la classe", ""},
                    TListedJoin{"a name another device has", "Tom", "refused", "taken",
                                "Ce prénom est déjà pris sur un autre appareil", ""}));

TEST_F(ClassNamesTest, AWrongCodeIsToldNoName) {
    const std::string wrong = room.Code() == "1000" ? "1001" : "1000";
    // The empty name would bring the list of names if the code were right. The code is checked
    // first, so a page without it learns none of them.
    const TJson refused = Send(1, JoinText(wrong, ""));
    EXPECT_EQ(Field(refused, "reason"), "code");
    EXPECT_EQ(refused.Member("names"), nullptr);
}

// A pupil is one device: the name is theirs while their device is here, and comes back with
// their token. Once that device has gone (a flat battery), another one goes on as the same
// pupil, the answers kept, and the old token no longer opens it.
TEST_F(ClassNamesTest, ANamesDeviceKeepsItWhileThereAndAnotherTakesItOver) {
    const TJson joined = Send(1, JoinText(room.Code(), "Lina"));
    const std::string token = Field(joined, "token");
    EXPECT_EQ(Field(Send(1, JoinText(room.Code(), "Lina")), "token"), token)
        << "the same device joining again is the same pupil";
    EXPECT_EQ(Field(Send(2, JoinText(room.Code(), "Lina")), "reason"), "taken")
        << "another device cannot be Lina while hers is here";
    // This frees the name but keeps the pupil: the room still holds Lina, with no device behind
    // her for now.
    room.Disconnected(1);
    // The token is sent from connection 3, not 1, as a page that reconnects has a new connection.
    // The token says who the pupil is, and the connection is then updated to 3.
    const TJson back = Send(3, TJsonObject().Add("type", "resume").Add("token", token).Text());
    EXPECT_EQ(Field(back, "type"), "joined");
    EXPECT_EQ(Field(back, "name"), "Lina");
    ASSERT_EQ(room.Pupils().size(), 1u);
    EXPECT_EQ(room.Pupils()[0].Connection, 3u);

    room.Disconnected(3);
    // Joining with an empty name is a way to ask for the list. It leaves device 4 without a pupil,
    // so it can still join as Lina next.
    EXPECT_EQ(Offered(Send(4, JoinText(room.Code(), ""))),
              (std::vector<std::string>{"Lina", "Tom", "Zoé"}))
        << "a name whose device has gone is offered";
    const TJson other = Send(4, JoinText(room.Code(), "Lina"));
    EXPECT_EQ(Field(other, "type"), "joined");
    EXPECT_EQ(Field(other, "name"), "Lina");
    // Taking over gives the pupil a new token in place of the old one. If the old one still
    // worked, two devices could act as the same Lina.
    EXPECT_NE(Field(other, "token"), token);
    ASSERT_EQ(room.Pupils().size(), 1u) << "the same pupil, not a second Lina";
    EXPECT_EQ(room.Pupils()[0].Connection, 4u);
    // Device 5 shows the token from the first join. It was good for a resume earlier, but the
    // takeover by device 4 has ended it.
    EXPECT_EQ(
        Field(Send(5, TJsonObject().Add("type", "resume").Add("token", token).Text()), "reason"),
        "token")
        << "the old device's token no longer opens her";
}

// With two groups the pupil picks the name first, then the group.
TEST(ClassNamesGroupsTest, TheNameComesBeforeTheGroup) {
    TManualQuestionClock clock;
    TClockRandom random{3};
    TClassroom room({{"CE2", QuestionsOfLines({"7x8=?@?=56"})},
                     {"CM1", QuestionsOfLines({"12x11=?@?=132", "3+4=?@?=7"})}},
                    true, clock, random, {}, kList);
    // All the messages go through connection 1, so this is one page going through the steps, not
    // three devices.
    const auto first = [&](const std::string& text) {
        const TReceived received = room.Receive(1, "192.168.1.1", text);
        EXPECT_FALSE(received.Send.empty());
        return received.Send.empty() ? TJson{} : Parsed(received.Send.front().Text);
    };
    // Each try gets one step further: no name brings the list, a name without a group brings the
    // two groups, and both together join.
    EXPECT_EQ(Field(first(JoinText(room.Code(), "")), "reason"), "names");
    const TJson group = first(JoinText(room.Code(), "Zoé"));
    EXPECT_EQ(Field(group, "reason"), "group");
    ASSERT_NE(group.Member("groups"), nullptr);
    EXPECT_EQ(group.Member("groups")->Items.size(), 2u);
    // The name from the refused try is not kept for her, so the last message has to carry both the
    // name and the group.
    EXPECT_TRUE(room.Pupils().empty()) << "not joined before the group";
    EXPECT_EQ(Field(first(JoinText(room.Code(), "Zoé", 1)), "type"), "joined");
    ASSERT_EQ(room.Pupils().size(), 1u);
    EXPECT_EQ(room.Pupils()[0].Name, "Zoé");
    EXPECT_EQ(room.Pupils()[0].Group, 1);
    // CM1 has two questions and CE2 one, so two answer slots show that she joined the group she
    // named.
    EXPECT_EQ(room.Pupils()[0].Answers.size(), 2u);
}

} // namespace

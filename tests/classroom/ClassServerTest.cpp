/*
 * Drives the class server over real WebSocket and HTTP connections on the loopback address, with a
 * clock moved by hand so that waits and rate limits cost no real time. In most tests devices join,
 * the room is put at a step, what the room returns is sent through the server, and the devices'
 * replies are compared with the room's own state. A device reads its messages in order, so one
 * left unread is what the following Next() returns. Further fixtures build on the first to fetch
 * the pupil's page, its fonts and its style sheets.
 */
#include "ClassServer.h"
#include "ClassClient.h"
#include "Classroom.h"
#include "ClockRandom.h"
#include "DisplayProfile.h"
#include "EventWait.h"
#include "ManualClock.h"
#include "ProfileColours.h"
#include "Protocol.h"
#include "QuestionSources.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpServer>

#include <memory>

namespace {

using namespace std::chrono_literals;
using TState = TClassStep::TState;

// Carries no group, which a room of several groups answers with a refusal; JoinGroup is for those.
std::string Join(const std::string& code, const std::string& name) {
    return TJsonObject().Add("type", "join").Add("code", code).Add("name", name).Text();
}

// question is the index from 0, as in Show. The id comes back in the server's ack, so a test can
// tell which of several answers was taken.
std::string Answer(const std::string& token, std::int32_t question, const std::string& answer,
                   std::int64_t id) {
    return TJsonObject()
        .Add("type", "answer")
        .Add("token", token)
        .Add("question", question)
        .Add("answer", answer)
        .Add("id", id)
        .Text();
}

class ClassServerTest : public testing::Test {
protected:
    // The right answer ends each line: 56, 7 and 7. The port range 0 to 0 lets the system pick a
    // free port, which the tests read back from server.Port().
    ClassServerTest()
        : room(QuestionsOfLines({"7x8=?@?=56", "3+4=?@?=7", "10-3=?@?=7"}), true, clock, random),
          server(room, QHostAddress(QHostAddress::LocalHost), 0, 0) {
        server.Changed = [this] { ++changes; };
    }

    // A device that has joined; its token.
    std::string Joined(TClassClient& client, const std::string& name) {
        EXPECT_TRUE(client.Connected());
        client.Send(Join(room.Code(), name));
        // A join brings two messages and both are read here, so the caller's next Next() gives
        // what comes after the join.
        const TJson joined = client.Next();
        EXPECT_EQ(TClassClient::Field(joined, "type"), "joined");
        client.Next(); // where the séance is
        return TClassClient::Field(joined, "token");
    }
    // Moves the room to a step and sends the devices what that gives: Show(TState::Open, 0) asks
    // 7x8. Calling room.Show alone would change the room without telling any device.
    void Show(TState state, std::int32_t index) {
        server.Send(room.Show({state, index, std::nullopt, 0s, false}));
    }
    // Differs from the room's code whatever was drawn: 1001 if that is 1000, else 1000.
    std::string WrongCode() const { return room.Code() == "1000" ? "1001" : "1000"; }

    // The order matters: room is built from clock and random, and server from room. Destruction
    // runs backwards, so the server goes while the room it uses still exists.
    TManualQuestionClock clock;
    TClockRandom random{7};
    TClassroom room;
    TClassServer server;
    int changes = 0;
};

// One pupil's whole path: the join, the question, then two answers to it, each acknowledged before
// the room's record is looked at.
TEST_F(ClassServerTest, APupilJoinsWithTheCodeAndAnswersTheQuestionAsked) {
    ASSERT_TRUE(server.Listening());
    TClassClient lina(server.Port());
    const std::string token = Joined(lina, "Lina");
    EXPECT_EQ(token.size(), 32u);
    ASSERT_EQ(room.Pupils().size(), 1u);
    EXPECT_EQ(room.Pupils()[0].Name, "Lina");
    // Waited for, so that the test does not depend on the notice coming before the device's
    // messages.
    EXPECT_TRUE(RunUntil([&] { return changes == 1; }));

    Show(TState::Open, 0);
    const TJson question = lina.Next();
    EXPECT_EQ(TClassClient::Field(question, "type"), "question");
    // The number counts from 1 where the index given to Show counts from 0.
    EXPECT_EQ(question.Member("number")->Number, 1);

    lina.Send(Answer(token, 0, "54", 1));
    // ok says that the answer was taken, not that it is right: 54 is wrong and gets it too.
    EXPECT_TRUE(lina.Next().Member("ok")->Bool);
    lina.Send(Answer(token, 0, "56", 2)); // changed: the last one counts
    const TJson ack = lina.Next();
    EXPECT_EQ(ack.Member("id")->Number, 2);
    EXPECT_TRUE(ack.Member("ok")->Bool);
    ASSERT_TRUE(room.Pupils()[0].Answers[0]);
    EXPECT_EQ(room.Pupils()[0].Answers[0]->Text, "56");
    EXPECT_TRUE(room.Pupils()[0].Answers[0]->Right);
    // Pupils are counted, not answers: two answers from one pupil make 1.
    EXPECT_EQ(room.AnsweredCount(), 1);
}

// Five wrong codes are each refused with "code"; from then on the address is refused with "wait",
// whatever it sends, until the clock has moved on. The sixth try carries the right code to show
// that the code no longer matters.
TEST_F(ClassServerTest, AWrongCodeJoinsNobodyAndFiveMakeTheAddressWait) {
    TClassClient device(server.Port());
    ASSERT_TRUE(device.Connected());
    for (int i = 0; i < 5; ++i) {
        device.Send(Join(WrongCode(), "Tom"));
        EXPECT_EQ(TClassClient::Field(device.Next(), "reason"), "code");
    }
    EXPECT_TRUE(room.Pupils().empty());
    device.Send(Join(room.Code(), "Tom"));
    EXPECT_EQ(TClassClient::Field(device.Next(), "reason"), "wait");
    // Another device from the same address waits as well.
    TClassClient other(server.Port());
    ASSERT_TRUE(other.Connected());
    other.Send(Join(room.Code(), "Eva"));
    EXPECT_EQ(TClassClient::Field(other.Next(), "reason"), "wait");
    // The test's clock jumps a minute, which ends the wait; the connection refused just before can
    // join without being opened again.
    clock.Advance(60s);
    other.Send(Join(room.Code(), "Eva"));
    EXPECT_EQ(TClassClient::Field(other.Next(), "type"), "joined");
    // Of the eight joins sent, only the last was accepted, hence a single change.
    EXPECT_TRUE(RunUntil([&] { return changes == 1; }));
}

// The pupil's place belongs to the token, not to the connection. The inner block destroys the
// first client and its socket, and a second client takes the place over with the token alone,
// without code or name.
TEST_F(ClassServerTest, AReconnectedDeviceKeepsItsPlaceWithItsToken) {
    std::string token;
    {
        TClassClient lina(server.Port());
        token = Joined(lina, "Lina");
        Show(TState::Open, 0);
        lina.Next();
        lina.Send(Answer(token, 0, "56", 1));
        lina.Next();
    } // the Wi-Fi drops
    // The server learns of the closing through the event loop, so this has to be waited for. The
    // pupil stays in the room, merely without a connection.
    EXPECT_TRUE(RunUntil([&] { return !room.Pupils()[0].Connection; }));
    EXPECT_EQ(server.Connections(), 0u);

    TClassClient back(server.Port());
    ASSERT_TRUE(back.Connected());
    back.Send(TJsonObject().Add("type", "resume").Add("token", token).Text());
    // A resume brings the same two messages as a join: "joined", then where the séance is, here
    // the open question with the answer already given.
    const TJson joined = back.Next();
    EXPECT_EQ(TClassClient::Field(joined, "name"), "Lina");
    const TJson question = back.Next();
    EXPECT_EQ(TClassClient::Field(question, "answer"), "56");
    EXPECT_EQ(room.Pupils().size(), 1u);

    // What is sent from now on has to reach the new connection.
    Show(TState::Open, 1);
    EXPECT_EQ(back.Next().Member("index")->Number, 1);
}

// Closing the question sends it again with open false. The answer sent after that is still
// acknowledged, with ok false and the reason, and the room records nothing.
TEST_F(ClassServerTest, ALateAnswerIsRefused) {
    TClassClient lina(server.Port());
    const std::string token = Joined(lina, "Lina");
    Show(TState::Open, 0);
    lina.Next();
    Show(TState::Closed, 0);
    EXPECT_FALSE(lina.Next().Member("open")->Bool);
    lina.Send(Answer(token, 0, "56", 3));
    const TJson ack = lina.Next();
    EXPECT_FALSE(ack.Member("ok")->Bool);
    EXPECT_EQ(TClassClient::Field(ack, "reason"), "closed");
    EXPECT_FALSE(room.Pupils()[0].Answers[0]);
}

TEST_F(ClassServerTest, AMessageOverOneKibibyteClosesTheConnection) {
    TClassClient lina(server.Port());
    const std::string token = Joined(lina, "Lina");
    Show(TState::Open, 0);
    lina.Next();
    // The answer alone is MaxMessageBytes long, so the JSON around it surely takes the message
    // over the limit.
    lina.Send(Answer(token, 0, std::string(MaxMessageBytes, '5'), 1));
    EXPECT_TRUE(lina.Closed());
    EXPECT_FALSE(room.Pupils()[0].Answers[0]);
    // The client and the server each notice the closing in their own time, so the server's count
    // is waited for separately.
    EXPECT_TRUE(RunUntil([&] { return server.Connections() == 0; }));
}

// The manual clock stands still while the messages go out, so they all fall in the same second
// however slow the machine is.
TEST_F(ClassServerTest, MoreThanTwentyMessagesASecondAreDropped) {
    TClassClient lina(server.Port());
    const std::string token = Joined(lina, "Lina"); // the join is the first of the second
    Show(TState::Open, 0);
    lina.Next();
    // The join used one of the twenty, so ids 1 to 19 are acknowledged and the six from 20 to 25
    // are dropped.
    for (int id = 1; id <= 25; ++id)
        lina.Send(Answer(token, 0, std::to_string(id), id));
    // The server answers a ping once it has read every message before it.
    bool pong = false;
    QObject::connect(&lina.Socket(), &QWebSocket::pong, [&pong] { pong = true; });
    lina.Socket().ping();
    ASSERT_TRUE(RunUntil([&] { return pong; }));
    // One more after the second is taken.
    clock.Advance(1s);
    lina.Send(Answer(token, 0, "56", 99));
    // The sum is what the device should have received: 2 messages from the join, 1 question, 19
    // acks and the ack of id 99, so 23. Message counts from 1: the 23rd is the ack of 99 and the
    // 22nd that of 19, with none of the dropped ids between them.
    ASSERT_TRUE(RunUntil([&] { return lina.Received.size() >= 2 + 1 + 19 + 1; }));
    const TJson last = lina.Message(2 + 1 + 19 + 1);
    EXPECT_EQ(last.Member("id")->Number, 99);
    EXPECT_EQ(lina.Message(2 + 1 + 19).Member("id")->Number, 19);

    // Checked again as an exact count, since the wait above is content with more than 23.
    EXPECT_EQ(lina.Received.size(), 2u + 1 + 19 + 1);
    // Too many messages cost the device those messages, not its connection, unlike a message that
    // is too long.
    EXPECT_FALSE(lina.IsClosed());
}

// The sixty-first device still connects: its refusal is a message with the reason "full", not a
// failed handshake.
TEST_F(ClassServerTest, TheSixtyFirstDeviceIsRefused) {
    // Held by pointer because a client's handlers capture its address: it must not move when the
    // vector grows.
    std::vector<std::unique_ptr<TClassClient>> devices;
    for (int i = 0; i < 61; ++i) {
        devices.push_back(std::make_unique<TClassClient>(server.Port()));
        ASSERT_TRUE(devices.back()->Connected()) << i;
        // From one address, as every test device: each joins with the right code.
        devices.back()->Send(Join(room.Code(), "Élève"));
    }
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(TClassClient::Field(devices[static_cast<std::size_t>(i)]->Next(), "type"),
                  "joined")
            << i;
    EXPECT_EQ(TClassClient::Field(devices.back()->Next(), "reason"), "full");
    // Sixty pupils of the same name: without a class list, a name may be used more than once.
    EXPECT_EQ(room.Pupils().size(), 60u);
}

// The handshake fails on any path but /ws, as tried here with /autre; the client counts that error
// as closed.
TEST_F(ClassServerTest, OnlyTheWebSocketPathIsUpgraded) {
    TClassClient elsewhere(server.Port(), QStringLiteral("/autre"));
    EXPECT_TRUE(elsewhere.Closed());
}

// A browser says which page opens the connection: the class's own page joins, a page of another
// site open in a pupil's browser does not.
TEST_F(ClassServerTest, OnlyTheClassPageMayOpenTheConnection) {
    // Built from the port the server really got, as a browser would name the page it loaded from
    // there.
    const QString own = QStringLiteral("http://127.0.0.1:%1").arg(server.Port());
    const struct {
        QString Origin;
        bool Joins;
    } cases[] = {
        {own, true},
        {QString(), true},
        {QStringLiteral("http://autre.invalid"), false},
        {QStringLiteral("http://127.0.0.1:%1").arg(server.Port() + 1), false},
        {QStringLiteral("null"), false},
    };
    // The empty origin is a device that is no browser, and joins. The port is part of an origin,
    // so the same host one port further is another site. "null" is what a browser sends for a page
    // with no origin of its own, such as a sandboxed frame.
    for (const auto& c : cases) {
        TClassClient device(server.Port(), QStringLiteral("/ws"), c.Origin);
        EXPECT_EQ(device.Connected(), c.Joins) << c.Origin.toStdString();
    }
}

// One question was asked out of three, and the result counts all three: 1 right of 3.
TEST_F(ClassServerTest, TheEndSendsTheResultThenClosesEveryConnection) {
    TClassClient lina(server.Port());
    const std::string token = Joined(lina, "Lina");
    Show(TState::Open, 0);
    lina.Next();
    lina.Send(Answer(token, 0, "56", 1));
    lina.Next();
    // The result goes out before the closing; after Close there would be no connection left to
    // carry it.
    server.Send(room.Finish());
    server.Close();
    const TJson result = lina.Next();
    EXPECT_EQ(TClassClient::Field(result, "type"), "result");
    EXPECT_EQ(result.Member("right")->Number, 1);
    EXPECT_EQ(result.Member("count")->Number, 3);
    EXPECT_TRUE(lina.Closed());
    // Once the séance has ended, a new device cannot connect either.
    TClassClient late(server.Port());
    EXPECT_FALSE(late.Connected());
}

// A plain socket holds a port first. A server given the twenty ports from that one on has to
// settle on a later one; a server given that port alone has none to take and does not listen.
TEST(ClassServerPortTest, ATakenPortGivesTheNextFreeOne) {
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress(QHostAddress::LocalHost), 0));
    const quint16 port = taken.serverPort();
    // Keeps port + 19 within 16 bits: from 65530 the sum would be 65549, which the cast below
    // would turn into 13.
    if (port > 65535 - 20)
        GTEST_SKIP() << "the system gave a port at the top of the range";
    TManualQuestionClock clock;
    TClockRandom random(1);
    TClassroom room(std::vector<TQuestion>{}, true, clock, random);
    TClassServer server(room, QHostAddress(QHostAddress::LocalHost), port,
                        static_cast<std::uint16_t>(port + 19));
    ASSERT_TRUE(server.Listening());
    EXPECT_GT(server.Port(), port);
    EXPECT_LE(server.Port(), port + 19);

    // The range starts and ends at the taken port, so there is no next one to try.
    TClassServer none(room, QHostAddress(QHostAddress::LocalHost), port, port);
    EXPECT_FALSE(none.Listening());
}

// The page over HTTP, as a browser asks for it.
struct TPageReply {
    // Stays 0 when the reply carries no HTTP status, as after a failed connection.
    int Status = 0;
    QByteArray Body;
    // Get has already asked for its deletion, so it may be gone once the event loop runs again:
    // read its headers before the next Get.
    QNetworkReply* Raw = nullptr;
};

// Adds an HTTP client to the server's fixture, so that page requests and WebSocket devices meet
// the same server.
class ClassPageTest : public ClassServerTest {
protected:
    TPageReply Get(const QString& path) {
        QNetworkRequest request(
            QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server.Port()).arg(path)));
        QNetworkReply* reply = network.get(request);
        EXPECT_TRUE(RunUntil([reply] { return reply->isFinished(); }));
        // readAll takes the bytes out of the reply, so the body is kept here; the headers are
        // still read through Raw.
        TPageReply page{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                        reply->readAll(), reply};
        reply->deleteLater();
        return page;
    }
    QNetworkAccessManager network;
};

// The body must equal the file the program carries, so nothing is altered on the way. The headers
// are checked one by one, because the browser applies each on its own.
TEST_F(ClassPageTest, ThePageComesFromTheProgramWithItsSecurityHeaders) {
    const TPageReply page = Get(QStringLiteral("/"));
    EXPECT_EQ(page.Status, 200);
    EXPECT_TRUE(page.Body.contains("Rejoindre"));
    EXPECT_EQ(page.Body, PageFile(QStringLiteral("/")));
    const QByteArray policy = page.Raw->rawHeader("Content-Security-Policy");
    EXPECT_TRUE(policy.startsWith("default-src 'none'")) << policy.constData();
    for (const char* source : {"script-src 'self'", "style-src 'self'", "connect-src 'self'"})
        EXPECT_TRUE(policy.contains(source)) << source;
    // Covers 'unsafe-inline' and 'unsafe-eval' at once, either of which would loosen the sources
    // required above.
    EXPECT_FALSE(policy.contains("unsafe")) << policy.constData();
    // No outside address may be named as a source; the text matches https as well.
    EXPECT_FALSE(policy.contains("http")) << policy.constData();
    EXPECT_EQ(page.Raw->rawHeader("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(page.Raw->rawHeader("Referrer-Policy"), "no-referrer");
    EXPECT_EQ(page.Raw->rawHeader("Cache-Control"), "no-store");
    EXPECT_TRUE(page.Raw->rawHeader("Content-Type").startsWith("text/html"));
}

TEST_F(ClassPageTest, ThePageAndItsFilesAreSmall) {
    qsizetype total = 0;
    for (const char* path : {"/", "/eleve.js", "/eleve.css"}) {
        const TPageReply file = Get(QString::fromLatin1(path));
        EXPECT_EQ(file.Status, 200) << path;
        EXPECT_EQ(file.Raw->rawHeader("X-Content-Type-Options"), "nosniff") << path;
        total += file.Body.size();
    }
    // The page, its script and its style together stay under 61440 bytes; the fonts are not
    // counted.
    EXPECT_LT(total, 60 * 1024);
}

// Near misses of the paths served: a slash too many, another case or extension, the resource's own
// path, the WebSocket path asked for without an upgrade, and climbs out of the folder, both plain
// and percent-encoded.
TEST_F(ClassPageTest, AnyOtherPathIsNotFound) {
    for (const char* path :
         {"/index.html", "/ws", "/eleve.js/", "/../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd",
          "/classroom/eleve.html", "/:/classroom/eleve.html", "/favicon.ico", "//etc/passwd",
          "/polices/", "/polices/andika.otf", "/polices/Andika-Regular.ttf",
          "/polices/opendyslexic.otf/", "/polices/liberation.ttf", "/polices/eleve.css",
          "/:/classroom/polices/andika.ttf"}) {
        const TPageReply reply = Get(QString::fromLatin1(path));
        EXPECT_EQ(reply.Status, 404) << path;
        // A 404 must not come with the page as its body, which a check of the status alone would
        // let through.
        EXPECT_FALSE(reply.Body.contains("<html")) << path;
    }
}

// The faces a profile's page loads, from the program's resources: the files the build found
// installed, byte for byte.
struct TFaceCase {
    const char* Path;
    const char* Type;
    const char* Installed; // where the build found it
};

class ClassFaceTest : public ClassPageTest, public testing::WithParamInterface<TFaceCase> {};

TEST_P(ClassFaceTest, TheProgramServesItsFaceWithItsTypeAndTheSecurityHeaders) {
    const TFaceCase& c = GetParam();
    // A face the build did not find is not in the program, so its case is skipped, not failed.
    if (PageFile(QString::fromLatin1(c.Path)).isEmpty())
        GTEST_SKIP() << c.Path << ": the build found no " << c.Installed;
    QFile installed(QString::fromLatin1(c.Installed));
    // The installed file is needed as the reference for the body, so the machine running the test
    // must still have it where the build found it.
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly)) << c.Installed;
    const TPageReply face = Get(QString::fromLatin1(c.Path));
    EXPECT_EQ(face.Status, 200);
    EXPECT_EQ(face.Raw->rawHeader("Content-Type"), c.Type);
    EXPECT_EQ(face.Raw->rawHeader("X-Content-Type-Options"), "nosniff");
    EXPECT_TRUE(face.Raw->rawHeader("Content-Security-Policy").startsWith("default-src 'none'"));
    EXPECT_EQ(face.Raw->rawHeader("Referrer-Policy"), "no-referrer");
    EXPECT_EQ(face.Body, installed.readAll());
}

// substr(5) cuts "font/" off the type, which names the cases ttf and otf: GoogleTest accepts no
// slash in a case name, and the names must differ.
INSTANTIATE_TEST_SUITE_P(
    Faces, ClassFaceTest,
    testing::Values(TFaceCase{"/polices/andika.ttf", "font/ttf", ZIFRANO_ANDIKA_FONT},
                    TFaceCase{"/polices/opendyslexic.otf", "font/otf", ZIFRANO_OPENDYSLEXIC_FONT}),
    [](const auto& info) { return std::string(info.param.Type).substr(5); });

// The page may load faces from the program alone.
TEST_F(ClassPageTest, ThePagesFacesComeFromTheProgramAlone) {
    // Looked for with its semicolon: a second source after 'self' would come before it and make
    // the search fail.
    const QByteArray policy = Get(QStringLiteral("/")).Raw->rawHeader("Content-Security-Policy");
    EXPECT_TRUE(policy.contains("font-src 'self';")) << policy.constData();
}

// A profile's style sheet, made from the text form in its query: the face from the program when
// it carries it, by its name alone when not; nothing for a text that is no profile's.
struct TSheetCase {
    // Becomes the name of the case, so letters, digits and underscores only, and unique.
    const char* Label;
    std::string Profile; // the query, before the page encodes it
    int Status;
    std::string Holds;
    // Empty when there is nothing to look for.
    std::string Lacks;
};

class ProfileSheetTest : public ClassPageTest, public testing::WithParamInterface<TSheetCase> {};

TEST_P(ProfileSheetTest, TheProfilesStyleSheetIsMadeFromItsQuery) {
    const TSheetCase& c = GetParam();
    // Encodes all but unreserved characters: "=" becomes %3D, ";" %3B and a space %20, so the
    // whole text travels as one query.
    const QByteArray query = QUrl::toPercentEncoding(QString::fromStdString(c.Profile));
    const TPageReply sheet = Get(QStringLiteral("/profil.css?") + QString::fromLatin1(query));
    EXPECT_EQ(sheet.Status, c.Status);
    // A refusal must hold no style rule, hence no brace; the checks below need a sheet.
    if (c.Status != 200) {
        EXPECT_FALSE(sheet.Body.contains("{"));
        return;
    }
    EXPECT_EQ(sheet.Raw->rawHeader("Content-Type"), "text/css; charset=utf-8");
    EXPECT_EQ(sheet.Raw->rawHeader("X-Content-Type-Options"), "nosniff");
    // The test reads the same text for itself, to work out the colour and the face that the sheet
    // should have.
    const std::optional<TDisplayProfile> profile = ReadProfile(c.Profile);
    ASSERT_TRUE(profile);
    // The start of a rule, left open after the colour, so further properties in it do not break
    // the test.
    const std::string units =
        "html .u { color: " + HexColour(PlaceColour(TPlace::Units, profile->Contrast));
    const std::string face = FaceUrl(profile->Family).toStdString();
    // For a face the program does not carry, the URL is empty and so is the text looked for; an
    // empty text is found in any sheet, so that check then asks for nothing.
    for (const std::string& held :
         {units, c.Holds, face.empty() ? std::string() : "src: url(\"" + face + "\")"})
        EXPECT_TRUE(sheet.Body.contains(held.c_str())) << held << "\n" << sheet.Body.constData();
    if (!c.Lacks.empty()) {
        EXPECT_FALSE(sheet.Body.contains(c.Lacks.c_str())) << sheet.Body.constData();
    }
}

// Two texts give a sheet and two give a 404. The carried face comes without the other one, Andika;
// the one known by name alone comes without any @font-face. "police" has no value, and the last
// text is sound at its start but over 300 characters long.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileSheetTest,
    testing::Values(
        TSheetCase{"ShippedFace", "police=OpenDyslexic;chiffres=milliers;contraste=noir", 200,
                   "html { font-family: \"OpenDyslexic\", \"Liberation Sans\"", "Andika"},
        TSheetCase{"FaceByItsName", "police=Comic Neue;espacement=large", 200,
                   "html { font-family: \"Comic Neue\", \"Liberation Sans\"", "@font-face"},
        TSheetCase{"NotAProfile", "police", 404, "", ""},
        TSheetCase{"TooLong", "police=OpenDyslexic;autre=" + std::string(300, 'x'), 404, "", ""}),
    [](const auto& info) { return std::string(info.param.Label); });

} // namespace

namespace {

// group is the position in the room's list of groups: below, 0 is CE2 and 1 is CM1.
std::string JoinGroup(const std::string& code, const std::string& name, std::int32_t group) {
    return TJsonObject()
        .Add("type", "join")
        .Add("code", code)
        .Add("name", name)
        .Add("group", group)
        .Text();
}

} // namespace

// The two lists differ in length, 2 questions and 1, so the count in a message shows whose list
// the device was given, besides the text itself.
TEST(ClassServerGroupsTest, TwoDevicesInTwoGroupsGetTheirGroupsQuestionsAndResults) {
    TManualQuestionClock clock;
    TClockRandom random(11);
    const std::vector<TQuestion> ce2 = QuestionsOfLines({"7x8=?@?=56", "6x6=?@?=36"});
    const std::vector<TQuestion> cm1 = QuestionsOfLines({"12x12=?@?=144"});
    TClassroom room({{"CE2", ce2}, {"CM1", cm1}}, true, clock, random);
    TClassServer server(room, QHostAddress(QHostAddress::LocalHost), 0, 0);
    ASSERT_TRUE(server.Listening());

    TClassClient lina(server.Port());
    TClassClient tom(server.Port());
    ASSERT_TRUE(lina.Connected());
    ASSERT_TRUE(tom.Connected());
    // Without a group, the page is told the groups' names to ask the pupil.
    lina.Send(Join(room.Code(), "Lina"));
    const TJson asked = lina.Next();
    EXPECT_EQ(TClassClient::Field(asked, "reason"), "group");
    ASSERT_NE(asked.Member("groups"), nullptr);
    ASSERT_EQ(asked.Member("groups")->Items.size(), 2u);
    EXPECT_EQ(asked.Member("groups")->Items[1].Text, "CM1");
    // The refusal leaves the connection usable: the same device asks again, now with its group.
    lina.Send(JoinGroup(room.Code(), "Lina", 0));
    // NextOf passes over messages of other types, so the one that follows each join need not be
    // read by hand.
    const std::string linaToken = TClassClient::Field(lina.NextOf("joined"), "token");
    tom.Send(JoinGroup(room.Code(), "Tom", 1));
    const std::string tomToken = TClassClient::Field(tom.NextOf("joined"), "token");
    ASSERT_EQ(room.PupilsOf(0), 1);
    ASSERT_EQ(room.PupilsOf(1), 1);

    // Each group has its own step: the last argument says whose it is, so the same index 0 asks
    // 7x8 of one and 12x12 of the other.
    server.Send(room.Show({TState::Open, 0, std::nullopt, 0s, false}, 0));
    server.Send(room.Show({TState::Open, 0, std::nullopt, 0s, false}, 1));
    const TJson linaQuestion = lina.NextOf("question");
    const TJson tomQuestion = tom.NextOf("question");
    EXPECT_EQ(TClassClient::Field(linaQuestion, "text"), ce2[0].Shown);
    EXPECT_EQ(linaQuestion.Member("count")->Number, 2);
    EXPECT_EQ(TClassClient::Field(tomQuestion, "text"), cm1[0].Shown);
    EXPECT_EQ(tomQuestion.Member("count")->Number, 1);

    lina.Send(Answer(linaToken, 0, "56", 1));
    tom.Send(Answer(tomToken, 0, "144", 1));
    EXPECT_TRUE(lina.NextOf("ack").Member("ok")->Bool);
    EXPECT_TRUE(tom.NextOf("ack").Member("ok")->Bool);

    // CE2 moves on; CM1's device hears nothing of it.
    const std::size_t tomHeard = tom.Received.size();
    // tomHeard was taken just before this, so a message that went to the wrong group would show in
    // the count checked after the results.
    server.Send(room.Show({TState::Open, 1, std::nullopt, 0s, false}, 0));
    EXPECT_EQ(TClassClient::Field(lina.NextOf("question"), "text"), ce2[1].Shown);

    server.Send(room.Finish());
    const TJson linaResult = lina.NextOf("result");
    const TJson tomResult = tom.NextOf("result");
    // Exactly one more message, the result: CE2's second question did not reach this device.
    EXPECT_EQ(tom.Received.size(), tomHeard + 1);
    // 6x6 was asked and left unanswered, so it is in the count of 2 but not among the right ones.
    EXPECT_EQ(linaResult.Member("right")->Number, 1);
    EXPECT_EQ(linaResult.Member("count")->Number, 2);
    EXPECT_EQ(tomResult.Member("right")->Number, 1);
    EXPECT_EQ(tomResult.Member("count")->Number, 1);
    EXPECT_EQ(tomResult.Member("corrections")->Items[0].Member("text")->Text, cm1[0].Corrected);
}

// A séance of the class's list, over real connections: the page opened is told to offer the
// list, a name not on it is refused with the list and why, and a name is one device's.
TEST(ClassListServerTest, OnlyTheListsNamesJoinEachOnOneDevice) {
    TManualQuestionClock clock;
    TClockRandom random{11};
    TClassroom room(QuestionsOfLines({"7x8=?@?=56"}), true, clock, random, {},
                    {"Lina", "Tom", "Zoé"});
    TClassServer server(room, QHostAddress(QHostAddress::LocalHost), 0, 0);
    ASSERT_TRUE(server.Listening());

    TClassClient lina(server.Port());
    ASSERT_TRUE(lina.Connected());
    // Sent before any join, so the answer depends on the room alone.
    lina.Send(R"({"type":"hello"})");
    EXPECT_TRUE(lina.Next().Member("names")->Bool);
    lina.Send(Join(room.Code(), "Léa"));
    const TJson unlisted = lina.Next();
    EXPECT_EQ(TClassClient::Field(unlisted, "reason"), "unlisted");
    EXPECT_EQ(TClassClient::Field(unlisted, "message"),
              "Ce prénom n\u2019est pas dans la liste de la classe");
    ASSERT_NE(unlisted.Member("names"), nullptr);
    ASSERT_EQ(unlisted.Member("names")->Items.size(), 3u);
    // The names keep the order of the class's list, so the third is Zoé.
    EXPECT_EQ(TClassClient::Field(unlisted.Member("names")->Items[2], "name"), "Zoé");
    // A refused name takes no place, and the same connection can then join under a listed one.
    EXPECT_TRUE(room.Pupils().empty());
    lina.Send(Join(room.Code(), "Lina"));
    const TJson joined = lina.Next();
    EXPECT_EQ(TClassClient::Field(joined, "type"), "joined");
    EXPECT_EQ(TClassClient::Field(joined, "name"), "Lina");

    TClassClient other(server.Port());
    ASSERT_TRUE(other.Connected());
    other.Send(Join(room.Code(), "Lina"));
    const TJson taken = other.Next();
    EXPECT_EQ(TClassClient::Field(taken, "reason"), "taken");
    EXPECT_EQ(TClassClient::Field(taken, "message"),
              "Ce prénom est déjà pris sur un autre appareil");
    // Each name comes with whether a device has it: Lina's is taken, Tom's is still free.
    EXPECT_TRUE(taken.Member("names")->Items[0].Member("taken")->Bool);
    EXPECT_FALSE(taken.Member("names")->Items[1].Member("taken")->Bool);
    // The second device was refused without disturbing the first, which keeps its place.
    EXPECT_EQ(room.Pupils().size(), 1u);
}

#pragma once

#include "ClassClient.h"
#include "ClassSeance.h"
#include "ClassSession.h"
#include "JoinScreen.h"
#include "SeanceFixture.h"

#include <QSettings>

#include <memory>
#include <string>

// A séance that the class answers from devices: the server on 127.0.0.1 alone, on a port the
// system gives, and real WebSocket clients as the pupils' devices.
class ClassSeanceTest : public SeanceTest {
protected:
    void SetUp() override {
        services.ClassOnLoopback = true;
        SeanceTest::SetUp();
        TSettings().SetClassPort(0);
    }

    // A séance of `count` additions with the devices, from its dialog.
    void LaunchClass(int count, int seconds = 0, bool corrections = true) {
        CreateAdditions(count);
        Launch([=](TSeanceDialog& d) {
            d.Seconds->setValue(seconds);
            d.DevicesBox->setChecked(true);
            d.DeviceCorrectionsBox->setChecked(corrections);
        });
    }
    TClassSession& Session() const { return form->ClassSeance()->Session(); }
    const TClassroom& Room() const { return Session().Class(); }

    // A device that has joined; its token.
    std::string Join(TClassClient& device, const std::string& name) {
        EXPECT_TRUE(device.Connected());
        device.Send(
            TJsonObject().Add("type", "join").Add("code", Room().Code()).Add("name", name).Text());
        const TJson joined = device.Next();
        EXPECT_EQ(TClassClient::Field(joined, "type"), "joined");
        device.Next(); // where the séance is
        return TClassClient::Field(joined, "token");
    }
    static std::string AnswerMessage(const std::string& token, std::int32_t question,
                                     const std::string& answer, std::int64_t id) {
        return TJsonObject()
            .Add("type", "answer")
            .Add("token", token)
            .Add("question", question)
            .Add("answer", answer)
            .Add("id", id)
            .Text();
    }
    // The answer to a question of the set, as a pupil types it.
    std::string RightAnswer(std::size_t question) const {
        return QuestionsOfSet(form->ExerciseSet())[question].Expected.Text;
    }
    std::unique_ptr<TClassClient> Device() {
        return std::make_unique<TClassClient>(Session().Port());
    }
};

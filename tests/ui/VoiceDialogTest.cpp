#include "VoiceDialog.h"
#include "SeanceFixture.h"

#include <QComboBox>
#include <QSlider>

#include <deque>

namespace {

// The choices of the voice's dialog, by their controls.
struct TShownChoice {
    QStringList Voices;
    QString Voice;
    int Rate;
    int Volume;
};

} // namespace

// A window whose "Séance" › "Voix…" is opened, looked at and closed by the test.
class VoiceDialogTest : public SeanceTest {
protected:
    // The menu item, then choose on the open dialog, then its button.
    void OpenVoices(const std::function<void(TVoiceDialog&)>& choose,
                    const char* button = Role::Voix::Valider) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<TVoiceDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), QString::fromLatin1(Role::Voix::Dialogue));
            seen = true;
            choose(*dialog);
            dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        });
        Find<QAction>(Role::VoixMenu)->trigger();
        EXPECT_TRUE(seen) << "\"Voix…\" opens the dialog";
        // The window manager gives the window back its activation; the offscreen platform not.
        QApplication::setActiveWindow(form.get());
    }
    template <class T> static T* In(const TVoiceDialog& dialog, const char* name) {
        T* control = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static TShownChoice Shown(const TVoiceDialog& dialog) {
        auto* list = In<QComboBox>(dialog, Role::Voix::Liste);
        QStringList voices;
        for (int i = 0; i < list->count(); ++i)
            voices << list->itemText(i);
        return {voices, list->currentText(), In<QSlider>(dialog, Role::Voix::Debit)->value(),
                In<QSlider>(dialog, Role::Voix::Volume)->value()};
    }
    static void Pick(TVoiceDialog& dialog, const QString& voice, int rate, int volume) {
        auto* list = In<QComboBox>(dialog, Role::Voix::Liste);
        list->setCurrentIndex(list->findText(voice));
        In<QSlider>(dialog, Role::Voix::Debit)->setValue(rate);
        In<QSlider>(dialog, Role::Voix::Volume)->setValue(volume);
    }
    // A window of its own, as at the next start, with a fresh voice.
    TRecordingVoice& NewWindow(bool present = true) {
        TRecordingVoice& next = nextVoices.emplace_back();
        next.Present = present;
        services.Voice = &next;
        ShowNewForm();
        QApplication::setActiveWindow(form.get()); // keys go to the active window
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return next;
    }

    std::deque<TRecordingVoice> nextVoices; // outlive the window, which the fixture closes
};

TEST_F(VoiceDialogTest, TheMenuItemIsInTheSeanceMenu) {
    auto* item = Find<QAction>(Role::VoixMenu);
    EXPECT_EQ(item->text(), QStringLiteral("Voix…"));
    auto* menu = form->findChild<QMenu*>(QStringLiteral("Seance1"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("Séance"));
    EXPECT_TRUE(menu->actions().contains(item));
    EXPECT_TRUE(item->isEnabled()) << "with nothing to show as well";
}

// The list is the French voices found; "Essayer" says the sample with what the dialog shows,
// before "OK"; "OK" leaves the voice so.
TEST_F(VoiceDialogTest, EssayerSaysTheSampleWithTheVoiceRateAndVolumeChosen) {
    OpenVoices([&](TVoiceDialog& dialog) {
        const TShownChoice shown = Shown(dialog);
        EXPECT_EQ(shown.Voices, voice.FrenchVoices());
        EXPECT_EQ(shown.Voice, voice.Voices.front()) << "the voice in use";
        EXPECT_EQ(shown.Rate, 0);
        EXPECT_EQ(shown.Volume, 100);
        EXPECT_FALSE(In<QLabel>(dialog, Role::Voix::Note)->isVisibleTo(&dialog));
        Pick(dialog, voice.Voices[1], 5, 40);
        EXPECT_TRUE(voice.Sentences.isEmpty()) << "nothing said before \"Essayer\"";
        QTest::mouseClick(In<QPushButton>(dialog, Role::Voix::Essayer), Qt::LeftButton);
        ASSERT_EQ(voice.Sentences, QStringList{QStringLiteral("7 fois 8 égale 56")});
        EXPECT_EQ(voice.SaidWith.last(), (TVoiceChoice{voice.Voices[1], 0.5, 0.4}));
        Pick(dialog, voice.Voices[2], -10, 100);
        QTest::mouseClick(In<QPushButton>(dialog, Role::Voix::Essayer), Qt::LeftButton);
        EXPECT_EQ(voice.Sentences.size(), 2);
        EXPECT_EQ(voice.SaidWith.last(), (TVoiceChoice{voice.Voices[2], -1, 1}));
        Pick(dialog, voice.Voices[1], 3, 0);
    });
    EXPECT_EQ(voice.Choice(), (TVoiceChoice{voice.Voices[1], 0.3, 0}));
    EXPECT_EQ(voice.Sentences.size(), 2) << "\"OK\" says nothing";
}

// "Annuler" puts the voice back as it was, though "Essayer" changed it, and keeps nothing.
TEST_F(VoiceDialogTest, AnnulerPutsBackTheVoiceBefore) {
    const TVoiceChoice before = voice.Choice();
    OpenVoices(
        [&](TVoiceDialog& dialog) {
            Pick(dialog, voice.Voices[2], 8, 20);
            QTest::mouseClick(In<QPushButton>(dialog, Role::Voix::Essayer), Qt::LeftButton);
            EXPECT_EQ(voice.SaidWith.last().Name, voice.Voices[2]);
        },
        Role::Voix::Annuler);
    EXPECT_EQ(voice.Choice(), before);
    OpenVoices([&](TVoiceDialog& dialog) {
        const TShownChoice shown = Shown(dialog);
        EXPECT_EQ(shown.Voice, before.Name);
        EXPECT_EQ(shown.Rate, 0);
        EXPECT_EQ(shown.Volume, 100);
    });
}

// The choice is the next window's: its dialog shows it and its séance speaks with it.
TEST_F(VoiceDialogTest, TheChoiceIsRememberedForTheNextWindow) {
    OpenVoices([&](TVoiceDialog& dialog) { Pick(dialog, voice.Voices[2], -3, 70); });
    const TVoiceChoice chosen{voice.Voices[2], -0.3, 0.7};
    TRecordingVoice& next = NewWindow();
    EXPECT_EQ(next.Choice(), chosen) << "given to the voice as it is made";
    OpenVoices([&](TVoiceDialog& dialog) {
        const TShownChoice shown = Shown(dialog);
        EXPECT_EQ(shown.Voice, chosen.Name);
        EXPECT_EQ(shown.Rate, -3);
        EXPECT_EQ(shown.Volume, 70);
    });
    CreateAdditions(2);
    Launch([](TSeanceDialog& d) { d.ReadAloudBox->setChecked(true); });
    ASSERT_EQ(next.SaidWith.size(), 1);
    EXPECT_EQ(next.SaidWith.front(), chosen);
}

// Without a French voice nothing can be chosen or tried, every control says what to install,
// and a choice made before is kept for when the voice is back.
TEST_F(VoiceDialogTest, WithoutAVoiceAllIsDisabledAndTheChoiceBeforeIsKept) {
    OpenVoices([&](TVoiceDialog& dialog) { Pick(dialog, voice.Voices[1], 4, 60); });
    const TVoiceChoice chosen = voice.Choice();
    TRecordingVoice& none = NewWindow(false);
    OpenVoices([&](TVoiceDialog& dialog) {
        EXPECT_TRUE(Shown(dialog).Voices.isEmpty());
        EXPECT_TRUE(In<QLabel>(dialog, Role::Voix::Note)->isVisibleTo(&dialog));
        EXPECT_TRUE(In<QLabel>(dialog, Role::Voix::Note)
                        ->text()
                        .contains(QStringLiteral("speech-dispatcher-espeak-ng")));
        for (const char* name :
             {Role::Voix::Liste, Role::Voix::Debit, Role::Voix::Volume, Role::Voix::Essayer}) {
            auto* control = In<QWidget>(dialog, name);
            EXPECT_FALSE(control->isEnabled()) << name;
            EXPECT_TRUE(control->toolTip().contains(QStringLiteral("speech-dispatcher-espeak-ng")))
                << name;
        }
        QTest::mouseClick(In<QPushButton>(dialog, Role::Voix::Essayer), Qt::LeftButton);
    });
    EXPECT_TRUE(none.Sentences.isEmpty());
    EXPECT_EQ(NewWindow().Choice(), chosen);
}

// The window over a voice whose server the test holds: the dialogs open at once and say that the
// voice is looked for, then offer it; a voice that stops answering is noted and dropped, and the
// séance goes on silent.

#include "AsyncVoice.h"
#include "EventWait.h"
#include "FakeSpeech.h"
#include "SeanceFixture.h"
#include "VoiceDialog.h"

#include <QComboBox>
#include <QSlider>
#include <QStatusBar>

#include <memory>
#include <ostream>

namespace {

using namespace std::chrono_literals;

const QString kLooking = QStringLiteral("Recherche de la voix…");

class VoiceSearchTest : public SeanceTest {
protected:
    void SetUp() override {
        asyncVoice =
            std::make_unique<TAsyncVoice>(FakeEngine(speech), [this] { return clock.Now(); });
        services.Voice = asyncVoice.get();
        SeanceTest::SetUp();
    }
    void TearDown() override {
        speech->Open();
        SeanceTest::TearDown(); // the window, and a séance with it, before their voice
        asyncVoice.reset();
        EXPECT_EQ(speech->CallsFromWindowThread(), 0) << "the window's thread called the server";
    }

    // The dialog that open brings, looked at by look while it is open, then cancelled.
    void OnDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& look) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            look(*dialog);
            dialog->reject();
        });
        open();
        EXPECT_TRUE(seen) << "the dialog opened";
        QApplication::setActiveWindow(form.get());
    }
    template <class T> static T* In(const QDialog& dialog, const char* name) {
        T* control = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    std::shared_ptr<TFakeSpeech> speech = std::make_shared<TFakeSpeech>();
    std::unique_ptr<TAsyncVoice> asyncVoice;
};

// The séance's dialog and the practice one offer reading aloud alike.
struct TReadAloudDialog {
    const char* Name;
    Qt::Key Key;
    const char* Remembered; // the setting of the option
    const char* Option;
    const char* Looking;
};

void PrintTo(const TReadAloudDialog& dialog, std::ostream* out) {
    *out << dialog.Name;
}

class ReadAloudSearch : public VoiceSearchTest,
                        public ::testing::WithParamInterface<TReadAloudDialog> {
protected:
    // The dialog of the case, with reading aloud remembered ticked or clear.
    void OnReadAloudDialog(bool remembered,
                           const std::function<void(QDialog&, QCheckBox&, QLabel&)>& look) {
        CreateAdditions(2);
        QSettings().setValue(QString::fromLatin1(GetParam().Remembered), remembered);
        OnDialog([&] { QTest::keyClick(form.get(), GetParam().Key); },
                 [&](QDialog& dialog) {
                     auto* option = In<QCheckBox>(dialog, GetParam().Option);
                     auto* looking = In<QLabel>(dialog, GetParam().Looking);
                     ASSERT_TRUE(option && looking);
                     look(dialog, *option, *looking);
                 });
    }
};

const TReadAloudDialog kReadAloudDialogs[] = {
    {"Seance", Qt::Key_F6, "seance/voix", Role::Seance::Voix, Role::Seance::VoixRecherche},
    {"Entrainement", Qt::Key_F7, "entrainement/voix", Role::Entrainement::Voix,
     Role::Entrainement::VoixRecherche},
};

// The dialog is open while the server still holds the voice's making: the option, remembered
// ticked, says that the voice is looked for, then is simply there once the voice has answered.
TEST_P(ReadAloudSearch, OpensAtOnceSaysTheVoiceIsLookedForThenOffersIt) {
    speech->Close();
    OnReadAloudDialog(true, [&](QDialog& dialog, QCheckBox& option, QLabel& looking) {
        ASSERT_TRUE(speech->WaitForCall(QStringLiteral("make"))) << "a ticked option seeks it";
        EXPECT_EQ(asyncVoice->State(), TVoiceState::Looking);
        EXPECT_TRUE(looking.isVisibleTo(&dialog));
        EXPECT_EQ(looking.text(), kLooking);
        EXPECT_TRUE(option.isChecked());
        EXPECT_TRUE(option.isEnabled()) << "the choice stays the user's meanwhile";

        speech->Open();
        ASSERT_TRUE(RunUntil([&] { return !looking.isVisibleTo(&dialog); }));
        EXPECT_EQ(asyncVoice->State(), TVoiceState::Ready);
        EXPECT_TRUE(option.isChecked());
        EXPECT_TRUE(option.isEnabled());
        EXPECT_TRUE(option.toolTip().isEmpty());
    });
}

// A server without a French voice: once it has answered, the option is cleared, disabled and
// says what to install.
TEST_P(ReadAloudSearch, WithoutAFrenchVoiceTheOptionTellsWhatToInstallOnceTheVoiceAnswers) {
    speech->Voices.clear();
    speech->Close();
    OnReadAloudDialog(true, [&](QDialog& dialog, QCheckBox& option, QLabel& looking) {
        EXPECT_TRUE(looking.isVisibleTo(&dialog));
        speech->Open();
        ASSERT_TRUE(RunUntil([&] { return !looking.isVisibleTo(&dialog); }));
        EXPECT_FALSE(option.isEnabled());
        EXPECT_FALSE(option.isChecked());
        EXPECT_TRUE(option.toolTip().contains(QStringLiteral("speech-dispatcher-espeak-ng")));
    });
}

// Opened with the option clear, the dialog starts no speech server; ticking it does.
TEST_P(ReadAloudSearch, AClearOptionSeeksNoVoiceUntilItIsTicked) {
    speech->Close();
    OnReadAloudDialog(false, [&](QDialog& dialog, QCheckBox& option, QLabel& looking) {
        QApplication::processEvents();
        EXPECT_EQ(asyncVoice->State(), TVoiceState::Unsought);
        EXPECT_TRUE(speech->Calls().isEmpty());
        EXPECT_TRUE(option.isEnabled());
        EXPECT_FALSE(looking.isVisibleTo(&dialog));

        option.setChecked(true);
        EXPECT_EQ(asyncVoice->State(), TVoiceState::Looking);
        EXPECT_TRUE(looking.isVisibleTo(&dialog));
        EXPECT_TRUE(speech->WaitForCall(QStringLiteral("make")));
    });
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ReadAloudSearch, ::testing::ValuesIn(kReadAloudDialogs),
                         [](const auto& info) { return std::string(info.param.Name); });

// "Voix…" opens while the server holds the voice's making, says so with everything disabled,
// and fills its list once the voice answers.
TEST_F(VoiceSearchTest, VoixOpensAtOnceAndFillsItsListWhenTheVoiceAnswers) {
    speech->Close();
    OnDialog([&] { Find<QAction>(Role::VoixMenu)->trigger(); },
             [&](QDialog& dialog) {
                 auto* note = In<QLabel>(dialog, Role::Voix::Note);
                 auto* list = In<QComboBox>(dialog, Role::Voix::Liste);
                 ASSERT_TRUE(note && list);
                 ASSERT_TRUE(speech->WaitForCall(QStringLiteral("make")));
                 EXPECT_TRUE(note->isVisibleTo(&dialog));
                 EXPECT_EQ(note->text(), kLooking);
                 EXPECT_EQ(list->count(), 0);
                 for (const char* name : {Role::Voix::Liste, Role::Voix::Debit, Role::Voix::Volume,
                                          Role::Voix::Essayer})
                     EXPECT_FALSE(In<QWidget>(dialog, name)->isEnabled()) << name;

                 speech->Open();
                 ASSERT_TRUE(RunUntil([&] { return list->count() > 0; }));
                 QStringList shown;
                 for (int i = 0; i < list->count(); ++i)
                     shown << list->itemText(i);
                 EXPECT_EQ(shown, QStringList({QStringLiteral("Français (France)"),
                                               QStringLiteral("Français (Belgique)")}));
                 EXPECT_EQ(list->currentText(), QStringLiteral("Français (France)"));
                 EXPECT_FALSE(note->isVisibleTo(&dialog));
                 for (const char* name : {Role::Voix::Liste, Role::Voix::Debit, Role::Voix::Volume,
                                          Role::Voix::Essayer})
                     EXPECT_TRUE(In<QWidget>(dialog, name)->isEnabled()) << name;
             });
}

// Escape ends a séance read aloud at once while the server holds what it was asked.
TEST_F(VoiceSearchTest, EscapeEndsTheSeanceWhileTheServerHoldsItsCall) {
    CreateAdditions(2);
    speech->Close();
    Launch([](TSeanceDialog& d) { d.ReadAloudBox->setChecked(true); });
    ASSERT_NE(Run(), nullptr);
    ASSERT_TRUE(speech->WaitForCall(QStringLiteral("make")));
    Press(Projection(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Run(), nullptr);
    EXPECT_EQ(asyncVoice->State(), TVoiceState::Looking) << "not dropped: ended before its limit";
}

// A server that never answers: 3 s after the question waited for its sentence, the voice is
// dropped with a note in the window, and the question's time runs; the next dialogs no longer
// offer reading aloud, and say why.
TEST_F(VoiceSearchTest, AVoiceThatStopsAnsweringIsNotedAndTheSeanceGoesOnSilent) {
    CreateAdditions(2);
    speech->Close();
    Launch([](TSeanceDialog& d) {
        d.Seconds->setValue(10);
        d.ReadAloudBox->setChecked(true);
    });
    ASSERT_NE(Run(), nullptr);
    EXPECT_TRUE(Run()->ReadsAloud());
    EXPECT_FALSE(Run()->State().Deadline()) << "the question waits for its sentence";
    auto* bar = Find<QStatusBar>(Role::BarreEtat);
    EXPECT_TRUE(bar->isHidden());

    clock.Advance(TAsyncVoice::kAnswerLimit - 1ms);
    asyncVoice->CheckLimits();
    EXPECT_FALSE(Run()->State().Deadline());
    clock.Advance(1ms);
    asyncVoice->CheckLimits();
    EXPECT_EQ(asyncVoice->State(), TVoiceState::Dropped);
    EXPECT_TRUE(Run()->State().Deadline()) << "the question's time runs";
    EXPECT_EQ(Run()->State().Remaining(), 10s);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(Text(Role::NoteVoix),
              QStringLiteral("La voix ne répond pas\u202F: lecture à voix haute désactivée"));

    Wait(10s);
    QApplication::processEvents(); // its sentence counts as said, from the event loop
    EXPECT_EQ(Run()->State().View().Index, 1) << "the next question, silent";
    EXPECT_TRUE(Run()->State().Deadline()) << "which does not wait for a sentence";
    Press(Projection(), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_EQ(Run(), nullptr);

    Launch(
        [](TSeanceDialog& d) {
            EXPECT_FALSE(d.ReadAloudBox->isEnabled());
            EXPECT_FALSE(d.ReadAloudBox->isChecked());
            EXPECT_EQ(
                d.ReadAloudBox->toolTip(),
                QStringLiteral("La voix ne répond pas\u202F: lecture à voix haute désactivée"));
        },
        Role::Seance::Annuler);
    EXPECT_FALSE(bar->isHidden()) << "the note stays for the run";
}

} // namespace

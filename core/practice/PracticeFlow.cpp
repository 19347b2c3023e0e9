/*
 * Leads a pupil through a round of questions as a small state machine: Question, Correction after
 * a wrong answer, then End. Enter, DontKnow and Update each get an answer recorded by the current
 * TPracticeRound and hand it to AfterAnswer, which picks the next stage. Every change of stage
 * passes through Go, which keeps the counters step_ and ended_ in line with it. A test differs
 * throughout: it shows no correction and can be neither redone nor restarted.
 */
#include "PracticeFlow.h"

#include "ExpectedAnswer.h"

#include <stdexcept>

TPracticeMaterial PracticeMaterial(std::vector<TQuestion> questions) {
    TPracticeMaterial material;
    for (TQuestion& question : questions) {
        // A question with no expected text could not be marked, so it is left out and counted in
        // Skipped.
        if (question.Expected.Text.empty())
            ++material.Skipped;
        else
            material.Questions.push_back(std::move(question));
    }
    return material;
}

TPracticeMaterial PracticeMaterial(TDrawnQuestions drawn) {
    TPracticeMaterial material = PracticeMaterial(std::move(drawn.Questions));
    material.Notes = std::move(drawn.Notes);
    // The stock note is added only when the draw left no note of its own to explain the empty
    // list.
    if (material.Questions.empty() && material.Notes.empty())
        material.Notes.emplace_back("Ce préréglage ne demande aucun exercice.");
    return material;
}

TPracticeFlow::TPracticeFlow(TPracticeMaterial material, std::int32_t seconds, bool startWhenSaid,
                             const TQuestionClock& clock, TRandomSource& random, TDraw draw,
                             TRoundKind kind, TTimeFactor time)
    : material_(std::move(material)), secondsPerQuestion_(seconds), time_(time),
      startWhenSaid_(startWhenSaid), clock_(clock), random_(random), draw_(std::move(draw)),
      kind_(kind) {
    Start(InOrder(static_cast<std::int32_t>(material_.Questions.size())));
}

// order holds indexes into material_.Questions, so material_ must already be the one the round is
// to use. A round that is finished as soon as it is built opens on End.
void TPracticeFlow::Start(std::vector<std::int32_t> order) {
    round_ = std::make_unique<TPracticeRound>(
        material_.Questions, std::move(order), secondsPerQuestion_, clock_, startWhenSaid_,
        kind_ == TRoundKind::Test ? TRoundTime::Whole : TRoundTime::PerQuestion, time_);
    justRight_ = false;
    Go(round_->Finished() ? TPracticeStage::End : TPracticeStage::Question);
}

void TPracticeFlow::Go(TPracticeStage stage) {
    stage_ = stage;
    // Counts each entry into a stage, even from Question to Question after a right answer, when
    // stage_ alone shows no change.
    ++step_;
    if (stage == TPracticeStage::End)
        ++ended_;
}

const TQuestion& TPracticeFlow::Current() const {
    // By now the round has moved on to its next question, so the one being corrected is found
    // through the last answer.
    if (stage_ == TPracticeStage::Correction)
        return material_.Questions.at(static_cast<std::size_t>(Corrected().Question));
    return round_->Current();
}

const TPracticeAnswer& TPracticeFlow::Corrected() const {
    if (stage_ != TPracticeStage::Correction)
        throw std::logic_error("no correction on screen");
    return round_->Answers().back();
}

std::string TPracticeFlow::Verdict() const {
    return Corrected().TimedOut ? "Temps écoulé\u202F: " : "Non\u202F: ";
}

void TPracticeFlow::AfterAnswer(const TPracticeAnswer& answer) {
    if (kind_ == TRoundKind::Test) {
        // Nothing of the answer is said before the end.
        Go(round_->Finished() ? TPracticeStage::End : TPracticeStage::Question);
        return;
    }
    // A wrong answer goes to Correction even when it was the last; Enter then finds the round
    // finished and goes to End.
    justRight_ = answer.Right;
    if (!answer.Right)
        Go(TPracticeStage::Correction);
    else
        Go(round_->Finished() ? TPracticeStage::End : TPracticeStage::Question);
}

bool TPracticeFlow::Enter(std::string_view typed) {
    switch (stage_) {
    case TPracticeStage::Question:
        // A blank entry leaves the question open and is not marked wrong; DontKnow is the way to
        // give no answer.
        if (Trimmed(typed).empty())
            return false;
        AfterAnswer(round_->Answer(typed));
        return true;
    case TPracticeStage::Correction:
        justRight_ = false;
        if (round_->Finished()) {
            Go(TPracticeStage::End);
            return true;
        }
        round_->RestartTime(); // the pupil read the correction: the next question's time afresh
        Go(TPracticeStage::Question);
        return true;
    case TPracticeStage::End:
        return false;
    }
    return false;
}

bool TPracticeFlow::DontKnow() {
    if (stage_ != TPracticeStage::Question)
        return false;
    AfterAnswer(round_->Answer({})); // nothing given is wrong
    return true;
}

bool TPracticeFlow::Update() {
    // The round's time is looked at only during a question, so none can run out while a correction
    // is being read.
    if (stage_ != TPracticeStage::Question || !round_->Update())
        return false;
    AfterAnswer(round_->Answers().back());
    return true;
}

void TPracticeFlow::Said() {
    if (stage_ == TPracticeStage::Question)
        round_->Said();
}

void TPracticeFlow::Redo() {
    if (kind_ == TRoundKind::Test || round_->Missed().empty())
        return;
    // The missed questions are copied into a shuffled list before Start replaces the round they
    // come from. Redoing again then asks only what was missed in that shorter round.
    Start(Shuffled(round_->Missed(), random_));
}

void TPracticeFlow::Restart() {
    if (kind_ == TRoundKind::Test)
        return;
    // With a draw the questions, notes and skipped count are all replaced, and the order below is
    // built from the new size. Without one the same questions come back in their first order.
    if (draw_)
        material_ = draw_(random_);
    Start(InOrder(static_cast<std::int32_t>(material_.Questions.size())));
}

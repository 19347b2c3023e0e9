#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the user says of edits not yet saved, before they would be lost.
enum class TUnsavedAnswer { Save, Discard, Cancel };

// Asks it; the default is a question box with "Enregistrer", "Ne pas enregistrer" and "Annuler"
// (Escape), tests put a script in its place.
class TUnsavedQuestion {
public:
    virtual ~TUnsavedQuestion() = default;
    // Of a file: "Le fichier « lundi.zfo » a été modifié."
    virtual TUnsavedAnswer Ask(const QString& fileName, QWidget* parent) = 0;
    // Of anything else, in its own words ("Enregistrer les modifications de l'échelle « … » ?").
    virtual TUnsavedAnswer AskQuestion(const QString& question, QWidget* parent) = 0;
};

// The question in use; SetUnsavedQuestion(nullptr) puts back the box.
TUnsavedQuestion& UnsavedQuestion();
void SetUnsavedQuestion(TUnsavedQuestion* question);

// What an answer leaves: true when the edits may go, saved by save or given up; false for
// "Annuler", and when save failed (reported), so that nothing is lost.
[[nodiscard]] bool Settled(TUnsavedAnswer answer, const std::function<void()>& save);

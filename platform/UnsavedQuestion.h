#pragma once

#include <QString>

class QWidget;

// What the user says of edits not yet saved, before they would be lost.
enum class TUnsavedAnswer { Save, Discard, Cancel };

// Asks it; the default is a question box with "Enregistrer", "Ne pas enregistrer" and "Annuler"
// (Escape), tests put a script in its place.
class TUnsavedQuestion {
public:
    virtual ~TUnsavedQuestion() = default;
    virtual TUnsavedAnswer Ask(const QString& fileName, QWidget* parent) = 0;
};

// The question in use; SetUnsavedQuestion(nullptr) puts back the box.
TUnsavedQuestion& UnsavedQuestion();
void SetUnsavedQuestion(TUnsavedQuestion* question);

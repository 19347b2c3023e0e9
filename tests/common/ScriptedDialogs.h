#pragma once

#include "FileDialog.h"
#include "UnsavedQuestion.h"

#include <QFileInfo>

#include <deque>
#include <optional>
#include <vector>

// Answers dialogs from a script, cancelling once it runs out, and keeps what each was asked.
// A save dialog that confirms replacing a file asks, for a name of an existing file, the next
// of Confirmations (yes when none is left, as a user who meant it): "No" goes back to the
// dialog, which the script then cancels, as a user who thought better of it.
class TScriptedDialogs final : public TDialogBackend {
public:
    std::optional<QString> Run(const TDialogRequest& request, QWidget*) override {
        Requests.push_back(request);
        if (Answers.empty())
            return std::nullopt;
        std::optional<QString> answer = Answers.front();
        Answers.pop_front();
        if (answer && request.ConfirmOverwrite) {
            // As Qt's dialog, the default suffix is added before it looks for the file.
            QString target = *answer;
            if (!request.DefaultExt.isEmpty() && QFileInfo(target).suffix().isEmpty())
                target += u'.' + request.DefaultExt;
            if (QFileInfo::exists(target)) {
                Asked.push_back(target);
                const bool yes = Confirmations.empty() || Confirmations.front();
                if (!Confirmations.empty())
                    Confirmations.pop_front();
                if (!yes)
                    return std::nullopt;
            }
        }
        return answer;
    }
    std::deque<std::optional<QString>> Answers;
    std::deque<bool> Confirmations;
    std::vector<TDialogRequest> Requests;
    std::vector<QString> Asked; // the files whose replacing was confirmed or refused
};

// Answers the question about unsaved edits from a script, then with Fallback, and keeps the
// names (or the questions) it was asked about.
class TScriptedQuestion final : public TUnsavedQuestion {
public:
    TUnsavedAnswer Ask(const QString& fileName, QWidget* parent) override {
        return AskQuestion(fileName, parent);
    }
    TUnsavedAnswer AskQuestion(const QString& question, QWidget*) override {
        Asked.push_back(question);
        if (Answers.empty())
            return Fallback;
        const TUnsavedAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    std::deque<TUnsavedAnswer> Answers;
    TUnsavedAnswer Fallback = TUnsavedAnswer::Discard;
    std::vector<QString> Asked;
};

#pragma once

#include "FileDialog.h"

#include <deque>
#include <optional>
#include <vector>

// Answers dialogs from a script, cancelling once it runs out, and keeps what each was asked.
class TScriptedDialogs final : public TDialogBackend {
public:
    std::optional<QString> Run(const TDialogRequest& request, QWidget*) override {
        Requests.push_back(request);
        if (Answers.empty())
            return std::nullopt;
        std::optional<QString> answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    std::deque<std::optional<QString>> Answers;
    std::vector<TDialogRequest> Requests;
};

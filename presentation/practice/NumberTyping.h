#pragma once

#include <QValidator>

// The answer field of a number: what it takes is the core's rule of typing (AcceptableTyping),
// digits with a leading minus, a decimal comma or point, a fraction's bar. Every text on its
// way to a number is acceptable, so that Enter always hands it over for marking.
class TNumberTyping final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;
};

/*
 * Refuses each edit that breaks the core's typing rule, with no intermediate state.
 */
#include "NumberTyping.h"

#include "AnswerCheck.h"

QValidator::State TNumberTyping::validate(QString& input, int&) const {
    return AcceptableTyping(input.toStdString()) ? Acceptable : Invalid;
}

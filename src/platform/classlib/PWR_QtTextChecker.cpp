#include "platform/classlib/PWR_QtTextChecker.h"

#include "platform/toolkit/XvtQt.h"

PWR_QtTextChecker::PWR_QtTextChecker(std::function<bool(const std::string&)> accepts, std::function<bool()> upper,
                                     QObject* parent)
    : QValidator(parent), accepts(std::move(accepts)), upper(std::move(upper))
{
}

QValidator::State PWR_QtTextChecker::validate(QString& input, int&) const
{
    if (upper())
        input = input.toUpper();
    return input.isEmpty() || accepts(XvtFromQString(input)) ? Acceptable : Invalid;
}

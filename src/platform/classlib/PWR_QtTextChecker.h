#pragma once
// Lets a line-text field refuse a key whose result it does not accept.
#include <QValidator>

#include <functional>
#include <string>

class PWR_QtTextChecker : public QValidator {
public:
    PWR_QtTextChecker(std::function<bool(const std::string&)> accepts, std::function<bool()> upper, QObject* parent);
    State validate(QString& input, int& position) const override;

private:
    std::function<bool(const std::string&)> accepts;
    std::function<bool()> upper;
};

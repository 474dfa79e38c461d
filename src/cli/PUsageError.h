#pragma once

#include <stdexcept>
#include <string>

// A command line the subcommand cannot run, or input it cannot read: said on standard error,
// exit status 2.
class PUsageError : public std::runtime_error {
public:
    explicit PUsageError(const std::string& message) : std::runtime_error(message) {}
};

#pragma once
// The system's text for an error number.
#include <string>

std::string OsErrorText(int errorNumber);

#pragma once
// The side of a second start: hands file paths to the program that listens at a local socket
// address. Needs nothing of the window system, so it runs before any of it exists.
#include <string>
#include <vector>

class OsHandOverClient {
public:
    // True when a program listened at the address and took every path; false when none
    // listens there, or when the address is not a socket of the user's own or the program
    // there runs as another user (then nothing was handed over).
    static bool Send(const std::string& address, const std::vector<std::string>& paths);
};

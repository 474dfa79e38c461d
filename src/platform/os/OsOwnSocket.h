#pragma once
// The checks that keep the hand-over between the programs of one user: the socket file must be
// a socket of the user's own (never a link to somewhere else), and the program at the other end
// of a connection must run as the user.
#include <string>

class OsOwnSocket {
public:
    // True when the path itself (not what a link there points to) is a socket the user owns.
    static bool IsAt(const std::string& path);
    // True when the peer of the connected socket runs with the user's own user id.
    static bool IsPeerOwn(int descriptor);
};

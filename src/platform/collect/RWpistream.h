#pragma once
// Reads what RWpostream wrote. Numbers may be separated by any blanks and line ends
// ("\r\n" too); a number out of range for the value read, a missing or malformed one, or a
// string length past the end of the input throws RWExternalErr.

#include "platform/collect/RWvistream.h"

#include <iosfwd>
#include <string>

class RWpistream : public RWvistream {
public:
    explicit RWpistream(std::istream& in);

    void get(char& value) override;
    void get(unsigned char& value) override;
    void get(short& value) override;
    void get(unsigned short& value) override;
    void get(int& value) override;
    void get(unsigned int& value) override;
    void get(float& value) override;
    void get(double& value) override;
    std::string getString(std::size_t maxLength = maxStringLength) override;
    void expectMagic(std::string_view magic) override;

private:
    std::string nextToken();
    void skipLineEnd();
    template <class T>
    T getNumber();
    template <class T>
    T getInteger(long long lowest, unsigned long long highest);

    std::istream& in_;
};

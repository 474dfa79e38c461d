#pragma once
// The portable text stream: every value as text on a line of its own (numbers in the "C"
// form, floats exact to the last bit), a string as its length on one line, then its bytes
// and a line feed. RWpistream reads it back. Writing to a file goes through SafeFileWriter:
//   SafeFileWriter writer(path); RWpostream stream(writer.stream()); ...; writer.commit();

#include "platform/collect/RWvostream.h"

#include <iosfwd>

class RWpostream : public RWvostream {
public:
    explicit RWpostream(std::ostream& out);

    void put(char value) override;
    void put(unsigned char value) override;
    void put(short value) override;
    void put(unsigned short value) override;
    void put(int value) override;
    void put(unsigned int value) override;
    void put(float value) override;
    void put(double value) override;
    void putString(std::string_view text) override;
    void putMagic(std::string_view magic) override;

private:
    template <class T>
    void putNumber(T value);
    void putLine(std::string_view text);

    std::ostream& out_;
};

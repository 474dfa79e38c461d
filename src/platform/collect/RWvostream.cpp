#include "platform/collect/RWvostream.h"

RWvostream& RWvostream::operator<<(char value)
{
    put(value);
    return *this;
}

RWvostream& RWvostream::operator<<(unsigned char value)
{
    put(value);
    return *this;
}

RWvostream& RWvostream::operator<<(short value)
{
    put(value);
    return *this;
}

RWvostream& RWvostream::operator<<(unsigned short value)
{
    put(value);
    return *this;
}

RWvostream& RWvostream::operator<<(int value)
{
    put(value);
    return *this;
}

RWvostream& RWvostream::operator<<(unsigned int value)
{
    put(value);
    return *this;
}

RWvostream& RWvostream::operator<<(float value)
{
    put(value);
    return *this;
}

RWvostream& RWvostream::operator<<(double value)
{
    put(value);
    return *this;
}

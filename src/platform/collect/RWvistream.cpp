#include "platform/collect/RWvistream.h"

RWvistream& RWvistream::operator>>(char& value)
{
    get(value);
    return *this;
}

RWvistream& RWvistream::operator>>(unsigned char& value)
{
    get(value);
    return *this;
}

RWvistream& RWvistream::operator>>(short& value)
{
    get(value);
    return *this;
}

RWvistream& RWvistream::operator>>(unsigned short& value)
{
    get(value);
    return *this;
}

RWvistream& RWvistream::operator>>(int& value)
{
    get(value);
    return *this;
}

RWvistream& RWvistream::operator>>(unsigned int& value)
{
    get(value);
    return *this;
}

RWvistream& RWvistream::operator>>(float& value)
{
    get(value);
    return *this;
}

RWvistream& RWvistream::operator>>(double& value)
{
    get(value);
    return *this;
}

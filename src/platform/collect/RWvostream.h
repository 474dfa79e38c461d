#pragma once
// The output stream interface that collectables save themselves on (portable streams
// implement it). Every put throws RWExternalErr when the value cannot be written.

#include "platform/collect/CollectableSaveTable.h"

#include <string_view>

class RWvostream {
public:
    virtual ~RWvostream() = default;

    virtual void put(char value) = 0;
    virtual void put(unsigned char value) = 0;
    virtual void put(short value) = 0;
    virtual void put(unsigned short value) = 0;
    virtual void put(int value) = 0;
    virtual void put(unsigned int value) = 0;
    virtual void put(float value) = 0;
    virtual void put(double value) = 0;
    virtual void putString(std::string_view text) = 0;
    // A fixed word that marks the start of a stored collectable graph.
    virtual void putMagic(std::string_view magic) = 0;

    RWvostream& operator<<(char value);
    RWvostream& operator<<(unsigned char value);
    RWvostream& operator<<(short value);
    RWvostream& operator<<(unsigned short value);
    RWvostream& operator<<(int value);
    RWvostream& operator<<(unsigned int value);
    RWvostream& operator<<(float value);
    RWvostream& operator<<(double value);

    CollectableSaveTable& saveTable() { return saveTable_; }

private:
    CollectableSaveTable saveTable_;
};

#pragma once
// The input stream interface that collectables restore themselves from. Every get throws
// RWExternalErr when the input is damaged, too short or out of range for the value.

#include "platform/collect/CollectableRestoreTable.h"

#include <cstddef>
#include <string>
#include <string_view>

class RWvistream {
public:
    // The longest string a reader accepts; longer lengths mean a damaged input.
    static constexpr std::size_t maxStringLength = 64u << 20;

    virtual ~RWvistream() = default;

    virtual void get(char& value) = 0;
    virtual void get(unsigned char& value) = 0;
    virtual void get(short& value) = 0;
    virtual void get(unsigned short& value) = 0;
    virtual void get(int& value) = 0;
    virtual void get(unsigned int& value) = 0;
    virtual void get(float& value) = 0;
    virtual void get(double& value) = 0;
    virtual std::string getString(std::size_t maxLength = maxStringLength) = 0;
    // Reads the word that putMagic wrote and fails unless it is `magic`.
    virtual void expectMagic(std::string_view magic) = 0;

    RWvistream& operator>>(char& value);
    RWvistream& operator>>(unsigned char& value);
    RWvistream& operator>>(short& value);
    RWvistream& operator>>(unsigned short& value);
    RWvistream& operator>>(int& value);
    RWvistream& operator>>(unsigned int& value);
    RWvistream& operator>>(float& value);
    RWvistream& operator>>(double& value);

    CollectableRestoreTable& restoreTable() { return restoreTable_; }

private:
    CollectableRestoreTable restoreTable_;
};

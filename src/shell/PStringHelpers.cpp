#include "shell/PStringHelpers.h"

#include <cstring>
#include <utility>

char* strrev(char* text)
{
    if (text == nullptr)
        return nullptr;
    const std::size_t length = std::strlen(text);
    for (std::size_t i = 0; i < length / 2; ++i)
        std::swap(text[i], text[length - 1 - i]);
    return text;
}

char* strupr(char* text)
{
    if (text == nullptr)
        return nullptr;
    for (char* c = text; *c != '\0'; ++c) {
        if (*c >= 'a' && *c <= 'z')
            *c = static_cast<char>(*c - 'a' + 'A');
    }
    return text;
}

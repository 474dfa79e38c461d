#pragma once

// Two C string helpers the program exports by name. Both change the text in place, return it,
// and return null for null.
extern "C" {
char* strrev(char* text);
char* strupr(char* text);
}

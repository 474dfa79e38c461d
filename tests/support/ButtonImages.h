// The pictures of the program's standard buttons, by which the tests find and click them.
#pragma once

constexpr long kOkImage = 900;
constexpr long kCancelImage = 901;
constexpr long kAbortImage = 903;
constexpr long kAddToListImage = 904;       // "Add >>"
constexpr long kRemoveFromListImage = 905;  // "<< Del"
constexpr long kAddImage = 906;
constexpr long kDeleteImage = 907;
constexpr long kEditImage = 909;
constexpr long kPrintImage = 936;
constexpr long kDefaultsImage = 2005;

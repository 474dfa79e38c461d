#pragma once

// Pictures of the resources (res/images/<id>.png) that several windows show.
namespace PPictureIds {
inline constexpr long kOkButton = 900;
inline constexpr long kCancelButton = 901;
inline constexpr long kPrintButton = 936;
inline constexpr long kProduct = 938;
} // namespace PPictureIds

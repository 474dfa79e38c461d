#pragma once
// An order form file (".ord"): the eleven texts of the form, each as the binary file store
// writes a string (its length, then its bytes), with nothing before, between or after them.
// The table of primers is not stored; the form rebuilds it from the primers it orders.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

class POrderFormFile {
public:
    enum Field {
        kTitle,
        kShippingAddress,
        kShippingPhone,
        kShippingFax,
        kShippingEmail,
        kBillingAddress,
        kBillingPhone,
        kBillingFax,
        kBillingEmail,
        kPoNumber,
        kInstructions,
        kFieldCount
    };
    using Texts = std::array<std::string, kFieldCount>;

    static constexpr const char* kType = "ord";
    static constexpr const char* kDefaultTitle = "Synthesis Order Form";
    // What each field of the form holds at most, in characters.
    static std::size_t LimitOf(Field field);

    struct Loaded {
        std::optional<Texts> texts;
        // "<name> is not a Synthesis Form file or is corrupt." when the file was refused.
        std::string error;
    };

    // Replaces the file whole, or leaves it as it was and returns false with `error` set.
    static bool Write(const std::string& path, const Texts& texts, std::string& error);
    // A file is refused when it cannot be read, a record runs past its end or past its
    // field's limit, records are missing, or bytes follow the last one.
    static Loaded Read(const std::string& path);
    // The same checks on the bytes of a file at `path`.
    static Loaded Parse(std::string bytes, const std::string& path);
    static std::string RefusalFor(const std::string& path);
};

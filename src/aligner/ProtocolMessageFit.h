#pragma once
// Fits a message of the aligner protocol into the reader's 80 bytes with its line feed. A
// message that is too long first gives up the folders of its paths, keeping each file's name
// (".../Testalb2.aln"); one still too long ends after its last whole word that fits, with "...".
// The tag in front always stays whole.

#include <cstddef>
#include <string>

class ProtocolMessageFit {
public:
    // The longest message, its line feed included.
    static constexpr std::size_t kMaxMessage = 80;

    static std::string Fit(const std::string& tag, const std::string& text);

private:
    static bool Fits(const std::string& tag, const std::string& text);
    static std::string WithoutFolders(const std::string& text);
    static std::string CutAfterWord(const std::string& tag, const std::string& text);
};

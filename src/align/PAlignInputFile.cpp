#include "align/PAlignInputFile.h"

#include "platform/collect/SafeFileWriter.h"

std::string PAlignInputFile::Refusal(const std::vector<Entry>& entries)
{
    std::size_t total = 0;
    for (const Entry& entry : entries) {
        if (entry.text.empty())
            return "Remove " + entry.name + " file having null sequence from the selected list";
        total += entry.text.size();
    }
    if (total <= maxTotalLength)
        return {};
    return "Maximum sequence length supported for alignment is " + std::to_string(maxTotalLength) +
           " bases. The total sequence length currently is " + std::to_string(total) +
           " bases. Please reduce length of sequence.";
}

std::string PAlignInputFile::Text(const std::vector<Entry>& entries)
{
    std::string text;
    for (const Entry& entry : entries)
        text += ">" + entry.name + "\n" + entry.text + "\n\n";
    return text + "\n//\n";
}

bool PAlignInputFile::Write(const std::string& path, const std::vector<Entry>& entries, std::string& error)
{
    SafeFileWriter writer(path);
    writer.write(Text(entries));
    if (writer.commit())
        return true;
    error = writer.error();
    return false;
}

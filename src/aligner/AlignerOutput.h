#pragma once
// The file clustalw writes its alignment into: a new file of the run's own beside the output
// file, which takes the output's name only once the run has aligned. A run that fails or is
// stopped removes that file and nothing else, so a file that stood at the output's name stays
// as it was. The working file's name carries the adapter's process id and start time: one left
// by an adapter that was killed is removed by the next run in that folder, and one whose id now
// names another process is told from a live one by the start time.

#include <string>

class AlignerOutput {
public:
    explicit AlignerOutput(std::string target);
    AlignerOutput(const AlignerOutput&) = delete;
    AlignerOutput& operator=(const AlignerOutput&) = delete;
    // Removes the working file unless it became the output.
    ~AlignerOutput();

    // Makes the working file; false, with `error` saying why, when it cannot be made.
    bool Create(std::string& error);
    const std::string& GetWorkingFile() const { return working; }
    // clustalw wrote something into the working file.
    bool HasAlignment() const;
    // The working file becomes the output; false, with `error` saying why, when it cannot.
    bool Keep(std::string& error);

private:
    std::string target;
    std::string working;
    bool kept = true;
};

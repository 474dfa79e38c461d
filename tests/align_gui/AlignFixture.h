// The program with open sequences to align, and drivers for the Align dialog and the Alignment
// Progress window that work them as a user would.
#pragma once

#include "ShellFixture.h"

#include <functional>
#include <string>
#include <vector>

class PAlignDialog;
class PAlignProgressWindow;
class PTarvelynWindow;

class AlignTest : public ShellTest {
protected:
    void SetUp() override;

    // Writes one FASTA file a sequence into the home folder and opens them all.
    void OpenSequences(const std::vector<std::pair<std::string, std::string>>& sequences);
    // Opens seqA, seqB and seqC, three related sequences.
    void OpenThree();
    PTarvelynWindow& Window() const;
    std::vector<std::string> OpenNames() const;

    // Function > Align Cross Species; the driver works the Align dialog.
    void Align(std::function<void(PAlignDialog&)> driver);
    // The next Alignment Progress window is handed to the driver.
    void DriveProgress(std::function<void(PAlignProgressWindow&)> driver);
    // Align with every open sequence: OK in the Align dialog, then the driver in the progress window.
    void AlignAll(std::function<void(PAlignProgressWindow&)> driver);
    // Aligns the open sequences and takes the result with OK.
    void AlignAndAccept();

    // Runs events until the condition holds or the seconds have passed; false when it did not hold.
    static bool WaitFor(const std::function<bool()>& condition, int seconds = 60);
    // Waits until the run has ended and the window takes commands again.
    static bool WaitForEnd(PAlignProgressWindow& window);
};

#pragma once

// What a subcommand's exit status says.
enum PExitStatus : int {
    kExitDone = 0,
    // The run went through but found nothing to write.
    kExitNoResult = 1,
    // The command line or its input could not be used.
    kExitBadUse = 2
};

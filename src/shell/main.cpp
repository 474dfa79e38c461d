#include "shell/PMainApp.h"
#include "cli/PSubcommands.h"
#include "common/CommandIds.h"
#include "platform/heap/OsHeapPolicy.h"

int main(int argc, char** argv)
{
    // A subcommand runs the engines alone, before any window or display is touched.
    if (argc > 1 && PSubcommands::IsSubcommand(argv[1]))
        return PSubcommands::Run(argc, argv);
    OsHeapPolicy::KeepFreedMemory();
    PMainApp application;
    application.Go(argc, argv, CommandIds::kMainMenuBar, 0, "Vantiro", "Vantiro", "Vantiro");
    return 0;
}

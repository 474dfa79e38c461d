#include "cli/PSubcommands.h"
#include "platform/heap/OsHeapPolicy.h"

// The subcommands alone, without the desktop: the same door the program opens to them, with the
// program's heap.
int main(int argc, char** argv)
{
    OsHeapPolicy::KeepFreedMemory();
    return PSubcommands::Run(argc, argv);
}

#include "cli/PSubcommands.h"

// The subcommands alone, without the desktop: the same door the program opens to them.
int main(int argc, char** argv)
{
    return PSubcommands::Run(argc, argv);
}

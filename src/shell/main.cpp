#include "shell/PProgramStart.h"

int main(int argc, char** argv)
{
    return PProgramStart().Run(argc, argv);
}

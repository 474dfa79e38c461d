#include "shell/PProgramStart.h"
#include "platform/heap/OsHeapPolicy.h"

int main(int argc, char** argv)
{
    OsHeapPolicy::KeepFreedMemory();
    return PProgramStart().Run(argc, argv);
}

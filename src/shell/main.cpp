#include "shell/PMainApp.h"
#include "common/CommandIds.h"
#include "platform/heap/OsHeapPolicy.h"

int main(int argc, char** argv)
{
    OsHeapPolicy::KeepFreedMemory();
    PMainApp application;
    application.Go(argc, argv, CommandIds::kMainMenuBar, 0, "Vantiro", "Vantiro", "Vantiro");
    return 0;
}

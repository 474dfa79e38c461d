#include "shell/PMainApp.h"
#include "common/CommandIds.h"

int main(int argc, char** argv)
{
    PMainApp application;
    application.Go(argc, argv, CommandIds::kMainMenuBar, 0, "Vantiro", "Vantiro", "Vantiro");
    return 0;
}

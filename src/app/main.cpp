#include "app/PMainApp.h"

int main(int argc, char** argv)
{
    PMainApp application;
    application.Go(argc, argv, PMainApp::kMainMenuBar, 0, "Vantiro", "Vantiro", "Vantiro");
    return 0;
}

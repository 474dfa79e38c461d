// Shows the demo window on the real screen for a number of seconds (the first argument,
// 10 when none), long enough to take a screenshot of it.
#include "DemoWindow.h"

#include <QApplication>
#include <QTimer>

#include <clocale>
#include <string>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int seconds = argc > 1 ? std::stoi(argv[1]) : 10;
    DemoWindow window;
    window.Show();
    QTimer::singleShot(seconds * 1000, &application, &QApplication::quit);
    return application.exec();
}

// The game's own start-up, timed: the very steps of its main(), with the first paint of
// the main window and the resident memory one second after start printed.
#include "startupreport.h"
#include "windows/form1.h"
#include "app/startup.h"

int main(int argc, char *argv[])
{
    StartupReport::processStart();
    return runGame(argc, argv, [](Form1 &form1) {
        QObject::connect(&form1, &Form1::firstPainted, &StartupReport::firstPainted);
        StartupReport::residentAfterOneSecond();
    });
}

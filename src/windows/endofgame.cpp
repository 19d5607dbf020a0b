#include "windows/endofgame.h"

#include "records/loadrecords.h"
#include "shared/module1.h"
#include "windows/form1.h"
#include "windows/form3.h"
#include "windows/form6.h"

using namespace Module1;

void EndOfGame(Form1 &main)
{
    Records::LoadRecords();
    if (GameTime < RecTime[4]) {
        Form6 entry(&main);
        entry.exec();
    }
    // After a new record the table has been read again and its fifth time is no longer
    // above GameTime, so this opens nothing more.
    if (GameTime > RecTime[4]) {
        Form3 records(&main);
        records.exec();
    }
}

#include "windows/endofgame.h"

#include "shared/module1.h"
#include "windows/closedwindows.h"
#include "windows/form3.h"
#include "windows/form6.h"

void EndOfGame(Module1 &module, QWidget *main)
{
    // A game won with the hint's help is no record, whatever its time: it ends as a time
    // that is none ends, with the records, or with nothing for a time equal to the fifth.
    const bool mayBeRecord = !module.session.hintUsed();
    if (mayBeRecord)
        module.BeginNaming();
    module.LoadRecords(main);
    if (module.GameTime() >= module.RecTime(5))
        module.EndNaming();
    if (module.IsNaming()) {
        ClosedWindows::forget<Form6>(main);
        (new Form6(module, main))->exec();
    }
    // After a new record the table has been read again and its fifth time is no longer
    // above GameTime, so this opens nothing more.
    if (module.GameTime() > module.RecTime(5) || (!mayBeRecord && module.GameTime() < module.RecTime(5))) {
        ClosedWindows::forget<Form3>(main);
        (new Form3(module, main))->exec();
    }
}

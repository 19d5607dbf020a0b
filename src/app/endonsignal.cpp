#include "app/endonsignal.h"

#include "toolkit/quitsignals.h"
#include "windows/form1.h"
#include "windows/form6.h"

#include <QApplication>

std::unique_ptr<QuitSignals> endOnQuitSignals(Form1 &form1)
{
    auto quit = std::make_unique<QuitSignals>();
    QObject::connect(quit.get(), &QuitSignals::received, &form1, [&form1] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (auto *entry = qobject_cast<Form6 *>(window); entry && entry->isVisible())
                entry->saveAsItStands();
        }
        form1.mfvClick();
    });
    return quit;
}

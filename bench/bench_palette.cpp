// How quickly the palette window opens: its load (placement, the strip of 261 swatches
// with their captions, set.pib, the shading) and its first paint.
#include "palette/settings.h"
#include "shared/module1.h"
#include "support/fakeplatform.h"
#include "windows/form1.h"
#include "windows/form5.h"

#include <QTemporaryDir>
#include <QTest>

class BenchPalette : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    FakePlatform m_platform;

private slots:
    void initTestCase()
    {
        QDir::setCurrent(m_dir.path());
        QVERIFY(!Palette::writeSettings({205, 205, 205}));
    }

    void openPalette()
    {
        Form1 main;
        main.setAttribute(Qt::WA_DeleteOnClose, false);
        QBENCHMARK {
            Form5 form5(&main);
            const QPixmap shown = form5.grab(); // paints every control once
            Q_UNUSED(shown);
        }
    }
};

QTEST_MAIN(BenchPalette)
#include "bench_palette.moc"

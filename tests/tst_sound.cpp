// The move click below the sound server: reading its WAVE image, the rule that a click
// still being heard is neither cut off nor joined, and a game readying its sound as it
// starts. What the server makes of it is tested on a real one by sound/realsound.sh.
#include "clickgate.h"
#include "wave.h"

#include "shared/module1.h"
#include "support/testsupport.h"
#include "windows/form1.h"
#include "controls/newbutton.h"

#include <QFile>
#include <QTest>

namespace {

using TestSupport::soundResource;

// A missing resource gives an empty array, which the size check in theClickAsTheServerGetsIt
// reports first.
QByteArray clickImage()
{
    QFile file(soundResource);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The span only points into the array, so the array has to outlive it and stay unchanged while it
// is in use.
std::span<const unsigned char> bytesOf(const QByteArray &b)
{
    return {reinterpret_cast<const unsigned char *>(b.constData()), std::size_t(b.size())};
}

// Writes the lowest byte first, as WAVE files store numbers: 22050 is 0x5622 and becomes 22 56 00
// 00. The four bytes are overwritten, so they must already be there.
void putU32(QByteArray &b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

// The size field holds the length of the body alone, without the padding byte that makes an odd
// body even. A body of 3 bytes is stored with size 3 and takes 12 bytes in all.
QByteArray chunk(const char *tag, const QByteArray &body)
{
    QByteArray c(tag, 4);
    c += QByteArray(4, '\0');
    putU32(c, 4, quint32(body.size()));
    c += body;
    if (body.size() % 2)
        c += '\0';
    return c;
}

QByteArray riff(const QByteArray &chunks)
{
    QByteArray b = "RIFF" + QByteArray(4, '\0') + "WAVE" + chunks;
    // The size leaves out the tag and the field itself, 8 bytes together: an image of 52 bytes
    // says 44.
    putU32(b, 4, quint32(b.size() - 8));
    return b;
}

// Only the low byte of each 16-bit field is written, so format, channels, bits and bytes per frame
// must stay below 256. For 2 channels at 22050 and 16 bits, a frame is 4 bytes and a second 88200.
QByteArray fmt(quint16 format, quint16 channels, quint32 rate, quint16 bits)
{
    QByteArray f(16, '\0');
    f[0] = char(format);
    f[2] = char(channels);
    putU32(f, 4, rate);
    putU32(f, 8, rate * channels * bits / 8);
    f[12] = char(channels * bits / 8);
    f[14] = char(bits);
    return chunk("fmt ", f);
}

}

class TestSound : public QObject
{
    Q_OBJECT

private slots:
    void theClickAsTheServerGetsIt()
    {
        const QByteArray image = clickImage();
        QCOMPARE(image.size(), 212);
        const auto wave = Sound::parseWave(bytesOf(image));
        QVERIFY(wave);
        QCOMPARE(wave->channels, 2);
        QCOMPARE(wave->rate, 22050u);
        QCOMPARE(wave->bitsPerSample, 16);
        QCOMPARE(wave->samples.size(), 156u);
        // The samples are a view into the image starting at byte 56, not a copy, so the image has
        // to live as long as they are used. 56 and 156 make up the whole 212 bytes.
        QCOMPARE(static_cast<const void *>(wave->samples.data()), static_cast<const void *>(image.constData() + 56));
        // A frame is 2 channels of 2 bytes, so 156 bytes make 39 frames, under two milliseconds of
        // sound.
        QCOMPARE(wave->samples.size() / wave->frameBytes(), 39u);
    }

    void images_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<int>("samples"); // -1: not playable

        const QByteArray pcm16 = fmt(1, 2, 22050, 16);
        // Eight bytes are two whole frames of pcm16.
        const QByteArray data = chunk("data", QByteArray(8, '\x11'));
        QTest::newRow("fmt, data") << riff(pcm16 + data) << 8;
        QTest::newRow("odd-sized chunk skipped before data")
            << riff(pcm16 + chunk("LIST", QByteArray(3, 'x')) + data) << 8;
        QTest::newRow("8-bit mono") << riff(fmt(1, 1, 8000, 8) + chunk("data", QByteArray(5, '\x80'))) << 5;
        // Ten bytes are two frames of 4 and half of a third; the half is left out, giving 8.
        QTest::newRow("torn last frame dropped") << riff(pcm16 + chunk("data", QByteArray(10, '\x11'))) << 8;
        QTest::newRow("data before fmt") << riff(data + pcm16) << -1;
        QTest::newRow("not PCM") << riff(fmt(3, 2, 22050, 32) + data) << -1;
        // Twelve bytes are two whole frames of 6, so the sample width is the only reason to refuse
        // this one.
        QTest::newRow("24-bit") << riff(fmt(1, 2, 22050, 24) + chunk("data", QByteArray(12, 'x'))) << -1;
        QTest::newRow("no channels") << riff(fmt(1, 0, 22050, 16) + data) << -1;
        QTest::newRow("empty data") << riff(pcm16 + chunk("data", {})) << -1;
        QTest::newRow("less than a frame") << riff(pcm16 + chunk("data", QByteArray(3, 'x'))) << -1;
        QTest::newRow("no data") << riff(pcm16) << -1;
        QTest::newRow("not RIFF") << QByteArray("RIFX") + riff(pcm16 + data).mid(4) << -1;
        QTest::newRow("too short") << QByteArray("RIFF") << -1;
        QTest::newRow("empty") << QByteArray() << -1;

        // The samples run to the last byte of the image, so with 20 bytes gone the data chunk
        // claims more than is there.
        QByteArray cut = clickImage();
        cut.chop(20);
        QTest::newRow("the click cut short") << cut << -1;
        QByteArray overstated = riff(pcm16 + data);
        putU32(overstated, 4, 0xfffffff0u);
        QTest::newRow("RIFF size beyond the image") << overstated << 8;
        QByteArray huge = riff(pcm16 + data);
        // The size field stands just before the 8 bytes of samples that end the image. Read as a
        // signed number this value is -256, which a careless comparison would take for small
        // enough.
        putU32(huge, huge.size() - 8 - 4, 0xffffff00u);
        QTest::newRow("data size beyond the image") << huge << -1;
    }

    void images()
    {
        QFETCH(QByteArray, image);
        QFETCH(int, samples);
        const auto wave = Sound::parseWave(bytesOf(image));
        QCOMPARE(wave ? int(wave->samples.size()) : -1, samples);
        if (wave) {
            // Whatever sizes the image claims, the samples must lie wholly inside it.
            const auto *begin = reinterpret_cast<const unsigned char *>(image.constData());
            QVERIFY(wave->samples.data() >= begin);
            QVERIFY(wave->samples.data() + wave->samples.size() <= begin + image.size());
        }
    }

    // Times in microseconds: the last click was written at 1000, and a server that does
    // not answer holds the next one back for at most 500000. A click whose time is up
    // unanswered says its stream is stuck, and the next goes to a new one.
    void stillSounding_data()
    {
        QTest::addColumn<quint64>("at");
        QTest::addColumn<bool>("playedOut"); // the server has answered that it played it
        QTest::addColumn<bool>("starts");
        QTest::addColumn<bool>("stuck");
        QTest::newRow("at once") << quint64(1000) << false << false << false;
        QTest::newRow("while the server plays it") << quint64(30000) << false << false << false;
        QTest::newRow("played out at once") << quint64(1000) << true << true << false;
        QTest::newRow("played out") << quint64(30000) << true << true << false;
        QTest::newRow("no answer, just before the longest") << quint64(500999) << false << false << false;
        // The wait ends exactly at 1000 + 500000; one microsecond earlier, in the row above, the
        // click is still held back.
        QTest::newRow("no answer, the longest gone") << quint64(501000) << false << true << true;
        QTest::newRow("played out, the longest gone") << quint64(501000) << true << true << false;
    }

    void stillSounding()
    {
        QFETCH(quint64, at);
        QFETCH(bool, playedOut);
        QFETCH(bool, starts);
        QFETCH(bool, stuck);
        Sound::ClickGate gate;
        QVERIFY(!gate.sounding(0));
        QVERIFY(!gate.unanswered(0));
        QVERIFY(gate.tryStart(1000, 500000));
        if (playedOut)
            gate.playedOut();
        // Both questions come before tryStart(), because a click that starts replaces the one they
        // ask about.
        QCOMPARE(gate.unanswered(at), stuck);
        QCOMPARE(gate.sounding(at), !starts);
        QCOMPARE(gate.tryStart(at, 500000), starts);
        // A refused click leaves the one still heard as it was; a started one holds the next.
        QVERIFY(gate.sounding(at));
        QVERIFY(!gate.unanswered(at));
        // The answer still ends the earlier click, which shows that the refusal did not disturb
        // the gate.
        if (!starts) {
            gate.playedOut();
            QVERIFY(!gate.sounding(at));
        }
    }

    void aGameReadiesItsSoundBeforeItsFirstMove_data()
    {
        QTest::addColumn<QString>("start");
        QTest::newRow("F2") << QStringLiteral("F2");
        QTest::newRow("NEW button") << QStringLiteral("NEW");
        QTest::newRow("developer start") << QStringLiteral("dev");
    }

    void aGameReadiesItsSoundBeforeItsFirstMove()
    {
        QFETCH(QString, start);
        // Made before the window and so destroyed after it; its platform records what is prepared
        // and played.
        TestSupport::FreshStart fresh;
        auto form = TestSupport::shownMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(fresh.platform.prepared.isEmpty()); // nothing at start-up
        if (start == u"F2") {
            QTest::keyClick(form.get(), Qt::Key_F2);
        } else if (start == u"NEW") {
            // The centre of the click area is turned into window coordinates, since the click is
            // sent to the window.
            QWidget *area = TestSupport::frame3(form.get())->clickArea();
            TestSupport::clickAt(form.get(), area->mapTo(form.get(), area->rect().center()));
        } else {
            form->mxnnClick();
        }
        QCOMPARE(fresh.platform.prepared, QStringList{soundResource});
        QVERIFY(fresh.platform.sounds.isEmpty());
        // Looks for the first piece that can move. The loop has no upper bound and relies on some
        // piece lying beside the blank.
        int k = 1;
        while (!TestSupport::session(form.get()).board().blankBeside(k))
            ++k;
        form->MoveTile(k);
        QCOMPARE(fresh.platform.sounds, QStringList{soundResource});
        // Still one: the move plays what the start prepared and does not prepare it again.
        QCOMPARE(fresh.platform.prepared.size(), 1);
    }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"

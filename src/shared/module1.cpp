#include "shared/module1.h"

#include "desktop/platform.h"
#include "desktop/taskbar.h"
#include "desktop/twips.h"

#include <QWidget>
#include <QWindow>

Module1::Module1(Game::Random random) : session(std::move(random)) {}

void Module1::LoadRecords(QWidget *parent)
{
    Rec = m_recordsKeeper.load(parent);
}

void Module1::SaveNewRecord(QWidget *parent, const Records::Record &entry6)
{
    // From here on this save is the record's: an end while it runs or while its message
    // is up saves nothing a second time.
    m_beingNamed.reset();
    Rec = m_recordsKeeper.saveNewRecord(parent, Rec, entry6);
}

void Module1::BeginNaming()
{
    m_beingNamed = Records::Record{firstName, GameTime()};
}

void Module1::NameTyped(const QString &name)
{
    if (m_beingNamed)
        m_beingNamed->name = name;
}

void Module1::EndNaming()
{
    m_beingNamed.reset();
}

std::optional<QString> Module1::KeepRecordBeingNamed()
{
    if (!m_beingNamed)
        return std::nullopt;
    Records::Record entry6 = *m_beingNamed;
    m_beingNamed.reset();
    if (entry6.name.isEmpty())
        entry6.name = firstName;
    return m_recordsKeeper.saveOnTheWayOut(Rec, entry6);
}

std::optional<QString> Module1::KeepRecords()
{
    if (m_beingNamed)
        return KeepRecordBeingNamed();
    return m_recordsKeeper.saveUnsaved(Rec);
}

std::optional<QString> Module1::KeepRecordsBeforeExit()
{
    if (m_beingNamed)
        return KeepRecordBeingNamed();
    return m_recordsKeeper.saveBeforeExit(Rec);
}

void Module1::PlaySoundRes(std::int16_t n)
{
    if (n != 5)
        return;
    Platform::get().playSound(Platform::moveSound);
}

void Module1::PrepareSoundRes(std::int16_t n)
{
    if (n == 5)
        Platform::get().prepareSound(Platform::moveSound);
}

void Module1::ApplyPalette(const Palette::TileColours &sample, BoardColours &board)
{
    board.cells.fill(sample);
    board.fon1 = sample.chosen;
    board.fon2 = sample.chosen;
}

void Module1::PlaceDialog(QWidget *dialog, std::int16_t number)
{
    if (number < 2 || number > 6 || !dialog || !dialog->parentWidget())
        return;
    // Where the main window's frame stands as the window system tells it now: the widget's
    // own figure holds the frame as it was at the window's last move, and a window manager
    // may give the frame only after that.
    const QWidget *mainWindow = dialog->parentWidget()->window();
    const QWindow *handle = mainWindow->windowHandle();
    const QPoint main = handle && handle->handle() ? handle->framePosition() : mainWindow->pos();
    dialog->move(Twips::point(Twips::fromPx(main.x()) + 1100, Twips::fromPx(main.y()) + 1050));
    Taskbar::leaveOut(dialog);
}

/*
 * Loads the sound module by a path relative to the program's folder and forwards calls to it
 * through a table of function pointers. The table is shared by all ClickModule objects, while each
 * keeps its own handle in m_click. A handle can only come from a loaded table, so a non-null
 * m_click also means calls() is not null. Until prepare() has obtained one, play() returns false.
 */
#include "desktop/clickmodule.h"

#include "clickapi.h"
#include "clickmodulepath.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

struct ClickModule::Calls
{
    decltype(&sdvig_click_open) open = nullptr;
    decltype(&sdvig_click_prepare) prepare = nullptr;
    decltype(&sdvig_click_play) play = nullptr;
    decltype(&sdvig_click_close) close = nullptr;
};

namespace {
template<typename F>
bool resolve(void *library, const char *name, F &to)
{
    to = reinterpret_cast<F>(dlsym(library, name));
    return to != nullptr;
}
}

const ClickModule::Calls *ClickModule::calls()
{
    // The static initializer runs once per process, so a failed load is remembered as null and not
    // tried again.
    static const Calls *loaded = [] () -> const Calls * {
        // Found from where the program itself lies on disk, never from the environment or
        // the library search path: the module runs inside the game.
        const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        if (program.isEmpty())
            return nullptr;
        const QString path = QFileInfo(program).absolutePath() + u'/' + QLatin1StringView(clickModuleFromProgram);
        // RTLD_NOW makes unresolved functions fail here, where null is handled, instead of at the
        // first click.
        void *library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return nullptr;
        static Calls c;
        decltype(&sdvig_click_abi) abi = nullptr;
        // The version is checked first: the other pointers are only trusted to match clickapi.h
        // once it agrees.
        if (!resolve(library, "sdvig_click_abi", abi) || abi() != SDVIG_CLICK_ABI
            || !resolve(library, "sdvig_click_open", c.open) || !resolve(library, "sdvig_click_prepare", c.prepare)
            || !resolve(library, "sdvig_click_play", c.play) || !resolve(library, "sdvig_click_close", c.close)) {
            dlclose(library);
            return nullptr;
        }
        return &c;
    }();
    return loaded;
}

ClickModule::~ClickModule()
{
    if (m_click)
        calls()->close(m_click);
}

void ClickModule::prepare()
{
    if (m_click) {
        calls()->prepare(m_click);
        return;
    }
    // One attempt per object: after a failed open, later games stay silent without trying again.
    if (m_tried)
        return;
    m_tried = true;
    const Calls *c = calls();
    if (!c)
        return;
    // The name the desktop's mixer shows for the game's stream: the game's own.
    const QByteArray name = QStringLiteral("Сдвигайка").toUtf8();
    m_click = c->open(name.constData(), reinterpret_cast<const unsigned char *>(m_wave.constData()), std::size_t(m_wave.size()));
}

bool ClickModule::play()
{
    return m_click && calls()->play(m_click);
}

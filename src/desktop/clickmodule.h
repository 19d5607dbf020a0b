#pragma once

#include <QByteArray>

struct SdvigClick;

// The move click through the game's own sound module, which is loaded only when it is
// first needed. Every failure on the way (no module, no sound server, a damaged image)
// ends in silence: nothing is shown and the game goes on.
class ClickModule
{
public:
    // The WAVE image the click plays, as the program's resources hold it.
    explicit ClickModule(QByteArray wave) : m_wave(std::move(wave)) {}
    ~ClickModule();
    ClickModule(const ClickModule &) = delete;
    ClickModule &operator=(const ClickModule &) = delete;

    // Loads the module and starts connecting to the sound server; returns at once. When
    // already connected, only mends a connection the server has dropped since.
    void prepare();
    // Returns at once; false when nothing will be heard.
    bool play();

private:
    struct Calls;
    static const Calls *calls();
    QByteArray m_wave;
    SdvigClick *m_click = nullptr;
    bool m_tried = false;
};

#pragma once
// Reading the system's font configuration (fontconfig parses some hundred XML files and
// lists every font) cost the GUI thread about ten milliseconds at the start, at the first
// text it measured. That reading needs no window: a thread of its own does it from the
// start of the program, while the GUI thread makes the application and the window, and
// Qt's font database then finds the configuration loaded.
#include <functional>
#include <thread>

class LeituraFontesAoLado {
public:
    // Starts `leitura` on a thread of its own (by default fontconfig's own initialisation,
    // when the process has fontconfig; Qt's font database links it).
    explicit LeituraFontesAoLado(std::function<void()> leitura = [] { leConfiguracaoFontesSePresente(); });
    // Waits for the thread's end.
    ~LeituraFontesAoLado();

    LeituraFontesAoLado(const LeituraFontesAoLado&) = delete;
    LeituraFontesAoLado& operator=(const LeituraFontesAoLado&) = delete;

    // fontconfig's initialisation, found among the process's libraries; false (and nothing
    // done) when none of them has it.
    static bool leConfiguracaoFontesSePresente();

private:
    std::thread m_leitura;
};

#pragma once
// Preparing the window of the current level for the screen in objTelaAtual
// (preparaJanelaTela): window state, menus, caption and border, the optional repaint, the
// layout, the stop of a looping screen sound still running, the screen time limit in
// Timer3, the background, the screen sound that plays before the objects, the colours of
// the selection frame and of the moving label, and a child screen's window on top.
#include <QString>
#include <cstdint>
#include <optional>

struct ContextoApresentacao;
namespace paths {
class PathMapper;
}

// The screen time limit as Timer3 holds it: off for 0 seconds; otherwise the first
// period in Interval (at most 65000 ms, 1 when the time is a whole number of periods)
// and the number of further periods of 65000 ms in Tag ("" when there is none).
struct PeriodosTimer3 {
    bool ligado = false;
    int interval = 0;
    QString tag;
};
PeriodosTimer3 periodosTimer3(int32_t tempo_tela);

void preparaJanelaTela(ContextoApresentacao& ctx);

// The file the window reads a background picture from: `local` (a name in the player's
// folder or a downloaded file) through `mapa` when there is one, read as a bitmap
// whatever its extension when it ends in ".FUN".
struct ArquivoFundo {
    QString arquivo;
    bool bitmap = false;
};
ArquivoFundo arquivoDoFundo(const QString& local, const paths::PathMapper* mapa);

// The same for a screen's background as its record names it, when it is a file of this
// machine: none for a name too short to be one or a web address (fetched as it is shown).
std::optional<ArquivoFundo> fundoLocal(QString nome, const paths::PathMapper* mapa);

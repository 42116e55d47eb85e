#pragma once
// The show routines of pictures (kind 1), effect pictures (2), labels (3), animations
// (14), message buttons (17), rich texts (18), animated pictures (19), lines (25) and
// rectangles (26): each loads the element of the kind's control array on the window of the current level with the
// object's index, places it (twips of the screen area turned into pixels), sets it from the
// descriptor and names its kind in its Tag. Labels also get their effect, sensor timer,
// hyperlink colour and drawing-finished notification, which hands a screen's object
// sequence on.
#include "common/Ganchos.h"
#include <QString>
#include <cstdint>
#include <functional>

struct ContextoApresentacao;

struct ServicosMostraMidia {
    // Whether the exercise register holds the object (screen code, kind code, index) as
    // done; empty while there is no register: nothing is restored.
    std::function<bool(const QString& codigo, uint8_t tipoobj, int16_t indice)> respostaFeita;
};

// The hooks of ServicosMostraMidia by name.
inline auto ganchos(const ServicosMostraMidia& s)
{
    return std::to_array<Gancho>({
        GANCHO(s, respostaFeita),
    });
}
GANCHOS_COMPLETOS(ServicosMostraMidia, 0);

void mostraImagem(ContextoApresentacao& ctx, const ServicosMostraMidia& s, int16_t indice);
// Effect pictures (kind 2): transition, borders and transparency by the FX image control;
// on a sequence screen the next object follows when the drawing has finished.
void mostraImagemEfeito(ContextoApresentacao& ctx, const ServicosMostraMidia& s, int16_t indice);
// Animations (kind 14): the control anima(n) with its first frame, its two timers and
// frame strip; visible at once unless it is hidden at start (drawn over the background,
// shown when started, starting invisible, an advance button on a screen reached by a
// jump); a three-state picture shows the picture of its state. The animation engine
// sets and starts the timers once the screen's objects stand. On a sequence screen the
// next object follows at once when the animation will not draw, else when its control
// has finished drawing.
void mostraAnimacao(ContextoApresentacao& ctx, const ServicosMostraMidia& s, int16_t indice);
// Animated pictures (kind 19): placed and, unless they start hidden, shown and started.
void mostraGif(ContextoApresentacao& ctx, int16_t indice);
void mostraRotulo(ContextoApresentacao& ctx, const ServicosMostraMidia& s, int16_t indice);
void mostraLinha(ContextoApresentacao& ctx, int16_t indice);
void mostraRetangulo(ContextoApresentacao& ctx, int16_t indice);
void mostraBotaoMensagem(ContextoApresentacao& ctx, int16_t indice);
// A rich text: the document file named in the object, read in its format code (HTML
// documents get their links coloured), or the typed text in its one font, size and
// colour, which replaces the file's content when both are there. A file that is not there
// leaves the box empty; one that cannot be read in the format ends the routine with the
// box loaded but hidden.
void mostraTexto(ContextoApresentacao& ctx, int16_t indice);

// The label's drawing-finished handler: switches its effect off and continues the
// screen's object sequence.
void rotulo_Notify(ContextoApresentacao& ctx, int16_t indice);

// The effect picture's drawing-finished handler: reports once, switching its notification
// and effect off, and continues the screen's object sequence.
void imagem_efeito_Notify(ContextoApresentacao& ctx, int16_t indice);

// The animation's drawing-finished handler: reports once, as the effect picture's does;
// a transparent animation on a screen without sequence has the window redrawn under it.
void anima_Notify(ContextoApresentacao& ctx, int16_t indice);

// Registers the routines by kind code in the context's registry.
void registraMostraMidia(ContextoApresentacao& ctx, ServicosMostraMidia servicos = {});

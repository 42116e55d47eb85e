#pragma once
// The show routines of Flash movies (kind 21) and web browser boxes (kind 29). A movie
// plays in place when it is a local file of the project; a box shows its page with the
// optional navigation strip at its left and address line along its top.
#include "common/Ganchos.h"
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>

struct ContextoApresentacao;

struct ServicosMostraWeb {
    // The home page of the browser boxes (the "Origem" button) from the player's
    // settings; "" when none is set: each box then takes its own starting address.
    std::function<QString()> paginaInicial;
};

// The hooks of ServicosMostraWeb by name.
inline auto ganchos(const ServicosMostraWeb& s)
{
    return std::to_array<Gancho>({
        GANCHO(s, paginaInicial),
    });
}
GANCHOS_COMPLETOS(ServicosMostraWeb, 0);

// Places of a browser box's parts, in twips, from the box (X, Y, W, H), its two flags
// and the template sizes: the strip's width Bw, the caption's width Lw and height Lh. A
// part that is not shown has an empty rectangle.
struct LayoutIEbrowser {
    bool faixa = false;    // navigation strip picIEB (its width stays Bw)
    bool endereco = false; // caption lbBrow and address box txBrow
    QRect picIEB, lbBrow, txBrow, ieBrowser;
};
LayoutIEbrowser calculaLayoutIEbrowser(int32_t X, int32_t Y, int32_t W, int32_t H, uint8_t botaonavega,
                                       uint8_t editaurl, int32_t Bw, int32_t Lw, int32_t Lh);

void mostraFlash(ContextoApresentacao& ctx, int16_t indice);
// Fails (and leaves what is not yet shown hidden) when a width or height of the layout
// comes out negative.
void mostraIEbrowser(ContextoApresentacao& ctx, const ServicosMostraWeb& s, int16_t indice);

// Registers both routines; the browser box's only when the web browser can be used.
void registraMostraWeb(ContextoApresentacao& ctx, ServicosMostraWeb servicos = {});

#pragma once
// Showing a loaded screen (mostraTela): the window is prepared for it, the picture drop
// targets are built over the background, and then the objects appear all at once or, on
// a screen in sequence whose first object is timed, one after another.
// Its messages are those of screen loading (kMsgPathNaoEncontrado, kMsgErroAcessoArquivo)
// under the title kTituloMensagem.
#include "loading/carregaTela.h"
#include "startup/mensagem.h"

struct ContextoApresentacao;

// Failures of a step are handled by number: 53, 380 and 481 silently; 76 with its
// message; 3043 with its message, after which the player ends and nothing more runs;
// 3021 and every other number with "number:description", each of the two at most once
// per call. The backdrop is closed at the first failure; the showing goes on with the
// next step.
void mostraTela(ContextoApresentacao& ctx);

#pragma once
// The player's message box: exibeMensagem shows a message, or asks yes or no, in the
// project's message style or the standard one; respostaMensagem gives the last answer.
#include "model/Projeto.h"
#include "platform/vb/Value.h"

#include <QString>
#include <cstdint>

namespace forms { class Dialogs; }
namespace media { class SoundService; }
namespace paths { class PathMapper; }

// What lasts between boxes.
struct EstadoMensagem {
    int16_t nRespostaMsg = 0;   // the last yes/no answer: -1 "Sim", 0 "Não"
    QString somMsg;             // a sound file the next box plays when it opens
};

// What the box needs of the player.
struct ContextoMensagem {
    const LTprojeto& projeto;          // objProjetoAtual: the msg_ style
    EstadoMensagem& estado;
    forms::Dialogs& dialogs;           // every modal question passes through it
    media::SoundService& som;          // MP3 sounds of the window, MIDI and wave of the box
    const paths::PathMapper& mapa;     // pictures and sounds named by the project
};

inline const QString kTituloMensagem = QStringLiteral("Lumitrovo - Apresentação");

// exibeMensagem: shows the message (lines separated by line feeds) modally and returns
// when the box has closed. simnao false: one button "Ok"; true: "Sim" and "Não", and the
// answer goes to nRespostaMsg. The title is the caption in the standard style only. A
// Null message raises 94 before anything is shown.
void exibeMensagem(ContextoMensagem& contexto, const QString& titulo, const vb::Value& mensagem, bool simnao);

// respostaMensagem: the answer of the last yes/no box (non-zero is "Sim"); 0 when there
// was none. A box with one button leaves it as it was.
int16_t respostaMensagem(const EstadoMensagem& estado);

// guardaResposta: stores the answer of a yes/no box.
void guardaResposta(EstadoMensagem& estado, int16_t valor);

// padraoMensagem: writes the standard message style into the project record and sets
// msg_padrao to 1; msg_btn_cor_letra and msg_btn_tamanho are left as they are.
void padraoMensagem(LTprojeto& projeto);

#pragma once
// The state one run of the screen check shares between its three phases, and the small
// steps they all use.
#include "ContextoExercicios.h"

#include "model/Modelo.h"
#include "platform/forms/MousePointer.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

#include <QString>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

namespace verificacao {

struct Verificacao {
    Verificacao(ContextoExercicios& ctx, controle& janela);

    ContextoExercicios& ctx;
    controle& janela;
    EstadoModelo& m;
    // The screen under check and the project, kept alive through a reload for a retry.
    std::shared_ptr<LTtela> telaVerificada;
    std::shared_ptr<LTprojeto> projetoAtual;
    LTtela& tela;
    const LTprojeto& projeto;

    double resultado = 0.0;
    QString sTelaVerificada;
    int32_t nTotalArrastarN = 0;
    int32_t nMarcaErro = 0;
    bool lSoltarErrado = false;
    bool lFaltouRegistro = false;
    bool lMostrouRevisao = false;
    bool lLigaErrada = false;
    bool lErradoArrastar = false;
    bool lErradoArrastarImagem = false;
    bool lErradoArrastarN = false;
    bool lErradoPreenche = false;
    bool lErradoGira = false;
    bool lErradoGiraEfeito = false;
    // Wrong answers an earlier run recorded, met by this check: they count in the score as
    // recorded, but no review shows them and no new try can change them.
    int32_t nErrosGravados = 0;
    int32_t nCertosArrastar = 0;
    int32_t nCertosArrastarImagem = 0;
    int32_t nCertosArrastarN = 0;
    int32_t nCertosPreenche = 0;
    int32_t nCertosGira = 0;
    int32_t nCertosGiraEfeito = 0;

    // The lesson is being closed on this screen: its answers are taken into the register
    // as an exam-style check takes them, silently (no message, no retry, nothing hidden),
    // and an exercise the learner has not answered is not taken.
    bool aoFechar = false;
    // A lesson that keeps counts only: each exercise the check took, and whether right.
    std::vector<std::pair<std::tuple<uint8_t, int32_t, int32_t>, bool>> respondidas;

    bool exame() const { return projeto.teste_vest == 1 || aoFechar; }
    // An exercise the learner has not answered yet is not taken: in an exam-style lesson,
    // whatever road leaves the screen (Page Down, Page Up, a link, a close), and at any
    // close. It waits for his answer, on a return or at the next start; the lesson's end
    // alone counts it as wrong. The first answer the progress file takes is kept for good.
    bool deixaNaoRespondidas() const { return exame(); }
    bool gravando() const { return projeto.grava_teste_detalhe == 1; }
    // The screen was reached by a link that does not check it: the player itself put the
    // right answers in its exercises, so they are none of the learner's, whatever road
    // leaves it (the advance checks it once the lesson is back in sequence). Only what he
    // writes himself (an essay) can be his there.
    bool mostraSolucoes() const
    {
        return tela.solucoes_mostradas || (m.nModoNavegacao == 2 && tela.avalia_hiperlink == 0);
    }
    bool tempoEsgotado() const { return m.lTempoEsgotado == 1; }
    // The lesson's close was asked while one of the check's boxes was open (the session's
    // end, the window manager's close, Alt+F4, the display lost): the check shows nothing
    // more and keeps in the register what it saw, so that the close records it.
    bool fechoPedido() const { return janela.fechamentoPedido(); }

    // The answer an earlier run recorded for the item on this screen, null when none: the
    // check judges it by that verdict and leaves it alone, whatever the screen shows now.
    const ExeObjeto* gravada(uint8_t tipo, int32_t indice, int32_t item = 0) const;
    // The answer of linking item i when the item shows it as the register gave it back (a
    // wrong link drawn to the partner recorded, not kept on the screen), null otherwise: it
    // stands as given, judged by that verdict like an answer an earlier run recorded.
    const ExeObjeto* ligacaoDevolvida(int32_t i) const;
    // Counts a recorded answer by its verdict (a wrong one is an error of the screen, one
    // that needs no review); gives whether it was right.
    bool contaGravada(const ExeObjeto& r);

    // registraResposta for the shown screen in register mode; in a lesson that keeps counts
    // only, the answer is noted among `respondidas` (an essay is never counted there).
    void registra(uint8_t tipo, int32_t indice, int certo, int32_t parceiro, const QString& resposta,
                  const QString& digitado, uint8_t pendente, int32_t item, uint8_t alternativa);
    // The message box: the screen's text when it is not empty, else the built-in one, with
    // the screen's sound handed to the box first.
    void mensagem(const QString& som, const QString& textoTela, const QString& padrao);
    // A message without a sound of its own.
    void mensagem(const QString& texto);
    void habilitaMenus();
    void somaErro() { ++m.nErrosTela; }
};

inline void ponteiro(forms::MousePointer p) { forms::setMousePointer(p); }

// A step passed over when it fails.
template <class F>
void passo(F&& f)
{
    vb::resumeNext(std::forward<F>(f), "exercises");
}

// A condition read under failure: one that cannot be read is not met.
template <class F>
bool condicao(F&& f)
{
    try {
        return static_cast<bool>(f());
    } catch (const std::exception&) {
        return false;
    }
}

// A control's own Visible flag.
inline bool visivel(const QWidget* w) { return w && !w->isHidden(); }

// The count of a collection that may be absent.
template <class Col>
int32_t conta(const std::shared_ptr<Col>& col)
{
    return col ? col->Count() : 0;
}

// The phases, in the order they run.
// Essay i, read on the current window, holds no text (or cannot be read).
bool dissertativaVazia(Verificacao& v, int32_t i);
// Essay i held the learner's text while its screen was shown (so, empty now, he emptied it).
bool dissertativaEsvaziada(Verificacao& v, int32_t i);
void registroFinal(Verificacao& v);
bool verificaCompletude(Verificacao& v); // false: the learner stays (-1)
void corrigePreenchimentos(Verificacao& v);
void corrigeGiras(Verificacao& v);
double veredicto(Verificacao& v);

} // namespace verificacao

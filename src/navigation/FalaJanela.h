#pragma once
// Voice navigation and read-along of a presentation window. Each window has its voice, its
// recognition context and the context's one grammar: the command grammar of comandos.xml,
// whose command words move a highlight over the screen's linked objects, activate it or
// move between screens (obeyed when the project asks for voice navigation), or the words
// of a rich text read aloud, each word said marking the text read so far.
#include "navigation/ComandosFala.h"
#include "platform/speech/Reconhecedor.h"
#include "platform/speech/Voz.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class controle;
struct EstadoModelo;
namespace forms {
class VbTimer;
}

// True when the character (a text of one character) ends a word; an empty text does too.
bool fimPalavra(const QString& c);

// The next word of the text after the 1-based position nPosLeitura, which moves past the
// word and the word end that follows it; 0 when at most two characters are left. A
// position of 0 gives an empty word and stays 0.
QString getTxProx(const QString& strText, int32_t& nPosLeitura);

// The word expected and up to `maximo` - 1 words that follow it in the text after the
// 1-based position nPosLeitura (which is not moved): what a reader may say next.
QStringList palavrasSeguintes(const QString& strText, const QString& esperada, int32_t nPosLeitura, int maximo);

// The command word of a recognition that voice navigation obeys, in upper case: its
// property's value, when the recogniser heard it clear enough of the utterance's other
// readings (kMargemComando, kMargemSair for "QUIT" and "FIM"); nothing otherwise.
std::optional<QString> comandoOuvido(const speech::Reconhecimento& r);

// The voice highlight (nTipoLinkFala, nIndiceLinkFala) moves to the next or the previous
// object of the current level that has a link: within the highlighted object's kind first,
// then through the other kinds (labels, animations, pictures with effects, films).
void procuraProxLink(EstadoModelo& m);
void procuraAntLink(EstadoModelo& m);

// What a window's speech needs from outside: a new voice, a new recognition context (null
// when the player has no recogniser), the grammar file, and the monotonic clock (ms) that
// times the request to confirm a command that ends the lesson.
struct FabricaFala {
    std::function<std::unique_ptr<speech::Voz>()> criaVoz;
    std::function<std::unique_ptr<speech::Reconhecedor>()> criaReconhecedor;
    QString arquivoGramatica;
    std::function<int64_t()> relogio = [] {
        return int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count());
    };
};

class FalaJanela : public QObject {
public:
    FalaJanela(controle& janela, EstadoModelo& m, FabricaFala fabrica);
    ~FalaJanela() override;

    // With `tudo` the voice and the recognition context are made; then the command grammar
    // is loaded into the context (nothing when the file is missing).
    void geraSpeech(bool tudo);
    // A recognition of the window's context.
    void RecoContext_Recognition(const speech::Reconhecimento& r);
    // The window's voice speaks the text (queued after what it is saying).
    void fala(const QString& texto);
    // The object functions of read-along: 503 starts it on rich text n, 504 goes back to
    // voice navigation, 505 skips the word expected.
    void leituraAcompanhada(int16_t codigo, int32_t n);

    speech::Voz* objVoz() const { return m_voz.get(); }
    speech::Reconhecedor* RecoContext() const { return m_contexto.get(); }
    // The context has a grammar loaded and active.
    bool objGramatica() const { return m_gramatica; }
    // The request to confirm a command that ends the lesson, shown at the foot of the
    // window while it waits (null before the first request), and the timer that withdraws it.
    QLabel* pedidoSaida() const { return m_pedidoSaida; }
    forms::VbTimer* timerPedidoSaida() const { return m_timerPedidoSaida; }

    int32_t nPosLeitura = 0;
    QString sPalavraEsperada;

private:
    void comando(const QString& palavra);
    void leitura(const speech::Reconhecimento& r);
    bool tentaFrase(QString frase, const QString& texto);
    // The recogniser listens for the word expected and the few that follow it.
    void ouveSeguintes(const QString& texto);
    static constexpr int kPalavrasOuvidas = 6;
    void marcaTexto();
    void liberaGramatica();
    void destaca();
    void ativa();
    void desfazDestaques();
    // The lesson ends, as the menu's "abandonar" ends it.
    void abandona();
    // A command that ends the lesson heard once: the window asks for its confirmation.
    void pedeSaida(const QString& dito);
    void retiraPedidoSaida();

    controle& m_janela;
    EstadoModelo& m_modelo;
    FabricaFala m_fabrica;
    std::unique_ptr<speech::Voz> m_voz;
    std::unique_ptr<speech::Reconhecedor> m_contexto;
    bool m_gramatica = false;
    QString m_resto; // what a phrase left after its leading words matched
    ConfirmacaoSaida m_saida;
    QString m_fraseConfirma; // the grammar's words of the confirming command (empty: none)
    QLabel* m_pedidoSaida = nullptr;            // a child of the window
    forms::VbTimer* m_timerPedidoSaida = nullptr; // a child of this object
};

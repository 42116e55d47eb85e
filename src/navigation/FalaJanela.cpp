/*
 * Lets a learner drive the window by voice and read a text aloud with it. Recognitions arrive in
 * RecoContext_Recognition and take one of two roads, chosen by nTipoLinkFala: 0 means read-along,
 * where leitura compares the words heard with the text, and another value means navigation, where
 * comando moves a highlight over the objects that have links or calls the window's menu handlers.
 * The highlight, a kind and an index, lives in the shared model, while the reading position and
 * the expected word belong to this object. One recogniser serves both roads, so its grammar is
 * exchanged at each change between them.
 */
#include "navigation/FalaJanela.h"

#include "model/Animacoes.h"
#include "model/Filmes.h"
#include "model/Imagens.h"
#include "model/Modelo.h"
#include "model/Projeto.h"
#include "model/Rotulos.h"
#include "model/TiposObjeto.h"
#include "navigation/ComandosFala.h"
#include "platform/controls/TextoRico.h"
#include "platform/forms/VbTimer.h"
#include "window/controle.h"

#include <QFileInfo>
#include <QLabel>
#include <QTextCharFormat>
#include <QTextCursor>

namespace {

// The kinds that voice navigation visits, in the order of the forward search.
constexpr uint8_t kCiclo[] = {TipoObj::rotulo, TipoObj::animacao, TipoObj::imagem_efeito, TipoObj::filme_tela};

// Gives the place from 0 to 3, or -1 for a kind that voice navigation does not visit.
int posicaoNoCiclo(uint8_t tipo)
{
    for (int i = 0; i < 4; ++i)
        if (kCiclo[i] == tipo)
            return i;
    return -1;
}

template <typename Col>
int32_t contagem(const std::shared_ptr<Col>& col)
{
    return col ? col->Count() : 0;
}

int32_t contagem(const EstadoModelo& m, uint8_t tipo)
{
    switch (tipo) {
    case TipoObj::rotulo: return contagem(m.atual.colRotulos);
    case TipoObj::animacao: return contagem(m.atual.colAnimas);
    case TipoObj::imagem_efeito: return contagem(m.atual.colImagensEfeitos);
    case TipoObj::filme_tela: return contagem(m.atual.colFilmesTela);
    default: return 0;
    }
}

// The range test lets the searches pass an index left over from another screen or a longer list:
// it counts as having no link.
template <typename Col>
bool itemComLink(const std::shared_ptr<Col>& col, int32_t i)
{
    if (!col || i < 1 || i > col->Count())
        return false;
    const auto& item = col->Item(i);
    return item && item->link && !item->link->link.isEmpty();
}

bool temLink(const EstadoModelo& m, uint8_t tipo, int32_t i)
{
    switch (tipo) {
    case TipoObj::rotulo: return itemComLink(m.atual.colRotulos, i);
    case TipoObj::animacao: return itemComLink(m.atual.colAnimas, i);
    case TipoObj::imagem_efeito: return itemComLink(m.atual.colImagensEfeitos, i);
    case TipoObj::filme_tela: return itemComLink(m.atual.colFilmesTela, i);
    default: return false;
    }
}

// The kind of the search's start: a kind outside the cycle starts at labels.
uint8_t tipoInicial(const EstadoModelo& m)
{
    return posicaoNoCiclo(m.nTipoLinkFala) < 0 ? uint8_t(TipoObj::rotulo) : m.nTipoLinkFala;
}

} // namespace

// The empty string counts as an end, so a position beyond the text closes a word like a separator
// does.
bool fimPalavra(const QString& c)
{
    if (c.isEmpty())
        return true;
    // The hyphen is not listed, so "guarda-chuva" is one word; the apostrophe is, so "d'água" is
    // read as "d" and "água".
    static const QString fins = QStringLiteral(",.?!`~';:\\/[]{}()^<> \"\n\f");
    return c.size() == 1 && fins.contains(c.at(0));
}

// Gives the next word and moves nPosLeitura, a 1-based position, behind the separator that ended
// it; 0 means that there is nothing further to read. In "Oi, eu", position 1 gives "Oi" and moves
// to 4, and position 4 gives "eu" and sets 0.
QString getTxProx(const QString& strText, int32_t& nPosLeitura)
{
    const int32_t n = int32_t(strText.size());
    // The character at the 1-based position i, empty beyond the text.
    const auto ch = [&](int32_t i) { return i >= 1 && i <= n ? QString(strText.at(i - 1)) : QString(); };
    int32_t i = nPosLeitura;
    QString palavra;
    if (i != 0 && i < n) {
        // The bound i <= n is what stops this loop, since ch gives an empty string beyond the text
        // and fimPalavra accepts that.
        while (i <= n && fimPalavra(ch(i)))
            ++i;
        while (i <= n) {
            if (fimPalavra(ch(i))) {
                ++i;
                break;
            }
            palavra += ch(i);
            ++i;
        }
    }
    nPosLeitura = i < n ? i : 0;
    return palavra;
}

// Lists the expected word and those after it, up to maximo. nPosLeitura is a copy, so looking
// ahead does not move the reader: with "Oi, eu vou", "Oi" expected and position 4, the list is Oi,
// eu, vou.
QStringList palavrasSeguintes(const QString& strText, const QString& esperada, int32_t nPosLeitura, int maximo)
{
    QStringList palavras;
    if (esperada.isEmpty())
        return palavras;
    palavras << esperada;
    while (palavras.size() < maximo && nPosLeitura != 0) {
        const QString w = getTxProx(strText, nPosLeitura);
        // Only separators were left, so the text has no further word.
        if (w.isEmpty())
            break;
        palavras << w;
    }
    return palavras;
}

// Gives the command in upper case, the form comando compares with, or nothing when the utterance
// carries no command or was not heard clearly enough.
std::optional<QString> comandoOuvido(const speech::Reconhecimento& r)
{
    if (!r.valor)
        return std::nullopt;
    const QString palavra = r.valor->toUpper();
    // A word taken for another would move, or end, a lesson the learner did not ask to:
    // the recogniser must have heard the command well clear of every other reading of the
    // utterance, and those that end the lesson further clear still.
    if (!speech::leituraClara(r, acoesComandosFala().encerra(palavra)))
        return std::nullopt;
    return palavra;
}

// Moves the highlight to the next object with a link. The kind in hand is searched first, behind
// the current object and then from its start, and only after that the other kinds in the order of
// kCiclo. With links on labels 1 and 3 and the highlight on 3, the second pass finds 1. When no
// other link is found the index stays 0, which means nothing highlighted.
void procuraProxLink(EstadoModelo& m)
{
    const uint8_t inicio = tipoInicial(m);
    m.nTipoLinkFala = inicio;
    int32_t pos = m.nIndiceLinkFala + 1;
    for (;;) {
        const int32_t n = contagem(m, m.nTipoLinkFala);
        for (int32_t i = pos; i <= n; ++i) {
            if (temLink(m, m.nTipoLinkFala, i)) {
                m.nIndiceLinkFala = int16_t(i);
                return;
            }
        }
        for (int32_t i = 1; i <= m.nIndiceLinkFala - 1; ++i) {
            if (temLink(m, m.nTipoLinkFala, i)) {
                m.nIndiceLinkFala = int16_t(i);
                return;
            }
        }
        // With the index at 0 the wrap-around pass above is empty for the following kinds, and the
        // first pass, from 1, covers each of them whole.
        m.nIndiceLinkFala = 0;
        m.nTipoLinkFala = kCiclo[(posicaoNoCiclo(m.nTipoLinkFala) + 1) % 4];
        pos = 1;
        // Back at the first kind, every kind has been searched; without this test a screen without
        // links would loop forever.
        if (m.nTipoLinkFala == inicio)
            return;
    }
}

// Mirror of procuraProxLink: downwards from the current object, then from the end of the same
// kind, then through the kinds in reverse. Starting from index 0 the first pass is empty and the
// second one covers the whole kind.
void procuraAntLink(EstadoModelo& m)
{
    const uint8_t inicio = tipoInicial(m);
    m.nTipoLinkFala = inicio;
    int32_t pos = m.nIndiceLinkFala - 1;
    for (;;) {
        const int32_t n = contagem(m, m.nTipoLinkFala);
        // The smaller of the two is taken because the index may come from a longer list than the
        // one now loaded.
        for (int32_t i = std::min(pos, n); i >= 1; --i) {
            if (temLink(m, m.nTipoLinkFala, i)) {
                m.nIndiceLinkFala = int16_t(i);
                return;
            }
        }
        if (m.nIndiceLinkFala < n) {
            for (int32_t i = n; i >= m.nIndiceLinkFala + 1; --i) {
                if (temLink(m, m.nTipoLinkFala, i)) {
                    m.nIndiceLinkFala = int16_t(i);
                    return;
                }
            }
        }
        m.nIndiceLinkFala = 0;
        // Adding 3 modulo 4 steps back by one without going negative: from labels, place 0, to
        // on-screen films, place 3.
        m.nTipoLinkFala = kCiclo[(posicaoNoCiclo(m.nTipoLinkFala) + 3) % 4];
        pos = contagem(m, m.nTipoLinkFala);
        if (m.nTipoLinkFala == inicio)
            return;
    }
}

FalaJanela::FalaJanela(controle& janela, EstadoModelo& m, FabricaFala fabrica)
    : m_janela(janela), m_modelo(m), m_fabrica(std::move(fabrica))
{
}

FalaJanela::~FalaJanela() = default;

// With tudo the voice and the recogniser are created; without it only the command grammar is
// loaded again into the recogniser at hand, which is how read-along gives way to navigation.
void FalaJanela::geraSpeech(bool tudo)
{
    if (tudo && m_fabrica.criaVoz)
        m_voz = m_fabrica.criaVoz();
    // Without a grammar file no recogniser is created, but a voice made above stays usable.
    if (m_fabrica.arquivoGramatica.isEmpty() || !QFileInfo(m_fabrica.arquivoGramatica).isFile())
        return;
    if (tudo && m_fabrica.criaReconhecedor) {
        m_contexto = m_fabrica.criaReconhecedor();
        if (m_contexto)
            connect(m_contexto.get(), &speech::Reconhecedor::reconhecido, this,
                    &FalaJanela::RecoContext_Recognition);
    }
    if (m_contexto)
        m_gramatica = m_contexto->carregaComandos(m_fabrica.arquivoGramatica, acoesComandosFala());
    // A request to end the lesson is confirmed by the grammar's confirming command, when it
    // has one: the window asks for it in the grammar's own words.
    m_fraseConfirma = m_gramatica ? fraseConfirmaSaida(speech::leArquivoGramatica(m_fabrica.arquivoGramatica))
                                  : QString();
    // An empty value makes ConfirmacaoSaida accept a repeated command as the confirmation,
    // matching the wording pedeSaida then shows. The call also withdraws a request still waiting.
    m_saida.confirmaCom(m_fraseConfirma.isEmpty() ? QString() : valorConfirmaSaida());
}

void FalaJanela::fala(const QString& texto)
{
    if (m_voz)
        m_voz->fala(texto);
}

void FalaJanela::RecoContext_Recognition(const speech::Reconhecimento& r)
{
    // Every window hears the same words: only the window of the current level acts on them,
    // so that one word moves the shared highlight once.
    if (!m_janela.nivelCorrente())
        return;
    // Kind 0 is set by leituraAcompanhada: words heard now belong to the text, so a "fim" read
    // aloud must not be taken as a command.
    if (m_modelo.nTipoLinkFala == 0) {
        retiraPedidoSaida();
        leitura(r);
        return;
    }
    // Stays empty when the project is not navigated by voice or the command was unclear. It is
    // passed on as an empty value all the same, which cancels a waiting request.
    std::optional<QString> palavra;
    if (m_modelo.objProjetoAtual && m_modelo.objProjetoAtual->navega_speech == 1 && r.valor)
        palavra = comandoOuvido(r);
    // Whatever is heard answers a request to confirm a command that ends the lesson: the
    // confirmation ends it (and does nothing else), anything else withdraws the request.
    switch (m_saida.ouve(palavra.value_or(QString()), m_fabrica.relogio())) {
    case ConfirmacaoSaida::Passo::pede:
        pedeSaida(r.texto);
        return;
    case ConfirmacaoSaida::Passo::encerra:
        retiraPedidoSaida();
        abandona();
        return;
    case ConfirmacaoSaida::Passo::outro:
        retiraPedidoSaida();
        break;
    }
    if (palavra)
        comando(*palavra);
}

// Shows the request for confirmation at the foot of the window. The label and its timer are
// created with the first request and used again by later ones.
void FalaJanela::pedeSaida(const QString& dito)
{
    if (!m_pedidoSaida) {
        m_pedidoSaida = new QLabel(&m_janela);
        m_pedidoSaida->setObjectName(QStringLiteral("pedidoSaida"));
        m_pedidoSaida->setAlignment(Qt::AlignCenter);
        m_pedidoSaida->setStyleSheet(
            QStringLiteral("QLabel { background: #000080; color: #FFFFFF; padding: 8px; font-size: 16pt; }"));
        // Runs as long as ConfirmacaoSaida accepts an answer, so the text does not stay on view
        // after the request has lapsed.
        m_timerPedidoSaida = new forms::VbTimer(false, int(ConfirmacaoSaida::kTempoConfirmaSaida), this);
        connect(m_timerPedidoSaida, &forms::VbTimer::tick, this, &FalaJanela::retiraPedidoSaida);
    }
    const QString comando = dito.trimmed();
    if (!m_fraseConfirma.isEmpty())
        m_pedidoSaida->setText(QStringLiteral("Para encerrar a lição, diga \u201C%1\u201D.").arg(m_fraseConfirma));
    else if (comando.isEmpty())
        m_pedidoSaida->setText(QStringLiteral("Para encerrar a lição, diga o comando outra vez."));
    else
        m_pedidoSaida->setText(QStringLiteral("Para encerrar a lição, diga \u201C%1\u201D outra vez.").arg(comando));
    m_pedidoSaida->adjustSize();
    const QRect area = m_janela.rect();
    // Centred, 24 pixels above the bottom: in a window of 800 by 600 a label of 300 by 60 is
    // placed at 250, 515.
    m_pedidoSaida->move(area.left() + (area.width() - m_pedidoSaida->width()) / 2,
                        area.bottom() - m_pedidoSaida->height() - 24);
    // Controls created after the label would otherwise lie over it.
    m_pedidoSaida->raise();
    m_pedidoSaida->show();
    // The count starts again with each request.
    m_timerPedidoSaida->setEnabled(false);
    m_timerPedidoSaida->setEnabled(true);
}

// Ends the request in both places, the waiting state and the label, whether the time ran out or
// something was heard. Before the first request the label and the timer do not exist yet.
void FalaJanela::retiraPedidoSaida()
{
    m_saida.cancela();
    if (m_timerPedidoSaida)
        m_timerPedidoSaida->setEnabled(false);
    if (m_pedidoSaida)
        m_pedidoSaida->hide();
}

// Uses the handler for a mouse move over the object, so a spoken highlight follows the same path
// as one made with the mouse.
void FalaJanela::destaca()
{
    if (m_modelo.nIndiceLinkFala > 0 && m_janela.servicos().objeto_MouseMove)
        m_janela.servicos().objeto_MouseMove(m_janela, m_modelo.nTipoLinkFala, m_modelo.nIndiceLinkFala, 0, 0, 0);
}

void FalaJanela::ativa()
{
    if (m_modelo.nIndiceLinkFala <= 0)
        return;
    ControleServicos& s = m_janela.servicos();
    // Animations have a click handler of their own; the other kinds share one that is told the
    // kind.
    if (m_modelo.nTipoLinkFala == TipoObj::animacao) {
        if (s.anima_Click)
            s.anima_Click(m_janela, m_modelo.nIndiceLinkFala);
    } else if (s.objeto_Click) {
        s.objeto_Click(m_janela, m_modelo.nTipoLinkFala, m_modelo.nIndiceLinkFala);
    }
}

void FalaJanela::abandona()
{
    if (m_janela.servicos().mnuabandonar_Click)
        m_janela.servicos().mnuabandonar_Click(m_janela);
}

// Reports a mouse move over the window's body instead of an object. It does not touch the index,
// so callers reset that themselves.
void FalaJanela::desfazDestaques()
{
    if (m_janela.servicos().picCorpo_MouseMove)
        m_janela.servicos().picCorpo_MouseMove(m_janela, 0, 0);
}

// Carries out one command word, already in upper case. Several words change their meaning with the
// highlight: NEXT moves it when there is one and otherwise advances the lesson.
void FalaJanela::comando(const QString& palavra)
{
    EstadoModelo& m = m_modelo;
    ControleServicos& s = m_janela.servicos();
    // Taken once at the start, since the searches below change the index.
    const bool destacado = m.nIndiceLinkFala > 0;
    // A menu entry that is absent or has no handler is passed over silently.
    const auto menu = [&](const char* nome) {
        const auto it = s.menus.find(QString::fromLatin1(nome));
        if (it != s.menus.end() && it->second)
            it->second(m_janela);
    };
    if (palavra == QLatin1String("OK") || palavra == QLatin1String("RUN")) {
        if (destacado)
            ativa();
    } else if (palavra == QLatin1String("NEXT") || palavra == QLatin1String("AVANCAR")
               || palavra == QLatin1String("PROXIMO")) {
        if (destacado) {
            procuraProxLink(m);
            destaca();
        } else if (m.nModoNavegacao == 2) {
            // In this mode the next link is followed at once instead of being highlighted first;
            // when none is found the index is 0 and ativa does nothing.
            procuraProxLink(m);
            ativa();
        } else if (s.mnuavancar_Click) {
            s.mnuavancar_Click(m_janela);
        }
    } else if (palavra == QLatin1String("RECUAR") || palavra == QLatin1String("BACK")) {
        if (destacado) {
            procuraAntLink(m);
            destaca();
        } else {
            // While links are stacked the way back is the return from the link, otherwise the step
            // back in the lesson.
            menu(m.nPilhaLinks != 0 ? "mnuretornar" : "mnuvoltar");
        }
    } else if (palavra == QLatin1String("QUIT") || palavra == QLatin1String("FIM")) {
        abandona();
    } else if (palavra == QLatin1String("LINK")) {
        // LINK only starts the highlight; with one already shown it changes nothing, and NEXT or
        // BACK moves it.
        if (!destacado) {
            procuraProxLink(m);
            destaca();
        }
    } else if (palavra == QLatin1String("ESC")) {
        if (destacado) {
            m.nIndiceLinkFala = 0;
            m.nTipoLinkFala = TipoObj::rotulo;
            desfazDestaques();
        }
    }
}

// The leading words of the phrase that are the words expected, each marking the text; then
// the rest of the phrase when it is the word expected. True when the rest matched; `frase`
// keeps what is left.
bool FalaJanela::tentaFrase(QString frase, const QString& texto)
{
    // Stops at the last word, when no space is left, and at a leading space. With "o" expected, "o
    // gato preto" matches "o", then compares "gato" with the next word of the text, and leaves
    // "preto" for the comparison after the loop.
    for (qsizetype espaco = frase.indexOf(QLatin1Char(' ')); espaco > 0; espaco = frase.indexOf(QLatin1Char(' '))) {
        if (frase.left(espaco).toUpper() != sPalavraEsperada.toUpper())
            break;
        // Marked before the next word is fetched: nPosLeitura still stands just behind the word
        // heard, and afterwards it would include one not yet read.
        marcaTexto();
        sPalavraEsperada = getTxProx(texto, nPosLeitura);
        frase = frase.mid(espaco + 1);
    }
    m_resto = frase;
    if (frase.toUpper() == sPalavraEsperada.toUpper()) {
        marcaTexto();
        sPalavraEsperada = getTxProx(texto, nPosLeitura);
        return true;
    }
    return false;
}

void FalaJanela::leitura(const speech::Reconhecimento& r)
{
    // During read-along the shared index holds the number of the text being read, not that of a
    // highlighted object.
    const int32_t n = m_modelo.nIndiceLinkFala;
    if (n < 1 || !m_janela.Texto.IsLoaded(n))
        return;
    const QString texto = m_janela.Texto[n]->toPlainText();
    // Kept to tell afterwards whether any reading moved on. Words matched by one reading stay
    // matched while the next one is tried; nothing is rolled back.
    const int32_t antes = nPosLeitura;
    const QString esperadaAntes = sPalavraEsperada;
    if (!tentaFrase(r.texto, texto) && !m_resto.isEmpty()) {
        // Up to 50 other readings of the recogniser, in its order, each from its own start.
        int tentadas = 0;
        for (const QString& alternativa : r.alternativas) {
            if (++tentadas > 50 || tentaFrase(alternativa, texto))
                break;
        }
    }
    // Both have to be used up: while the last word is still awaited the position is already 0, but
    // the expected word is not empty.
    if (nPosLeitura != 0 || !sPalavraEsperada.isEmpty()) {
        // Read-along goes on: the recogniser now listens for the word expected next.
        if (nPosLeitura != antes || sPalavraEsperada != esperadaAntes)
            ouveSeguintes(texto);
        return;
    }
    // The text has been read to its last word: back to voice navigation when the project
    // is navigated by voice, else the recogniser falls silent and the marks stay.
    if (m_modelo.objProjetoAtual && m_modelo.objProjetoAtual->navega_speech != 0) {
        m_modelo.nIndiceLinkFala = 0;
        m_modelo.nTipoLinkFala = TipoObj::rotulo;
        desfazDestaques();
        // The dictation is dropped before the command grammar is loaded, since both use the same
        // recogniser.
        liberaGramatica();
        geraSpeech(false);
    } else {
        liberaGramatica();
    }
}

// Colours the text from its start to the reading position, so the call also covers the words
// marked before.
void FalaJanela::marcaTexto()
{
    const int32_t n = m_modelo.nIndiceLinkFala;
    if (n < 1 || !m_janela.Texto.IsLoaded(n))
        return;
    controls::TextoRico& caixa = *m_janela.Texto[n];
    const int tamanho = int(caixa.toPlainText().size());
    // The position is 1-based and lies behind the separator: in "Oi, eu", 4 marks the three
    // characters "Oi,". Position 0 means the expected word is the last one, so the whole text is
    // marked.
    const int marcados = nPosLeitura == 0 ? tamanho : std::min(tamanho, std::max(0, nPosLeitura - 1));
    QTextCursor cursor(caixa.document());
    cursor.setPosition(0);
    cursor.setPosition(marcados, QTextCursor::KeepAnchor);
    QTextCharFormat formato;
    formato.setBackground(QColor(0x00, 0x00, 0x80));  // &H00800000, navy
    formato.setForeground(QColor(0xE0, 0xE0, 0xE0));  // &H00E0E0E0, light grey
    // Merging changes only the two colours and keeps the fonts and sizes of the rich text.
    cursor.mergeCharFormat(formato);
}

// Gives the recogniser a short window of coming words instead of the whole text, so it has to be
// loaded again whenever the reader moves on.
void FalaJanela::ouveSeguintes(const QString& texto)
{
    if (m_contexto)
        m_gramatica = m_contexto->carregaDitado(palavrasSeguintes(texto, sPalavraEsperada, nPosLeitura, kPalavrasOuvidas));
}

void FalaJanela::liberaGramatica()
{
    if (m_contexto)
        m_contexto->desativa();
    m_gramatica = false;
}

// Controls read-along by code: 503 starts it on text n, 504 ends it and returns to navigation, and
// 505 takes the expected word as read and goes on to the next. Other codes do nothing.
void FalaJanela::leituraAcompanhada(int16_t codigo, int32_t n)
{
    EstadoModelo& m = m_modelo;
    if (codigo == 503) {
        if (n < 1 || !m_janela.Texto.IsLoaded(n))
            return;
        controls::TextoRico& caixa = *m_janela.Texto[n];
        const QString texto = caixa.toPlainText();
        // Position 1 is the start of the text; 0 would tell getTxProx that there is nothing to
        // read.
        nPosLeitura = 1;
        QTextCursor cursor(caixa.document());
        cursor.select(QTextCursor::Document);
        QTextCharFormat formato;
        formato.setBackground(QColor(Qt::white));
        formato.setForeground(QColor(Qt::black));
        cursor.mergeCharFormat(formato);
        // Dictation of the text's own words, from the first one on.
        liberaGramatica();
        // Fetched before ouveSeguintes, whose list begins with this word and is empty without it.
        sPalavraEsperada = getTxProx(texto, nPosLeitura);
        ouveSeguintes(texto);
        m.nIndiceLinkFala = int16_t(n);
        // From here on recognitions go to leitura instead of being obeyed as commands.
        m.nTipoLinkFala = 0;
        desfazDestaques();
    } else if (codigo == 504) {
        m.nIndiceLinkFala = 0;
        m.nTipoLinkFala = TipoObj::rotulo;
        desfazDestaques();
        liberaGramatica();
        geraSpeech(false);
    } else if (codigo == 505) {
        // At position 0 no further word can be fetched, so the code leaves everything as it is.
        if (m.nIndiceLinkFala > 0 && nPosLeitura > 0 && m_janela.Texto.IsLoaded(m.nIndiceLinkFala)) {
            marcaTexto();
            const QString texto = m_janela.Texto[m.nIndiceLinkFala]->toPlainText();
            sPalavraEsperada = getTxProx(texto, nPosLeitura);
            // When no grammar is loaded only the marks and the expected word move on.
            if (m_gramatica)
                ouveSeguintes(texto);
        }
    }
}

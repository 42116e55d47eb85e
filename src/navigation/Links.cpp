#include "navigation/Navegacao.h"
#include "navigation/ContagemDoLinkVerificado.h"
#include "navigation/NavegacaoInterna.h"
#include "navigation/RespostasDoLink.h"

#include "loading/ConfigTela.h"
#include "loading/ContextoCarga.h"
#include "loading/apagaTela.h"
#include "loading/carregaTela.h"
#include "model/Arrastar.h"
#include "model/ArrastarImagens.h"
#include "model/ArrastarN.h"
#include "model/Modelo.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/PausaViva.h"
#include "platform/controls/TextoRico.h"
#include "platform/forms/Shapes.h"
#include "platform/vb/VbError.h"
#include "presentation/AuxiliaresMostra.h"
#include "presentation/LinhasLiga.h"
#include "presentation/MostraExercicios.h"
#include "window/controle.h"

#include <utility>

namespace {

using namespace navegacao;

// The link rule: the shown screen asks for the check before a link, and no activated
// function excused it.
bool regraLink(const ContextoNavegacao& c)
{
    return c.modelo.objTelaAtual && c.modelo.objTelaAtual->avalia_hiperlink == 1 && c.modelo.lDispensaAvaliacao == 0;
}

// The return rule: the link rule, or an exam-style project.
bool regraRetorno(const ContextoNavegacao& c)
{
    return regraLink(c) || (c.modelo.objProjetoAtual && c.modelo.objProjetoAtual->teste_vest == 1);
}

// The check before leaving; true when the user must stay.
bool ficaNaTela(ContextoNavegacao& c, controle& janela, bool checa)
{
    if (!checa || !c.servicos.testaExerciciosTela)
        return false;
    vb::Value zero(int16_t(0));
    if (c.servicos.testaExerciciosTela(janela, zero) == -1.0) {
        ponteiro(MousePointer::Default);
        return true;
    }
    return false;
}

void redimensionaPilha(EstadoModelo& m)
{
    m.vetPilhaLinks.resize(static_cast<size_t>(m.nPilhaLinks) + 1);
}

void empilha(EstadoModelo& m, const QString& codigo)
{
    m.nPilhaLinks = m.nPilhaLinks + 1;
    redimensionaPilha(m);
    m.vetPilhaLinks[static_cast<size_t>(m.nPilhaLinks)] = codigo;
}

// The target goes on top of the link stack, searched from its first entry: a screen
// already in it cuts the stack back to that entry.
void cortaOuEmpilha(EstadoModelo& m, const QString& codigo)
{
    int32_t achado = 0;
    for (int32_t i = 1; i <= m.nPilhaLinks; ++i) {
        if (m.vetPilhaLinks[static_cast<size_t>(i)] == codigo) {
            achado = i;
            break;
        }
    }
    m.nPilhaLinks = achado > 0 ? achado : m.nPilhaLinks + 1;
    redimensionaPilha(m);
    m.vetPilhaLinks[static_cast<size_t>(m.nPilhaLinks)] = codigo;
}

// The origin of a chain that starts from the sequence; then hyperlink mode.
void marcaOrigem(EstadoModelo& m, controle& janela)
{
    if (m.nModoNavegacao == 1) {
        if (controle* atual = janelaAtual(m); atual && m.objTelaAtual)
            atual->setTag(m.objTelaAtual->codigo);
    }
    m.nModoNavegacao = 2;
    janela.nTentativas = 0;
}

void escondeMenusSequencia(EstadoModelo& m)
{
    if (controle* atual = janelaAtual(m)) {
        atual->mnunota->setVisible(false);
        atual->mnuvoltar->setVisible(false);
        atual->mnuavancar->setVisible(false);
        atual->mnulista->setVisible(false);
    }
}

void mostraMenusLink(EstadoModelo& m, bool tambemComTitulo)
{
    controle* atual = janelaAtual(m);
    if (!atual)
        return;
    const bool comMenu = m.objTelaAtual && m.objTelaAtual->menu_invisivel == 0;
    if ((m.nModoNavegacao == 2 && comMenu) || (tambemComTitulo && !atual->Caption().isEmpty())) {
        atual->mnuorigem->setVisible(true);
        atual->mnuretornar->setVisible(true);
    }
}

bool telaFilhaMostrada(const EstadoModelo& m)
{
    return m.objTelaAtual && m.objTelaAtual->tela_filha != 0;
}

// Steps 6 and 7 of the links from a rich text or an object: the target is loaded over the
// shown screen when it is a child screen, in its place otherwise.
void abreAlvo(ContextoNavegacao& c, const QString& alvo)
{
    EstadoModelo& m = c.modelo;
    if (!EhTelaFilha(c.carga.objBdProjeto, alvo)) {
        escondeMenusSequencia(m);
        apagar_Tela(c.carga);
    }
    carregar_tela(c.carga, alvo, 1);
}

// The marker frame over an object whose recorded click was put back.
void marcaClique(ContextoNavegacao& c, controle& janela, QWidget* alvo, const QRect& ajuste, int borda)
{
    if (!alvo)
        return;
    EstadoModelo& m = c.modelo;
    ++m.nRegistrados;
    const int indice = janela.casca.loadedIndices().empty() ? 1 : janela.casca.loadedIndices().back() + 1;
    janela.Shape1->setVisible(false);
    janela.casca.Load(indice);
    forms::Shape* casca = janela.casca[indice];
    forms::setTag(casca, QStringLiteral("casca"));
    const vb::Twips& t = janela.twips();
    const QRect g = alvo->geometry();
    casca->setGeometry(g.x() + t.toPixels(ajuste.x()), g.y() + t.toPixels(ajuste.y()),
                       g.width() + t.toPixels(ajuste.width()), g.height() + t.toPixels(ajuste.height()));
    if (borda > 0)
        casca->setBorderWidth(borda);
    casca->setVisible(true);
    casca->raise();
}

template <class Col>
std::vector<int16_t> cliques(const std::shared_ptr<Col>& col)
{
    std::vector<int16_t> v{0};
    if (col) {
        for (int32_t i = 1; i <= col->Count(); ++i)
            v.push_back(col->Item(i)->clicadas);
    }
    return v;
}

// One saved value per item of a collection, at the item's position (position 0 unused);
// an item whose value cannot be read keeps `padrao`.
template <class T, class Col, class Le>
std::vector<T> porItem(const std::shared_ptr<Col>& col, T padrao, Le&& le)
{
    std::vector<T> v(1, T{});
    if (!col)
        return v;
    for (int32_t i = 1; i <= col->Count(); ++i) {
        T valor = padrao;
        pula([&] { valor = le(i, *col->Item(i)); });
        v.push_back(valor);
    }
    return v;
}

// The saved value of each item of a collection that has one, put back by `poe`; each
// item's restoration is passed over when it fails.
template <class Col, class T, class Poe>
void restaura(const std::shared_ptr<Col>& col, const std::vector<T>& salvo, Poe&& poe)
{
    if (!col)
        return;
    for (int32_t i = 1; i <= col->Count() && i < static_cast<int32_t>(salvo.size()); ++i)
        pula([&] { poe(i, *col->Item(i), salvo[static_cast<size_t>(i)]); });
}

// For each placed text piece (saved 0), the gap that shows its text: its own when it does,
// else the first gap not yet given to another piece (where a wrong piece was pasted); 0
// when no gap shows it. A gap that cannot be read shows nothing.
std::vector<int16_t> lacunasDasPecas(const ColArrastar* pecas, const ColSoltar* lacunas, const std::vector<int16_t>& visiveis,
                                     controle& janela)
{
    std::vector<int16_t> lugar(visiveis.size(), 0);
    if (!pecas || !lacunas)
        return lugar;
    const int32_t nLacunas = lacunas->Count();
    std::vector<bool> tomada(static_cast<size_t>(nLacunas) + 1, false);
    const auto mostra = [&](int32_t i, int32_t k) {
        bool igual = false;
        pula([&] { igual = janela.soltar[k]->caption() == janela.arrastar[i]->caption(); });
        return igual;
    };
    const auto posto = [&](size_t i) { return i < visiveis.size() && visiveis[i] == 0; };
    for (int32_t i = 1; i <= pecas->Count() && i <= nLacunas; ++i) {
        if (posto(static_cast<size_t>(i)) && mostra(i, i)) {
            lugar[static_cast<size_t>(i)] = static_cast<int16_t>(i);
            tomada[static_cast<size_t>(i)] = true;
        }
    }
    for (int32_t i = 1; i <= pecas->Count(); ++i) {
        if (!posto(static_cast<size_t>(i)) || lugar[static_cast<size_t>(i)] != 0)
            continue;
        for (int32_t k = 1; k <= nLacunas; ++k) {
            if (!tomada[static_cast<size_t>(k)] && mostra(i, k)) {
                lugar[static_cast<size_t>(i)] = static_cast<int16_t>(k);
                tomada[static_cast<size_t>(k)] = true;
                break;
            }
        }
    }
    return lugar;
}

// The picture s (1 to 5) of a rotating object's list, as a local file: a remote one
// fetched under the object's prefix and the digit s; "" when there is none.
QString figuraGira(ContextoNavegacao& c, const ListaFiguras& figuras, int16_t s, const QString& prefixo, int32_t i)
{
    if (s < 1 || s > 5 || s > figuras.Count())
        return {};
    const QString nome = figuras.Item(s)->arquivo;
    if (mostra::remoto(nome)) {
        const QString tela = c.modelo.objTelaAtual ? c.modelo.objTelaAtual->codigo : QString();
        return c.servicos.ObtemArquivoWeb ? c.servicos.ObtemArquivoWeb(nome, tela, prefixo + QString::number(s), i)
                                          : QString();
    }
    return c.carga.mapa.mediaFile(nome);
}

// The exercise answers saved on the origin screen put back on its reload, kind by kind.
void restauraExercicios(ContextoNavegacao& c, controle& j, const RespostasSalvas& s)
{
    const NivelModelo& n = c.modelo.atual;
    restaura(n.colPreenchimentos, s.vetSalvoPreenchimentos,
             [&](int32_t i, auto&, const QString& v) { j.preenchimento[i]->setText(v); });
    restaura(n.colDissertativas, s.vetSalvoDissertativas, [&](int32_t i, auto&, const QByteArray& v) {
        if (!v.isEmpty())
            j.Dissertativa[i]->LoadFromMemory(v);
    });
    restaura(n.colGiras, s.vetSalvoGiras, [&](int32_t i, LTgira& g, int16_t v) {
        g.clicadas = v;
        g.qual_escolhi = v;
        const QString arquivo = figuraGira(c, *g.Figuras_gira, v, QStringLiteral("Gi"), i);
        if (!arquivo.isEmpty())
            j.gira[i]->loadPicture(arquivo);
    });
    restaura(n.colGirasEfeito, s.vetSalvoGirasEfeito, [&](int32_t i, LTgira_efeito& g, int16_t v) {
        g.clicadas = v;
        g.qual_escolhi = v;
        const QString arquivo = figuraGira(c, *g.Figuras_gira_efeito, v, QStringLiteral("GE"), i);
        if (arquivo.isEmpty())
            return;
        if (arquivo.endsWith(QLatin1String(".bmp")))
            j.gira_efeito[i]->loadPicture(arquivo);
        else
            j.gira_efeito[i]->setFileName(arquivo);
    });
    // A placed piece goes back into the gap it stood in: its own, or the gap that took it
    // although it was wrong, which stays pending.
    restaura(n.colArrastar, s.vetSalvoArrastar, [&](int32_t i, auto&, int16_t v) {
        if (v != 0)
            return;
        const size_t p = static_cast<size_t>(i);
        const int32_t k = p < s.vetSalvoLacunaArrastar.size() && s.vetSalvoLacunaArrastar[p] > 0
                              ? s.vetSalvoLacunaArrastar[p]
                              : i;
        const QString texto = j.arrastar[i]->caption();
        j.soltar[k]->setCaption(texto);
        j.arrastar[i]->setVisible(false);
        if (n.colSoltar && k <= n.colSoltar->Count() && texto != n.colSoltar->Item(k)->Texto)
            n.colSoltar->Item(k)->pendente = 1;
    });
    // A placed picture is gone from its place; each target shows the picture it showed,
    // its own or a wrong one pasted onto it, and keeps its pending mark.
    restaura(n.colArrastarImagens, s.vetSalvoArrastarImagens, [&](int32_t i, auto&, int16_t v) {
        if (v == 0)
            j.arrastar_imagem[i]->setVisible(false);
    });
    restaura(n.colSoltarImagens, s.vetSalvoSoltarImagens,
             [&](int32_t i, LTsoltar_imagem& alvo, const std::pair<int16_t, uint8_t>& v) {
                 if (v.first >= 1 && n.colArrastarImagens && v.first <= n.colArrastarImagens->Count()) {
                     j.soltar_imagem[i]->setPicture(j.arrastar_imagem[v.first]->picture());
                     alvo.fonte_mostrada = v.first;
                 }
                 alvo.pendente = v.second;
             });
    restaura(n.colTestes, s.vetSalvoTestes, [&](int32_t i, LTteste& t, const QString& v) {
        const QString letra = v.left(1);
        j.teste[i]->setCaption(letra);
        const int32_t k = letra.isEmpty() ? 0 : letra.at(0).unicode() - u'A' + 1;
        if (k >= 1 && k <= t.alternativas->Count())
            mostra::alternativa(*j.alternativa[i], *t.alternativas->Item(k));
    });
    // What the learner chose before the link is his answer again, as if chosen now.
    restaura(n.colTestes, s.vetSalvoEscolhidas,
             [](int32_t, LTteste& t, uint8_t v) { t.escolhida = t.escolhida || v != 0; });
    // An exam-style test shows the alternative he chose chosen again, and it is his choice.
    restaura(n.colTestes_vest, s.vetSalvoProvas, [&](int32_t i, LTteste_vest&, uint8_t v) {
        if (v != 0)
            escolheAlternativaVest(j, *n.colTestes_vest, i, v, &c.carga.mapa);
    });
    restaura(n.colGiras, s.vetSalvoGiradas, [](int32_t, LTgira& g, uint8_t v) { g.girada = g.girada || v != 0; });
    restaura(n.colGirasEfeito, s.vetSalvoGiradasEfeito,
             [](int32_t, LTgira_efeito& g, uint8_t v) { g.girada = g.girada || v != 0; });
}

// The linking items and the many-to-one pieces, after the clicked objects.
void restauraLigacoes(ContextoNavegacao& c, controle& j, const RespostasSalvas& s)
{
    const auto& col = c.modelo.atual.colLiga1;
    const bool exame = c.modelo.objProjetoAtual && c.modelo.objProjetoAtual->teste_vest == 1;
    restaura(col, s.vetSalvoLiga1, [&](int32_t i, LTliga1& l, int16_t v) {
        // A wrong link the register brought back stands outside exam style, where the first
        // answer counts, though its line went on to the right partner before the link; in
        // exam style the later right link is the answer.
        if (v == 1 && l.pendente == 1 && !exame)
            return;
        l.liga_ponto_feito = v;
        if (v == 1) {
            l.pendente = 0;
            l.indice_errado = 0;
            liga::linhasPar(j, l, i);
        }
    });
    // A wrong link comes back drawn to its partner. One kept on the screen holds the partner
    // again; one the line went on from (counted at once) stands as given, as an answer row
    // brings it back, and the item takes no other link.
    const bool mantida = c.modelo.objTelaAtual && c.modelo.objTelaAtual->liga_errado == 1;
    restaura(col, s.vetSalvoLigaErrada, [&](int32_t i, LTliga1& l, int16_t par) {
        if (par < 1 || par > col->Count() || l.liga_ponto_feito == 1 || l.pendente == 1)
            return;
        l.pendente = 1;
        l.indice_errado = mantida ? par : int16_t(0);
        l.tentativa_errada = mantida ? int16_t(0) : par;
        liga::linhaEntre(*j.Linha_liga[i], *j.liga1[i], *j.liga2[par]);
    });
}

void restauraArrastarN(ContextoNavegacao& c, controle& j, const RespostasSalvas& s)
{
    // A picture placed before the link is hidden again and counted on its target, as its
    // drop counted it (unless the showing already restored it so).
    const auto& alvos = c.modelo.atual.colSoltarN;
    restaura(c.modelo.atual.colArrastarN, s.vetSalvoArrastarN,
             [&](int32_t i, LTarrastar_n& a, const std::pair<uint8_t, uint8_t>& v) {
                 // A piece a target took away wrong (pending) is counted on no target.
                 if (v.first == 1 && !j.arrastar_n[i]->isHidden()) {
                     j.arrastar_n[i]->setVisible(false);
                     const int32_t alvo = a.posicao ? a.posicao->indice : 0;
                     if (v.second == 0 && alvos && alvo >= 1 && alvo <= alvos->Count())
                         ++alvos->Item(alvo)->total;
                 }
                 a.pendente = v.second;
             });
}

template <class Col, class Marca>
void restauraCliques(const std::shared_ptr<Col>& col, const std::vector<int16_t>& salvo, Marca&& marca)
{
    if (!col)
        return;
    for (int32_t i = 1; i <= col->Count() && i < static_cast<int32_t>(salvo.size()); ++i)
        pula([&] {
            auto item = col->Item(i);
            item->clicadas = salvo[static_cast<size_t>(i)];
            if (item->funcao && item->funcao->registra == 2 && item->clicadas > 0)
                marca(i);
        });
}

} // namespace

using namespace navegacao;

bool navegacao::aposPausa(controle& janela, std::function<void()> movimento)
{
    return forms::aposPausa(&janela, std::move(movimento));
}

void ArmazenaVetorTestes(ContextoNavegacao& c, controle& janela, bool checada)
{
    EstadoModelo& m = c.modelo;
    const NivelModelo& n = m.atual;
    RespostasSalvas& s = c.estado.salvas;
    // Answers still held from an earlier chain are his: the register takes them before
    // the new save replaces them.
    tomaRespostasDoLink(c);
    s = RespostasSalvas{};
    s.origem = m.objTelaAtual ? m.objTelaAtual->codigo : QString();
    s.vetSalvoPreenchimentos = porItem<QString>(n.colPreenchimentos, QString(), [&](int32_t i, const auto&) {
        return janela.preenchimento[i]->text();
    });
    s.vetSalvoDissertativas = porItem<QByteArray>(n.colDissertativas, QByteArray(), [&](int32_t i, const auto&) {
        return janela.Dissertativa[i]->SaveToMemory();
    });
    s.vetSalvoGiras = porItem<int16_t>(n.colGiras, 0, [](int32_t, const auto& g) { return g.clicadas; });
    s.vetSalvoGirasEfeito = porItem<int16_t>(n.colGirasEfeito, 0, [](int32_t, const auto& g) { return g.clicadas; });
    s.vetSalvoGiradas = porItem<uint8_t>(n.colGiras, 0, [](int32_t, const auto& g) { return uint8_t(g.girada); });
    s.vetSalvoGiradasEfeito =
        porItem<uint8_t>(n.colGirasEfeito, 0, [](int32_t, const auto& g) { return uint8_t(g.girada); });
    // A piece whose visibility cannot be read counts as still shown.
    s.vetSalvoArrastar = porItem<int16_t>(n.colArrastar, 1, [&](int32_t i, const auto&) {
        return int16_t(janela.arrastar[i]->isHidden() ? 0 : 1);
    });
    s.vetSalvoLacunaArrastar = lacunasDasPecas(n.colArrastar.get(), n.colSoltar.get(), s.vetSalvoArrastar, janela);
    s.vetSalvoArrastarImagens = porItem<int16_t>(n.colArrastarImagens, 1, [&](int32_t i, const auto&) {
        return int16_t(janela.arrastar_imagem[i]->isHidden() ? 0 : 1);
    });
    s.vetSalvoSoltarImagens = porItem<std::pair<int16_t, uint8_t>>(
        n.colSoltarImagens, {0, 0}, [](int32_t, const LTsoltar_imagem& alvo) {
            return std::pair<int16_t, uint8_t>{static_cast<int16_t>(alvo.fonte_mostrada), alvo.pendente};
        });
    s.vetSalvoTestes = porItem<QString>(n.colTestes, QString(), [&](int32_t i, const auto&) {
        return janela.teste[i]->caption();
    });
    s.vetSalvoEscolhidas =
        porItem<uint8_t>(n.colTestes, 0, [](int32_t, const auto& t) { return uint8_t(t.escolhida); });
    s.vetSalvoProvas = porItem<uint8_t>(n.colTestes_vest, 0, [](int32_t, const auto& t) { return t.resposta_usu; });
    s.vetSalvoImagensEfeitos = cliques(n.colImagensEfeitos);
    s.vetSalvoImagens = cliques(n.colImagens);
    s.vetSalvoRotulos = cliques(n.colRotulos);
    s.vetSalvoFilmesTela = cliques(n.colFilmesTela);
    s.vetSalvoAnimas = cliques(n.colAnimas);
    s.vetSalvoLiga1 = porItem<int16_t>(n.colLiga1, 0, [](int32_t, const auto& l) { return l.liga_ponto_feito; });
    s.vetSalvoLigaErrada = porItem<int16_t>(n.colLiga1, 0, [](int32_t, const auto& l) {
        if (l.pendente == 1 && l.indice_errado > 0)
            return l.indice_errado;
        return l.liga_ponto_feito == 0 ? l.tentativa_errada : int16_t(0);
    });
    s.vetSalvoArrastarN = porItem<std::pair<uint8_t, uint8_t>>(
        n.colArrastarN, {0, 0}, [&](int32_t i, const LTarrastar_n& a) {
            return janela.arrastar_n[i]->isHidden() ? std::pair<uint8_t, uint8_t>{1, a.pendente}
                                                    : std::pair<uint8_t, uint8_t>{0, 0};
        });
    s.nSalvoErrosTela = m.nErrosTela;
    s.vetSalvoErrosArrastar[0] = m.nErrosArrastar;
    s.vetSalvoErrosArrastar[1] = m.nErrosArrastarN;
    // A screen left unchecked: what a close on it would record is held until he comes
    // back to it or a road records (taken after the save, which must see the screen as
    // he left it).
    if (!checada) {
        s.respostasAoFechar = respostasAoFecharSemRegistrar(c, janela);
        ContagemAoFechar fecho = contagemAoFecharSemContar(c, janela);
        s.nAcertosAoFechar = fecho.acertos;
        s.nErrosAoFechar = fecho.erros;
        s.contadosAoFechar = std::move(fecho.contados);
    } else {
        retemContagemVerificada(c, s);
    }
    s.contada = m.lTelaContada;
    s.contados = m.exerciciosContados;
    s.solucoes = m.objTelaAtual && m.objTelaAtual->solucoes_mostradas;
    m.nPilhaLinks = 0;
}

// What a jump does with the answers of the screen it leaves: from the sequence it saves them
// (checked or held, ArmazenaVetorTestes); from a screen out of it, whose answers no road
// takes, it only lets an essay the learner emptied be no answer any more.
namespace {
void guardaRespostas(ContextoNavegacao& c, controle& janela, bool checa)
{
    if (c.modelo.nModoNavegacao == 1)
        ArmazenaVetorTestes(c, janela, checa);
    else if (c.servicos.esqueceDissertativasEsvaziadas)
        c.servicos.esqueceDissertativasEsvaziadas(janela);
}

// Answers set aside that will not go back on a screen are taken as the held answers are
// taken by a road that records them.
void tomaRespostas(ContextoNavegacao& c, RespostasSalvas& s)
{
    if (&s != &c.estado.salvas)
        std::swap(s, c.estado.salvas);
    tomaRespostasDoLink(c);
    if (&s != &c.estado.salvas)
        std::swap(s, c.estado.salvas);
    s = RespostasSalvas{};
}

// A lesson that keeps counts only has no answer rows to show a screen from.
bool soContagem(const ContextoNavegacao& c)
{
    return c.modelo.objProjetoAtual && c.modelo.objProjetoAtual->grava_teste_detalhe != 1;
}
} // namespace

bool LinkTela(ContextoNavegacao& c, controle& janela, const QString& cTela, bool lPendente)
{
    if (aposPausa(janela, [&c, &janela, cTela, lPendente] { LinkTela(c, janela, cTela, lPendente); }))
        return false;
    EstadoModelo& m = c.modelo;
    ponteiro(MousePointer::Hourglass);
    const bool checa = regraLink(c);
    if (ficaNaTela(c, janela, checa))
        return false;
    // In a lesson of counts only the answers held for the screen the jump reaches are set
    // aside before the hold of the screen left takes them: they go back on it, as the list's
    // move puts them back, unless it shows its right answers.
    RespostasSalvas volta = soContagem(c) ? tiraRespostasDe(c, cTela) : RespostasSalvas{};
    guardaRespostas(c, janela, checa);
    empilha(m, cTela);
    if (lPendente)
        c.estado.nLinkRever = m.nPilhaLinks;
    marcaOrigem(m, janela);
    escondeMenusSequencia(m);
    janela.nTentativas = 0;
    m.sProximaTela = m.vetPilhaLinks[static_cast<size_t>(m.nPilhaLinks)];
    apagar_Tela(c.carga);
    if (QWidget* captura = QWidget::mouseGrabber())
        captura->releaseMouse();
    carregar_tela(c.carga, m.vetPilhaLinks[static_cast<size_t>(m.nPilhaLinks)], 1);
    if (!volta.origem.isEmpty()) {
        controle* atual = janelaAtual(m);
        if (atual && m.objTelaAtual && !m.objTelaAtual->solucoes_mostradas)
            devolveRespostas(c, *atual, volta);
        else
            tomaRespostas(c, volta);
    }
    mostraMenusLink(m, true);
    ponteiro(MousePointer::Default);
    return true;
}

void CarregaTelaLink(ContextoNavegacao& c, controle& janela, const QString& cLink)
{
    if (aposPausa(janela, [&c, &janela, cLink] { CarregaTelaLink(c, janela, cLink); }))
        return;
    EstadoModelo& m = c.modelo;
    if (telaFilhaMostrada(m))
        return;
    janela.escondeRotulo();
    ponteiro(MousePointer::Hourglass);
    const bool checa = regraLink(c);
    if (ficaNaTela(c, janela, checa))
        return;
    const bool salvou = m.nModoNavegacao == 1;
    const auto resto = [&] {
        empilha(m, cLink);
        marcaOrigem(m, janela);
        m.sProximaTela = cLink;
        abreAlvo(c, cLink);
        mostraMenusLink(m, false);
    };
    guardaRespostas(c, janela, checa);
    if (salvou) {
        // Once the answers are saved the link goes through, each failing step passed over.
        pula([&] { empilha(m, cLink); });
        pula([&] { marcaOrigem(m, janela); });
        pula([&] { m.sProximaTela = cLink; });
        pula([&] { abreAlvo(c, cLink); });
        pula([&] { mostraMenusLink(m, false); });
    } else {
        resto();
    }
    ponteiro(MousePointer::Default);
}

void CarregaTelaComando(ContextoNavegacao& c, controle& janela, const QString& codigo)
{
    if (aposPausa(janela, [&c, &janela, codigo] { CarregaTelaComando(c, janela, codigo); }))
        return;
    EstadoModelo& m = c.modelo;
    if (telaFilhaMostrada(m))
        return;
    // The code is looked up as a bound value: whatever it holds, quotes included, it is
    // only compared with the screens' codes.
    if (c.carga.objBdProjeto.scalar(QStringLiteral("select codigo from tela where codigo = ?"), {codigo}).isNull())
        return;
    janela.escondeRotulo();
    ponteiro(MousePointer::Hourglass);
    const bool checa = regraLink(c);
    if (ficaNaTela(c, janela, checa))
        return;
    const bool salvou = m.nModoNavegacao == 1;
    guardaRespostas(c, janela, checa);
    // Once the answers are saved, each failing step is passed over.
    const auto passo = [salvou](auto&& f) {
        if (salvou)
            pula(f);
        else
            f();
    };
    passo([&] { cortaOuEmpilha(m, codigo); });
    passo([&] { marcaOrigem(m, janela); });
    passo([&] { escondeMenusSequencia(m); });
    passo([&] {
        m.sProximaTela = codigo;
        apagar_Tela(c.carga);
        carregar_tela(c.carga, codigo, 1);
    });
    passo([&] { mostraMenusLink(m, true); });
    ponteiro(MousePointer::Default);
}

void CarregaTelaLinkObj(ContextoNavegacao& c, controle& janela, const QString& cLink, bool lDefAvalia,
                        int nStatusDesativado)
{
    if (aposPausa(janela, [&c, &janela, cLink, lDefAvalia, nStatusDesativado] {
            CarregaTelaLinkObj(c, janela, cLink, lDefAvalia, nStatusDesativado);
        }))
        return;
    EstadoModelo& m = c.modelo;
    if (janela.TimerDelayLink->enabled() || telaFilhaMostrada(m))
        return;
    janela.TimerDelayLink->setEnabled(true);
    // From the sequence the activation checked the screen before the link unless a
    // function excused it.
    guardaRespostas(c, janela, m.lDispensaAvaliacao == 0);
    pula([&] { cortaOuEmpilha(m, cLink); });
    pula([&] { marcaOrigem(m, janela); });
    if (lDefAvalia) {
        if (nStatusDesativado == 2)
            c.estado.lContaErros = false;
        else if (nStatusDesativado == 3)
            c.estado.lContaErros = true;
    }
    pula([&] { m.sProximaTela = m.vetPilhaLinks[static_cast<size_t>(m.nPilhaLinks)]; });
    pula([&] { abreAlvo(c, m.vetPilhaLinks[static_cast<size_t>(m.nPilhaLinks)]); });
    pula([&] { mostraMenusLink(m, false); });
    ponteiro(MousePointer::Default);
}

void mnuretornar_Click(ContextoNavegacao& c, controle& janela)
{
    if (aposPausa(janela, [&c, &janela] { mnuretornar_Click(c, janela); }))
        return;
    EstadoModelo& m = c.modelo;
    if (!janela.nivelCorrente())
        return;
    if (m.nPilhaLinks <= 1) {
        mnuorigem_click(c, janela);
        return;
    }
    ponteiro(MousePointer::Hourglass);
    if (ficaNaTela(c, janela, regraRetorno(c)))
        return;
    janela.nTentativas = 0;
    m.sProximaTela = m.vetPilhaLinks[static_cast<size_t>(m.nPilhaLinks - 1)];
    const bool eraFilha = telaFilhaMostrada(m);
    apagar_Tela(c.carga);
    m.nPilhaLinks = m.nPilhaLinks - 1;
    redimensionaPilha(m);
    if (!eraFilha) {
        m.lRetornando = true;
        carregar_tela(c.carga, m.vetPilhaLinks[static_cast<size_t>(m.nPilhaLinks)], 1);
        m.lRetornando = false;
    }
    ponteiro(MousePointer::Default);
    if (controle* atual = janelaAtual(m); atual && atual->mnutela->isVisible()) {
        for (forms::MenuItem* menu : {atual->mnuretornar, atual->mnuorigem, atual->mnuarquivo, atual->mnutela,
                                      atual->mnusom, atual->mnunota, atual->mnurascunho})
            menu->setVisible(true);
    }
}

void mnuorigem_click(ContextoNavegacao& c, controle& janela)
{
    if (aposPausa(janela, [&c, &janela] { mnuorigem_click(c, janela); }))
        return;
    EstadoModelo& m = c.modelo;
    if (!janela.nivelCorrente())
        return;
    ponteiro(MousePointer::Hourglass);
    if (!ficaNaTela(c, janela, regraRetorno(c))) {
        if (m.objTelaAtual && m.objTelaAtual->codigo == c.estado.sTelaRever && m.nPilhaLinks == c.estado.nLinkRever) {
            c.estado.sTelaRever.clear();
            c.estado.nLinkRever = 0;
        }
        janela.nTentativas = 0;
        RetornaOrigem(c);
    }
    ponteiro(MousePointer::Default);
}

void RetornaOrigem(ContextoNavegacao& c)
{
    EstadoModelo& m = c.modelo;
    const int32_t d = m.nPilhaLinks;
    m.nPilhaLinks = 0;
    m.vetPilhaLinks.assign(1, QString());
    controle* janela = janelaAtual(m);
    m.sProximaTela = janela ? janela->Tag() : QString();
    const bool filha = telaFilhaMostrada(m);
    apagar_Tela(c.carga);
    m.nModoNavegacao = 1;
    if (filha && d <= 1)
        return;
    janela = janelaAtual(m);
    if (!janela)
        return;
    if (!filha && d == 0) {
        janela->setTag(m.vetCodTelas.at(1));
        m.nTelaAtual = 1;
    }
    m.lRetornando = true;
    if (filha && d > 1)
        apagar_Tela(c.carga);
    const QString origem = janela->Tag();
    carregar_tela(c.carga, origem, 1);
    m.lRetornando = false;
    janela = janelaAtual(m);
    if (!janela)
        return;
    if (janela->mnutela->isVisible()) {
        for (forms::MenuItem* menu : {janela->mnunota, janela->mnuvoltar, janela->mnuavancar, janela->mnulista})
            menu->setVisible(true);
    }
    janela->mnuorigem->setVisible(false);
    janela->mnuretornar->setVisible(false);

    // The answers saved when the chain started go back only onto the screen they were
    // saved on: a chain that ended elsewhere leaves them for a return that matches.
    devolveRespostasSalvas(c, *janela);
}

void devolveRespostas(ContextoNavegacao& c, controle& janela, RespostasSalvas& s)
{
    const EstadoModelo& m = c.modelo;
    if (!s.origem.isEmpty() && m.objTelaAtual && s.origem == m.objTelaAtual->codigo) {
        // Right answers a link showed on the screen are none of his: shown now as his to
        // answer (back in the sequence), it starts afresh, and only what he gave there
        // himself (an essay) is taken, as a close there would take it.
        if (s.solucoes && !m.objTelaAtual->solucoes_mostradas) {
            tomaRespostas(c, s);
            return;
        }
        restauraRespostasSalvas(c, janela, s);
        largaRespostasDoLink(c, s);
        s = RespostasSalvas{};
    }
}

void devolveRespostasSalvas(ContextoNavegacao& c, controle& janela)
{
    devolveRespostas(c, janela, c.estado.salvas);
}

RespostasSalvas tiraRespostasDe(ContextoNavegacao& c, const QString& tela)
{
    RespostasSalvas& s = c.estado.salvas;
    if (s.origem.isEmpty() || s.origem != tela)
        return {};
    return std::exchange(s, RespostasSalvas{});
}

void restauraRespostasSalvas(ContextoNavegacao& c, controle& j, const RespostasSalvas& s)
{
    EstadoModelo& m = c.modelo;
    restauraExercicios(c, j, s);
    const auto mesmo = [&](const char* nome, int borda) {
        return [&, nome, borda](int32_t i) {
            marcaClique(c, j, j.controleObjeto(QString::fromLatin1(nome), i), QRect(), borda);
        };
    };
    restauraCliques(m.atual.colImagensEfeitos, s.vetSalvoImagensEfeitos, mesmo("imagem_efeito", 0));
    restauraCliques(m.atual.colImagens, s.vetSalvoImagens, mesmo("imagem", 0));
    restauraCliques(m.atual.colRotulos, s.vetSalvoRotulos, [&](int32_t i) {
        marcaClique(c, j, j.controleObjeto(QStringLiteral("rotulo"), i), QRect(-10, -13, 28, 25), 1);
    });
    restauraCliques(m.atual.colFilmesTela, s.vetSalvoFilmesTela, mesmo("filme_tela", 4));
    restauraLigacoes(c, j, s);
    restauraCliques(m.atual.colAnimas, s.vetSalvoAnimas, mesmo("anima", 0));
    restauraArrastarN(c, j, s);
    m.nErrosTela = s.nSalvoErrosTela;
    // A lesson that keeps counts only: answers a check or a recording counted already come
    // back counted, so that a close on the screen does not count them a second time.
    m.lTelaContada = s.contada;
    m.exerciciosContados = s.contados;
    m.lTelaVoltouContada = s.contada;
    m.nErrosArrastar = s.vetSalvoErrosArrastar[0];
    m.nErrosArrastarN = s.vetSalvoErrosArrastar[1];
}

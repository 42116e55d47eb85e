#include "activation/CadeiaAtivacao.h"

#include "activation/CodigosFuncao.h"

#include "model/Animacoes.h"
#include "model/Filmes.h"
#include "model/Gifs.h"
#include "model/Imagens.h"
#include "model/Modelo.h"
#include "model/Rotulos.h"
#include "model/TextosMensagensFormas.h"
#include "model/TiposObjeto.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/PausaViva.h"
#include "platform/forms/Tag.h"
#include "platform/forms/VbTimer.h"
#include "platform/vb/Colors.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/VbError.h"
#include "window/CaixaAberta.h"
#include "window/controle.h"

#include <QFileInfo>
#include <map>

using forms::MousePointer;

int numeroPasso(Passo p)
{
    return p == Passo::AdiadoFuncao ? 17 : static_cast<int>(p);
}

namespace {

using P = Passo;

const std::map<FamiliaClique, RegrasFamilia>& tabela()
{
    static const std::map<FamiliaClique, RegrasFamilia> t = {
        {FamiliaClique::imagem,
         {FamiliaClique::imagem, TipoObj::imagem,
          {P::Frente, P::Som, P::Programa, P::Ponteiro, P::FuncaoObjeto, P::RegistroClique, P::AtivacaoModulo,
           P::CodigoFuncao},
          Armadilha::CadeiaInteira, false, false, false}},
        {FamiliaClique::imagem_efeito,
         {FamiliaClique::imagem_efeito, TipoObj::imagem_efeito,
          {P::Frente, P::Som, P::Programa, P::JogoMemoria, P::FuncaoObjeto, P::RegistroClique, P::Link,
           P::AtivacaoModulo, P::CodigoFuncao, P::Ponteiro},
          Armadilha::CadeiaInteira, true, false, true}},
        {FamiliaClique::animacao,
         {FamiliaClique::animacao, TipoObj::animacao,
          {P::Desativado, P::Frente, P::PrimeirosPassos, P::Som, P::Programa, P::FuncaoObjeto, P::RegistroClique,
           P::Link, P::AtivacaoModulo, P::Votos, P::Contador, P::Robo, P::CodigoFuncao, P::Ponteiro},
          Armadilha::CadeiaInteira, true, true, true}},
        {FamiliaClique::anigif,
         {FamiliaClique::anigif, TipoObj::anigif,
          {P::Som, P::Ponteiro, P::AdiadoRegistro, P::AtivacaoModulo, P::FuncaoObjeto, P::AdiadoFuncao},
          Armadilha::CadeiaInteira, false, false, true}},
        {FamiliaClique::rotulo,
         {FamiliaClique::rotulo, TipoObj::rotulo,
          {P::Desativado, P::Frente, P::Som, P::Programa, P::FuncaoObjeto, P::RegistroClique, P::Link,
           P::AtivacaoModulo, P::CodigoFuncao, P::Ponteiro},
          Armadilha::SoInicio, true, true, true, true}},
        {FamiliaClique::filme_tela,
         {FamiliaClique::filme_tela, TipoObj::filme_tela,
          {P::Frente, P::PrimeirosPassos, P::Ponteiro, P::FuncaoObjeto, P::RegistroClique, P::Link,
           P::AtivacaoModulo, P::CodigoFuncao},
          Armadilha::PassaSilencioso, false, false, true}},
        {FamiliaClique::filme_wmp,
         {FamiliaClique::filme_wmp, TipoObj::filme_wmp,
          {P::Frente, P::PrimeirosPassos, P::Ponteiro, P::RegistroClique, P::AdiadoFuncao},
          Armadilha::Nenhuma, false, false, true}},
        {FamiliaClique::mensagem,
         {FamiliaClique::mensagem, TipoObj::mensagem, {P::PrimeirosPassos}, Armadilha::Nenhuma, false, false,
          false}},
    };
    return t;
}

template <typename Col>
auto item(const std::shared_ptr<Col>& col, int32_t Index) -> decltype(col->Item(Index))
{
    if (!col || Index < 1 || Index > col->Count())
        return nullptr;
    return col->Item(Index);
}

void pontoDeEspera() { forms::setMousePointer(MousePointer::Hourglass); }
void pontoPadrao() { forms::setMousePointer(MousePointer::Default); }

// The chain ends here (a link followed, a return made, a handover, a disabled object).
struct Fim {};

struct Execucao {
    ContextoAtivacao& c;
    controle& janela;
    const RegrasFamilia& r;
    int32_t Index;
    DadosClique d;

    ServicosAtivacao& s() { return c.servicos; }
    EstadoModelo& m() { return c.modelo; }
    bool gravaDetalhe() const
    {
        return c.modelo.objProjetoAtual && c.modelo.objProjetoAtual->grava_teste_detalhe == 1;
    }
    double testaExercicios() { return s().testaExerciciosTela ? s().testaExerciciosTela(janela) : 0.0; }
    void mensagem(const QString& texto)
    {
        if (s().exibeMensagem)
            s().exibeMensagem(texto);
    }

    void passo(Passo p);
    void desativado();
    void primeirosPassos();
    // The first label whose rectangle holds the whole of `ra`, else 0.
    int32_t rotuloQueCobre(const QRect& ra);
    void som();
    void programa();
    void link();
    void ativacaoModulo();
    bool retornaTelaAtivada(const QString& tela);
    void votos();
    void contador();
    void codigoFuncao();
    void armaAdiado(forms::VbTimer* timer, const QString& tag);
    void armaSeguimentoFilme();
    bool temLink() const { return !d.link.trimmed().isEmpty() && d.funcao.avancar != 317; }
    // The link's check before it is followed; false keeps the user on the screen.
    bool verificaAntesDoLink();
};

void Execucao::passo(Passo p)
{
    switch (p) {
    case P::Desativado: desativado(); break;
    case P::Frente:
        pontoDeEspera();
        if (r.familia == FamiliaClique::imagem || r.familia == FamiliaClique::imagem_efeito) {
            if (QWidget* w = janela.controleObjeto(r.familia == FamiliaClique::imagem ? QStringLiteral("imagem")
                                                                                       : QStringLiteral("imagem_efeito"),
                                                   Index)) {
                w->raise();
                // The frames of right answers already given stay over the pictures they frame:
                // a repeat click on a framed answer does not hide its frame.
                for (const int i : janela.casca.loadedIndices())
                    janela.casca[i]->raise();
            }
        }
        if (r.familia == FamiliaClique::imagem)
            pontoPadrao(); // the plain picture changes its own pointer only
        break;
    case P::PrimeirosPassos: primeirosPassos(); break;
    case P::Som: som(); break;
    case P::Programa: programa(); break;
    case P::JogoMemoria:
        if (d.jogomemoria == 1 && s().frmExecMemoria)
            s().frmExecMemoria(janela, Index);
        break;
    case P::FuncaoObjeto:
        if (s().executaFuncaoObj)
            s().executaFuncaoObj(janela, r.tipoobj, Index);
        break;
    case P::RegistroClique:
        if (s().avaliaFuncaoRegistraObj)
            s().avaliaFuncaoRegistraObj(janela, r.tipoobj, Index, r.lMudaMouse);
        break;
    case P::Link: link(); break;
    case P::AtivacaoModulo: ativacaoModulo(); break;
    case P::Votos: votos(); break;
    case P::Contador: contador(); break;
    case P::Robo:
        if (s().roboAnima)
            if (auto a = item(m().atual.colAnimas, Index))
                s().roboAnima(janela, *a, Index);
        break;
    case P::CodigoFuncao: codigoFuncao(); break;
    case P::AdiadoRegistro:
        if (d.funcao.registra > 0)
            armaAdiado(janela.TimerAvaliaAcertoGif, QString::number(Index));
        break;
    case P::AdiadoFuncao:
        if (r.familia == FamiliaClique::filme_wmp)
            armaSeguimentoFilme();
        else if (d.funcao.avancar > 0)
            armaAdiado(janela.timerAvaliaGif, QString::number(Index));
        break;
    case P::Ponteiro: pontoPadrao(); break;
    case P::GuardaNivel:
    case P::ArmadilhaErro:
    case P::TratadorErro: break;
    }
}

void Execucao::desativado()
{
    if (d.desativado != 1)
        return;
    if (!d.mensagem_desativado.isEmpty())
        mensagem(d.mensagem_desativado);
    throw Fim{};
}

int32_t Execucao::rotuloQueCobre(const QRect& ra)
{
    // Edges may coincide; the label's visibility plays no part; the first label wins.
    const auto& rotulos = m().atual.colRotulos;
    const int32_t nRotulos = rotulos ? rotulos->Count() : 0;
    for (int32_t n = 1; n <= nRotulos; ++n) {
        if (!janela.rotulo.IsLoaded(n))
            continue;
        const QRect rr = janela.rotulo[n]->geometry();
        if (ra.top() >= rr.top() && ra.left() >= rr.left() && ra.left() + ra.width() <= rr.left() + rr.width() &&
            ra.top() + ra.height() <= rr.top() + rr.height())
            return n;
    }
    return 0;
}

void Execucao::primeirosPassos()
{
    switch (r.familia) {
    case FamiliaClique::mensagem:
        mensagem(d.Mensagem);
        break;
    case FamiliaClique::filme_tela:
    case FamiliaClique::filme_wmp:
        // A film on the screen lying wholly inside a label hands its click to that label.
        if (r.familia == FamiliaClique::filme_tela && janela.filme_tela.IsLoaded(Index))
            if (const int32_t n = rotuloQueCobre(janela.filme_tela[Index]->geometry())) {
                ativaObjeto(c, janela, TipoObj::rotulo, n);
                throw Fim{};
            }
        // The answer-free mode, and the play or pause of a film without a click function.
        if (s().alternaFilme)
            s().alternaFilme(janela, r.tipoobj, Index);
        break;
    case FamiliaClique::animacao: {
        auto a = item(m().atual.colAnimas, Index);
        if (!a)
            break;
        controls::FxImage* ctl = janela.anima.IsLoaded(Index) ? janela.anima[Index] : nullptr;
        const auto pressionada = [&] {
            if (a->tempos_3 != 1 || !ctl)
                return false;
            const auto figuras = a->FigurasAnim.get();
            if (figuras && figuras->Count() >= 3 && figuras->Item(3)->figura)
                ctl->setPicture(*figuras->Item(3)->figura);
            ctl->repaint();
            return true;
        };
        // An animation lying wholly inside a label hands its click to the first such label.
        if (ctl)
            if (const int32_t n = rotuloQueCobre(ctl->geometry())) {
                pressionada();
                ativaObjeto(c, janela, TipoObj::rotulo, n);
                throw Fim{};
            }
        if (ctl)
            ctl->raise();
        if (!pressionada() && s().iniciaAnima)
            s().iniciaAnima(janela, static_cast<int16_t>(Index));
        break;
    }
    default:
        break;
    }
}

void Execucao::som()
{
    if (d.som.size() <= 3 || d.somDesligado != 0) {
        return;
    }
    janela.lSomFundo = false;
    if (d.som.right(3).toUpper() == QLatin1String("MP3")) {
        if (s().ParaTegoObj)
            s().ParaTegoObj();
        if (s().TocaMp3Obj)
            s().TocaMp3Obj(d.som);
    } else {
        if (s().ParaMp3Obj)
            s().ParaMp3Obj();
        if (s().TocaTegoObj)
            s().TocaTegoObj(d.som);
    }
    janela.mnusom->setCaption(QStringLiteral("Silêncio"));
}

void Execucao::programa()
{
    const ObjPrograma& p = d.programa;
    if (p.arquivo.size() <= 3)
        return;
    pontoDeEspera();
    if (p.cortar_som_programas == 1) {
        for (const auto* para : {&s().ParaTego, &s().ParaMp3, &s().ParaTegoObj, &s().ParaMp3Obj})
            if (*para)
                (*para)();
        if (s().paraFilmes)
            s().paraFilmes(janela);
    }
    // The screen's time limit stops for good.
    janela.Timer3->setEnabled(false);
    const std::optional<sys::Command> cmd = c.mapa ? comandoPrograma(p.arquivo, *c.mapa) : std::nullopt;
    if (p.modal == 0) {
        // A program that cannot start fails the chain.
        if (!cmd || !s().iniciaPrograma || !s().iniciaPrograma(*cmd))
            vb::raise(53);
        return;
    }
    const bool topo = m().objTelaAtual && m().objTelaAtual->posicao > 4;
    if (topo && s().JanelaSempreVisivel)
        s().JanelaSempreVisivel(janela, false);
    // A program that cannot start ends its wait at once.
    if (cmd && s().executaEspera)
        s().executaEspera(*cmd);
    if (topo && s().JanelaSempreVisivel)
        s().JanelaSempreVisivel(janela, true);
}

bool Execucao::verificaAntesDoLink()
{
    if (s().escondeRotulo)
        s().escondeRotulo(janela);
    pontoDeEspera();
    const bool avaliaHiper = m().objTelaAtual && m().objTelaAtual->avalia_hiperlink == 1;
    const bool verifica =
        (m().nModoNavegacao == 1 || (m().nModoNavegacao == 2 && avaliaHiper)) && m().lDispensaAvaliacao == 0;
    if (verifica) {
        if (testaExercicios() == -1) {
            pontoPadrao();
            return false;
        }
    } else if (gravaDetalhe() && s().registraDissertativas) {
        s().registraDissertativas(janela);
    }
    return true;
}

void Execucao::link()
{
    if (!temLink())
        return;
    if (!verificaAntesDoLink())
        throw Fim{};
    if (s().CarregaTelaLinkObj)
        s().CarregaTelaLinkObj(janela, d.link, r.lDefAvalia, r.lDefAvalia ? d.desativado : 0);
    throw Fim{};
}

void Execucao::ativacaoModulo()
{
    const ObjAtiva& a = d.funcaoativa;
    if (a.ativa != 1 || !c.placar || !c.placar->lContaErros)
        return;
    if (r.lDefAvalia && d.desativado != 0 && d.desativado != 3)
        return;
    if (testaExercicios() == -1) {
        // A close asked over a box of the check: nothing more of the click runs before it.
        if (janela.fechamentoPedido())
            throw Fim{};
        return;
    }
    if (s().calculaAproveitamento)
        s().calculaAproveitamento(janela);
    if (a.nota > c.placar->nPorcentagemAcertos) {
        pontoPadrao();
        const std::function<void()> fecho = janela.estadoExecucao().fechoAntesDaVerificacao;
        {
            const CaixaAberta caixa(janela.estadoExecucao(), fecho);
            mensagem(kMsgNotaMinima);
        }
        if (janela.fechamentoPedido()) {
            // A close asked over the box: the lesson closes on this screen and records what a
            // close before the click records; the totals are not cleared and the function
            // code does not run.
            if (fecho)
                fecho();
            throw Fim{};
        }
        // A lesson that keeps counts only has nothing but its totals to hold what was
        // answered: they stay, as the answer rows of a lesson that keeps them stay for its
        // grade and its next recording.
        if (!gravaDetalhe())
            return;
        if (s().marcaEntrouLink)
            s().marcaEntrouLink();
        m().nTotalAcertos = 0;
        m().nTotalErros = 0;
        c.placar->nTotalRespostas = 0;
        c.placar->nPorcentagemAcertos = 0.0f;
        return;
    }
    if (s().gravaSaidaTela) {
        s().gravaSaidaTela(a, Index, r.tipoobj);
        // The recording may have led the exit to another screen (a chain of activations).
        if (std::optional<DadosClique> agora = dadosClique(m(), r.tipoobj, Index))
            d.funcaoativa.telaativa = agora->funcaoativa.telaativa;
    }
    if (a.retornalink == 1) {
        if (!retornaTelaAtivada(a.telaativa) && r.pontoSemRetorno)
            pontoPadrao();
        throw Fim{};
    }
}

// Back to the screen the module activation names: along the link stack, to the origin of
// the chain, or within the lesson. False when the screen is in none of them.
bool Execucao::retornaTelaAtivada(const QString& tela)
{
    EstadoModelo& mm = m();
    const auto carrega = [&](const QString& codigo, bool retornando) {
        janela.nTentativas = 0;
        carregaTelaNaJanela(janela, mm, codigo, retornando);
        pontoPadrao();
    };
    const auto visiveis = [](std::initializer_list<forms::MenuItem*> menus, bool v) {
        for (forms::MenuItem* menu : menus)
            menu->setVisible(v);
    };
    const bool comMenu = janela.mnutela->isVisible();
    if (mm.nPilhaLinks > 0) {
        for (int n = mm.nPilhaLinks; n >= 1; --n) {
            if (n < static_cast<int>(mm.vetPilhaLinks.size()) && mm.vetPilhaLinks[size_t(n)] == tela) {
                mm.nPilhaLinks = n;
                mm.vetPilhaLinks.resize(size_t(n) + 1);
                carrega(tela, true);
                if (comMenu)
                    visiveis({janela.mnuretornar, janela.mnuorigem, janela.mnuarquivo, janela.mnutela, janela.mnusom,
                              janela.mnunota, janela.mnurascunho},
                             true);
                return true;
            }
        }
        if (tela == janela.Tag()) {
            mm.nPilhaLinks = 0;
            mm.vetPilhaLinks.resize(1);
            mm.nModoNavegacao = 1;
            const size_t n = size_t(mm.nTelaAtual);
            carrega(n < mm.vetCodTelas.size() ? mm.vetCodTelas[n] : QString(), true);
            if (comMenu)
                visiveis({janela.mnunota, janela.mnuvoltar, janela.mnuavancar, janela.mnulista}, true);
            visiveis({janela.mnuorigem, janela.mnuretornar}, false);
            return true;
        }
        return false;
    }
    for (int n = mm.nTotalTelas; n >= 1; --n) {
        if (n < static_cast<int>(mm.vetCodTelas.size()) && mm.vetCodTelas[size_t(n)] == tela) {
            mm.nTelaAtual = static_cast<int16_t>(n);
            carrega(tela, false);
            if (comMenu) {
                visiveis({janela.mnuretornar, janela.mnuorigem}, false);
                visiveis({janela.mnuarquivo, janela.mnutela, janela.mnusom, janela.mnunota, janela.mnurascunho}, true);
            }
            return true;
        }
    }
    return false;
}

void Execucao::votos()
{
    const auto& projeto = m().objProjetoAtual;
    auto a = item(m().atual.colAnimas, Index);
    if (!projeto || projeto->voto_entrada == 0 || !a || a->ativa_contador != 1 || janela.lConfirmouVoto)
        return;
    if (janela.nVotoSel == 0)
        janela.armaTimerVoto(projeto->voto_tempoconfirmacao);
    janela.molduraVoto(Index, projeto->voto_cor_borda);
    janela.nVotoSel = Index;
}

void Execucao::contador()
{
    const auto& projeto = m().objProjetoAtual;
    auto a = item(m().atual.colAnimas, Index);
    if (!projeto || projeto->voto_entrada != 0 || !a || a->ativa_contador != 1)
        return;
    // The project database is read-only for the run: only the descriptor counts.
    if (a->Contador == INT32_MAX)
        vb::raise(6);
    a->Contador += 1;
    pontoDeEspera();
    const bool comBanco = m().objTelaAtual && !m().objTelaAtual->arquivo_contagem.isEmpty();
    if (comBanco) {
        if (s().ContaVoto)
            s().ContaVoto(janela, Index);
        if (m().objTelaAtual->consistencia_contagem == 0)
            janela.nVotoSel = Index;
    } else if (!a->mensagem_contador.trimmed().isEmpty()) {
        pontoPadrao();
        mensagem(a->mensagem_contador);
    }
    pontoPadrao();
}

void Execucao::codigoFuncao()
{
    if (s().avaliaFuncao)
        s().avaliaFuncao(janela, d.funcao.avancar, d.voto_funcao, r.linkNoCodigo ? d.link : QString(), r.lDefAvalia,
                         r.lDefAvalia ? d.desativado : 0, d.funcao.indice_speech);
}

// A one-shot timer armed with the object's index: Tag, then Interval, then Enabled.
void Execucao::armaAdiado(forms::VbTimer* timer, const QString& tag)
{
    forms::setTag(timer, tag);
    timer->setInterval(r.familia == FamiliaClique::filme_wmp ? 10 : 200);
    timer->setEnabled(true);
}

// The media-player film's follow-up: its link, checked now and followed 10 ms later, or its
// module activation, object function and function code. The Tag carries the film's index
// with the follow-up, so that no other object's index can stand in for it.
void Execucao::armaSeguimentoFilme()
{
    QString seguimento = QStringLiteral("funcao");
    if (temLink()) {
        if (!verificaAntesDoLink())
            throw Fim{};
        seguimento = QStringLiteral("link");
    }
    armaAdiado(janela.timerCommandWmp, seguimento + QLatin1Char(':') + QString::number(Index));
}

// The index a deferred timer carries (after the follow-up's word and a colon, when there
// is one); the timer is disarmed before it acts.
int32_t indiceAdiado(forms::VbTimer* timer)
{
    const int32_t n = forms::tag(timer).section(QLatin1Char(':'), -1).toInt();
    timer->setEnabled(false);
    timer->setInterval(0);
    return n;
}

} // namespace

const RegrasFamilia& regrasFamilia(FamiliaClique f)
{
    return tabela().at(f);
}

std::optional<FamiliaClique> familiaDoTipo(uint8_t tipoobj)
{
    for (const auto& [f, r] : tabela())
        if (r.tipoobj == tipoobj)
            return f;
    return std::nullopt;
}

std::optional<DadosClique> dadosClique(const EstadoModelo& m, uint8_t tipoobj, int32_t Index)
{
    DadosClique d;
    // The fields a kind has, read where its descriptor carries them.
    const auto le = [&d](const auto* o) {
        if (!o)
            return false;
        if constexpr (requires { o->som; })
            d.som = o->som;
        if (o->funcao)
            d.funcao = *o->funcao;
        if (o->link)
            d.link = o->link->link;
        if (o->funcaoativa)
            d.funcaoativa = *o->funcaoativa;
        if constexpr (requires { o->programa; })
            if (o->programa)
                d.programa = *o->programa;
        if constexpr (requires { o->ativa; })
            if (o->ativa) {
                d.desativado = o->ativa->desativado;
                d.mensagem_desativado = o->ativa->mensagem_desativado;
            }
        if constexpr (requires { o->voto_funcao; })
            d.voto_funcao = o->voto_funcao;
        if constexpr (requires { o->jogomemoria; })
            d.jogomemoria = o->jogomemoria;
        return true;
    };
    const NivelModelo& n = m.atual;
    bool achou = false;
    switch (tipoobj) {
    case TipoObj::imagem:
        achou = le(item(n.colImagens, Index).get());
        d.link.clear(); // the plain picture has no link
        break;
    case TipoObj::imagem_efeito: achou = le(item(n.colImagensEfeitos, Index).get()); break;
    case TipoObj::animacao:
        if (auto o = item(n.colAnimas, Index)) {
            achou = le(o.get());
            d.somDesligado = o->sensivel_mouse;
        }
        break;
    case TipoObj::anigif: achou = le(item(n.colGifs, Index).get()); break;
    case TipoObj::rotulo:
        if (auto o = item(n.colRotulos, Index)) {
            achou = le(o.get());
            d.somDesligado = o->sensivel;
        }
        break;
    case TipoObj::filme_tela: achou = le(item(n.colFilmesTela, Index).get()); break;
    case TipoObj::filme_wmp: achou = le(item(n.colFilmesWmp, Index).get()); break;
    case TipoObj::mensagem:
        if (auto o = item(n.colMensagens, Index)) {
            d.Mensagem = o->Mensagem;
            achou = true;
        }
        break;
    default: break;
    }
    if (!achou)
        return std::nullopt;
    return d;
}

QString textoFalha(int numero, const QString& descricao)
{
    return (numero >= 0 ? QStringLiteral(" ") : QString()) + QString::number(numero) + QLatin1Char(':') + descricao;
}

namespace {

// The words of a stored command line as the platform's command lines read: blanks
// separate them, double quotes hold a word with blanks, and a backslash is an ordinary
// character (stored names are Windows names). nullopt for an unterminated quote.
std::optional<QStringList> palavrasWindows(const QString& texto)
{
    QStringList palavras;
    QString atual;
    bool aspas = false;
    bool temPalavra = false;
    for (const QChar ch : texto) {
        if (ch == QLatin1Char('"')) {
            aspas = !aspas;
            temPalavra = true;
        } else if (!aspas && (ch == QLatin1Char(' ') || ch == QLatin1Char('\t'))) {
            if (temPalavra)
                palavras << atual;
            atual.clear();
            temPalavra = false;
        } else {
            atual += ch;
            temPalavra = true;
        }
    }
    if (aspas)
        return std::nullopt;
    if (temPalavra)
        palavras << atual;
    return palavras;
}

} // namespace

std::optional<sys::Command> comandoPrograma(const QString& linha, const paths::PathMapper& mapa)
{
    const QString texto = linha.trimmed();
    const std::optional<QStringList> palavras = palavrasWindows(texto);
    if (!palavras || palavras->isEmpty())
        return std::nullopt;
    const std::optional<QString> programa = mapa.programInPlayerFolder(palavras->front());
    if (!programa)
        return std::nullopt;
    // A command line without a blank runs in the program's own folder, one with arguments
    // in the player's folder; the player's own current folder never changes.
    const bool branco = texto.contains(QLatin1Char(' '));
    sys::Command cmd{*programa, palavras->mid(1),
                     branco ? mapa.playerFolder() : QFileInfo(*programa).absolutePath()};
    return cmd;
}

void ativaObjeto(ContextoAtivacao& c, controle& janela, uint8_t tipoobj, int32_t Index)
{
    if (forms::aposPausa(&janela, [&c, &janela, tipoobj, Index] { ativaObjeto(c, janela, tipoobj, Index); }))
        return;
    if (!janela.nivelCorrente())
        return;
    const std::optional<FamiliaClique> f = familiaDoTipo(tipoobj);
    if (!f)
        return;
    const RegrasFamilia& r = regrasFamilia(*f);
    // The first steps (up to the pointer) of the label's chain are trapped; the rest passes
    // each failing step over.
    const auto limiteInicio = [&] {
        size_t k = 0;
        while (k < r.passos.size() && (r.passos[k] == P::Desativado || r.passos[k] == P::Frente))
            ++k;
        return k;
    }();
    const auto trata = [&](const vb::VbError& e) {
        pontoPadrao();
        if (c.servicos.exibeMensagem)
            c.servicos.exibeMensagem(textoFalha(e.number, e.description));
    };
    try {
        std::optional<DadosClique> d = dadosClique(c.modelo, tipoobj, Index);
        if (!d)
            return;
        Execucao x{c, janela, r, Index, std::move(*d)};
        for (size_t k = 0; k < r.passos.size(); ++k) {
            const bool silencioso = r.armadilha == Armadilha::PassaSilencioso ||
                                    (r.armadilha == Armadilha::SoInicio && k >= limiteInicio);
            if (!silencioso) {
                x.passo(r.passos[k]);
                continue;
            }
            try {
                x.passo(r.passos[k]);
            } catch (const vb::VbError&) {
            }
        }
    } catch (const Fim&) {
    } catch (const vb::VbError& e) {
        if (r.armadilha == Armadilha::Nenhuma)
            throw;
        trata(e);
    }
}

void TimerAvaliaAcertoGif_Timer(ContextoAtivacao& c, controle& janela)
{
    const int32_t n = indiceAdiado(janela.TimerAvaliaAcertoGif);
    if (n > 0 && item(c.modelo.atual.colGifs, n) && c.servicos.avaliaFuncaoRegistraObj)
        c.servicos.avaliaFuncaoRegistraObj(janela, TipoObj::anigif, n, false);
    forms::setTag(janela.TimerAvaliaAcertoGif, QString());
}

void timerAvaliaGif_Timer(ContextoAtivacao& c, controle& janela)
{
    const int32_t n = indiceAdiado(janela.timerAvaliaGif);
    if (n > 0 && c.servicos.avaliaFuncao)
        if (auto g = item(c.modelo.atual.colGifs, n)) {
            const FuncaoObj f = g->funcao ? *g->funcao : FuncaoObj{};
            c.servicos.avaliaFuncao(janela, f.avancar, 0, g->link ? g->link->link : QString(), false, 0,
                                    f.indice_speech);
        }
    forms::setTag(janela.timerAvaliaGif, QString());
}

void timerCommandWmp_Timer(ContextoAtivacao& c, controle& janela)
{
    const QString seguimento = forms::tag(janela.timerCommandWmp).section(QLatin1Char(':'), 0, 0);
    const int32_t n = indiceAdiado(janela.timerCommandWmp);
    std::optional<DadosClique> d = n > 0 ? dadosClique(c.modelo, TipoObj::filme_wmp, n) : std::nullopt;
    if (!d)
        return;
    if (seguimento == QLatin1String("link")) {
        if (c.servicos.CarregaTelaLinkObj)
            c.servicos.CarregaTelaLinkObj(janela, d->link, false, 0);
        return;
    }
    Execucao x{c, janela, regrasFamilia(FamiliaClique::filme_wmp), n, std::move(*d)};
    // Each step is passed over when it fails; a return along the links ends the follow-up.
    try {
        for (const Passo p : {P::AtivacaoModulo, P::FuncaoObjeto, P::CodigoFuncao}) {
            try {
                x.passo(p);
            } catch (const vb::VbError&) {
            }
        }
    } catch (const Fim&) {
    }
}

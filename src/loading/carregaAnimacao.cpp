#include "carregaAnimacao.h"

#include "loading/ArquivoUrna.h"

#include "loading/CamposLinha.h"
#include "loading/Efeitos.h"
#include "model/Animacoes.h"
#include "model/TiposObjeto.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/vb/VbError.h"

#include <QFileInfo>
#include <QImage>

using namespace campos;

namespace {

constexpr uint8_t kTipo = 14; // animacao

template <typename Passo>
bool pula(Passo&& f)
{
    return vb::resumeNext(std::forward<Passo>(f), "animation loader");
}

// A remote name: "HTTP:" or "FTP:" at its start, in any letter case.
bool remoto(const QString& nome)
{
    return nome.left(5).toUpper() == QLatin1String("HTTP:") || nome.left(4).toUpper() == QLatin1String("FTP:");
}

// A frame whose picture is read with the screen's other frames: the three-state picture's
// frame `quadro`, or an ordinary animation's frame to be appended to `quadros` once read.
struct QuadroALer {
    std::shared_ptr<ObjFiguraAnima> quadro;
    std::shared_ptr<FigurasAnim> quadros;
    uint8_t posicao = 0;
    QString arquivo;
    QString local;
};

bool existe(const QString& local) { return !local.isEmpty() && QFileInfo(local).isFile(); }

// Reads the frames of a screen's animations together, on the machine's cores, through the
// pictures' cache, as the first frame is: six animations of phone photos do not hold the
// window while each frame is decoded in turn, a small file that declares a huge picture is
// not inflated whole, a header that lies is refused, and a refusal is named on the console
// in Portuguese. A missing file and one that is there but holds no picture give an empty
// frame, which the animation shows as a picture that cannot be shown.
void leQuadrosDaTela(const std::vector<QuadroALer>& aLer)
{
    std::vector<controls::CacheFiguras::Pedido> pedidos;
    std::vector<bool> existem;
    for (const QuadroALer& q : aLer) {
        existem.push_back(existe(q.local));
        if (existem.back())
            pedidos.push_back({q.local, QSize(), controls::Encaixe::Esticada});
    }
    const std::vector<controls::FiguraDecodificada> lidas = controls::CacheFiguras::instancia().figuras(pedidos);
    size_t proxima = 0;
    for (size_t i = 0; i < aLer.size(); ++i) {
        const QuadroALer& q = aLer[i];
        const bool ha = existem[i];
        const QImage lida = ha ? lidas[proxima++].figura : QImage();
        pula([&] {
            if (q.quadro) {
                if (!lida.isNull())
                    q.quadro->figura = std::make_shared<QImage>(lida);
            } else {
                q.quadros->Add(q.posicao, q.arquivo, std::make_shared<QImage>(lida));
            }
        });
    }
}

// The frames from the second on of an animation: the objimagem rows of kind 14 and its
// index, in ascending posicao (the snapshot's order); their pictures are put in `aLer`.
void leQuadros(ContextoCarga& c, const QString& codigo, int32_t indice, bool tresEstados,
               const std::shared_ptr<FigurasAnim>& figuras, std::vector<QuadroALer>& aLer)
{
    FigurasAnim& quadros = *figuras;
    db::Recordset* rs = c.objetos.objRsObjImagem.get();
    if (!rs)
        vb::raise(91);
    rs->findFirst(db::Criteria().equal(QStringLiteral("tipoobj"), kTipo).equal(QStringLiteral("indice"), indice));
    if (rs->noMatch())
        return;
    for (; !rs->eof(); rs->moveNext()) {
        if (!igual(*rs, "tipoobj", kTipo) || !igual(*rs, "indice", indice))
            break;
        pula([&] {
            const int32_t posicao = longOu0(*rs, "posicao");
            const QString nome = textoOu(*rs, "arquivo", QString());
            // The name kept by the frame and the file its picture comes from.
            QString arquivo = nome;
            QString local;
            if (remoto(nome)) {
                if (c.servicos.ObtemArquivoWeb)
                    local = c.servicos.ObtemArquivoWeb(nome, QStringLiteral("I"), codigo,
                                                       QStringLiteral("AN") + QString::number(posicao), indice);
            } else {
                if (!nome.contains(QLatin1Char(':')))
                    arquivo = CompletaCaminho(c.mapa, nome);
                local = c.mapa.mediaFile(arquivo);
            }
            if (posicao == 1) {
                // Frame 1's picture is loaded when the animation is shown.
                if (remoto(nome) && (local.isEmpty() || !QFileInfo(local).isFile()))
                    arquivo.clear();
                quadros.Item(1)->arquivo = arquivo;
            } else if (tresEstados && (posicao == 2 || posicao == 3)) {
                const auto quadro = quadros.Item(posicao);
                quadro->arquivo = arquivo;
                aLer.push_back({quadro, nullptr, 0, arquivo, local});
            } else if (!tresEstados && posicao >= 2) {
                aLer.push_back({nullptr, figuras, vb::Value(posicao).toByte(), arquivo, local});
            }
        });
    }
}

// The ballot database of the screen, open while its animations load; null when the
// screen has no ballot folder or the database cannot be opened.
std::unique_ptr<db::Database> abreUrna(ContextoCarga& c)
{
    std::unique_ptr<db::Database> urna;
    const LTtela* tela = c.modelo.objTelaAtual.get();
    if (!tela || tela->arquivo_contagem.isEmpty())
        return urna;
    pula([&] {
        if (const auto arquivo = ArquivoBancoVotos(c.mapa, NomeBancoVotos(tela->arquivo_contagem, tela->codigo)))
            urna = db::Database::open(*arquivo, db::OpenMode::ReadOnlyUntrusted, c.senhaUrna);
    });
    return urna;
}

void leLinha(ContextoCarga& c, const db::TableRecordset& rs, const QString& codigo, db::Database* urna,
             std::vector<QuadroALer>& aLer)
{
    ObjetosTela& o = c.objetos;
    int32_t indice = 0;
    if (!pula([&] { indice = campo(rs, "indice").toLong(); }))
        return;
    ColAnimas::Campos a;

    // 1. Frames and path.
    int16_t tempos3 = 0;
    bool tresEstados = false;
    pula([&] {
        tresEstados = igual(rs, "tempos_3", 1);
        tempos3 = inteiroOu0(rs, "tempos_3");
    });
    a.objFig = std::make_shared<FigurasAnim>();
    a.objCam = std::make_shared<Caminhamento>();
    pula([&] {
        for (int i = 1; i <= (tresEstados ? 3 : 1); ++i)
            a.objFig->Add(uint8_t(i), QString(), std::make_shared<QImage>());
        if (tresEstados)
            return;
        // The points in their own order.
        auto pontos = c.objBdProjeto.openSnapshot(
            QStringLiteral("select * from animacaminho where tela=? and indice=? order by cam_indice"),
            {codigo, indice});
        for (; !pontos->eof(); pontos->moveNext())
            pula([&] {
                a.objCam->Add(campo(*pontos, "cam_indice").toLong(), campo(*pontos, "cam_x").toLong(),
                              campo(*pontos, "cam_y").toLong());
            });
    });

    // 2. Effects.
    a.efeitoFx = std::make_shared<PropriedadesFx>();
    pula([&] { LeEfeitosTransparencia(*a.efeitoFx, rs); });

    // 3. Link.
    pula([&] {
        if (ligado(rs, "link"))
            a.link = LinkObjeto(o, kTipo, indice).toString();
    });

    // 4. Frame pictures. An empty tempos_3 counts as an ordinary animation throughout.
    pula([&] {
        if (ligado(rs, "imagem"))
            leQuadros(c, codigo, indice, tresEstados, a.objFig, aLer);
    });

    // 5. Moving label.
    a.objRot = std::make_shared<ObjRotuloMovel>();
    pula([&] {
        if (!ligado(rs, "rotulo_imagem"))
            return;
        pula([&] { RotuloMovelObjeto(o, *a.objRot, kTipo, indice); });
        pula([&] {
            const QString figura = ArquivoImagemObjeto(o, c.mapa, TipoObj::rotulo_movel, indice, kTipo).toString();
            if (figura.size() > 1)
                a.objRot->imagem = figura;
        });
    });

    // 6. Program.
    a.exportar = 0;
    pula([&] {
        if (ligado(rs, "programa"))
            a.arquivo_prog = ProgramaObjeto(o, kTipo, indice, a.exportar).toString();
    });

    // 7. Sound.
    pula([&] {
        if (ligado(rs, "som"))
            a.som = ArquivoSomObjeto(o, c.mapa, kTipo, indice).toString();
    });

    // 8. Counter: the votes of the ballot database, else the row's.
    const bool comUrna = c.modelo.objTelaAtual && !c.modelo.objTelaAtual->arquivo_contagem.isEmpty();
    pula([&] {
        if (!comUrna) {
            a.Contador = longOu0(rs, "Contador");
            return;
        }
        if (!urna)
            return;
        const QString projeto = c.modelo.objProjetoAtual ? c.modelo.objProjetoAtual->codigo : QString();
        a.Contador = VotosOpcao(*urna, projeto, codigo, indice);
    });

    // 9 to 11. Counter message, active counter, counter name.
    pula([&] {
        if (ligado(rs, "mensagem_contador"))
            a.mensagem_contador = TextoObjeto(o, TipoObj::mensagem_contador, indice, 0).toString();
    });
    pula([&] {
        if (igual(rs, "ativa_contador", 1))
            c.modelo.lContadorAtivo = true;
    });
    pula([&] {
        if (ligado(rs, "Nome_contador"))
            a.Nome_contador = TextoObjeto(o, TipoObj::nome_contador, indice, 0).toString();
    });

    // 12. Activation rule.
    a.fAtiva = std::make_shared<ObjAtiva>();
    pula([&] {
        if (igual(rs, "funcaoativa", 1)) {
            pula([&] { AtivaObjeto(o, *a.fAtiva, kTipo, indice); });
            a.fAtiva->ativa = 1;
        } else {
            a.fAtiva->ativa = 0;
            a.fAtiva->retornalink = 0;
        }
    });

    // 13, 14. Robot fields and action; the stored command sequence for action 3.
    a.objCmd = std::make_shared<RoboSeqAni>();
    bool comRobo = false;
    int32_t tempoInter = 0;
    pula([&] { comRobo = !nulo(rs, "robo_tempointer"); });
    uint8_t armazena = 0, direcao = 0, servomotor = 0, acao = 0;
    int32_t intervalo = 0, passo = 0;
    if (comRobo) {
        pula([&] { armazena = byteOu0(rs, "robo_armazena"); });
        pula([&] { direcao = byteOu0(rs, "robo_direcao"); });
        pula([&] { intervalo = longOu0(rs, "robo_intervalo"); });
        pula([&] { passo = longOu0(rs, "robo_passo"); });
        pula([&] { servomotor = byteOu0(rs, "robo_servomotor"); });
        pula([&] { tempoInter = longOu0(rs, "robo_tempointer"); });
    }
    pula([&] {
        acao = comRobo ? byteOu0(rs, "robo_acao") : 0;
        if (acao != 3)
            return;
        auto cmds = c.objBdProjeto.openSnapshot(
            QStringLiteral("select * from robo_sequencia where tela=? and indice=? and tipoobj=14 and classe=1"
                           " order by tipoobj, indice, classe, indice_sequencia"),
            {codigo, indice});
        for (; !cmds->eof(); cmds->moveNext())
            pula([&] {
                a.objCmd->Add(campo(*cmds, "classe").toLong(), campo(*cmds, "indice_sequencia").toLong(),
                              byteOu0(*cmds, "robo_servomotor"), QString(), longOu0(*cmds, "robo_passo"),
                              campo(*cmds, "robo_tempointer"), byteOu0(*cmds, "robo_direcao"));
            });
    });

    // 15. Deactivation: the identified user's saved state, else the row's.
    pula([&] {
        int16_t estado = -1;
        if (c.servicos.EstadoObjetoUsuario && c.modelo.objTelaAtual)
            estado = c.servicos.EstadoObjetoUsuario(c.modelo.objTelaAtual->codigo, kTipo, indice);
        if (estado != -1) {
            a.desativado = vb::Value(estado).toByte();
            a.mensagem_desativado =
                estado == 1 ? TextoObjeto(o, TipoObj::desativado_animacao, indice, 0).toString() : QString();
        } else if (!nulo(rs, "desativado")) {
            a.desativado = campo(rs, "desativado").toByte();
            a.mensagem_desativado = TextoObjeto(o, TipoObj::desativado_animacao, indice, 0).toString();
        }
    });

    // 16. Registration text.
    pula([&] {
        a.mensagem_avalia =
            TextoRegistroModo(o, TipoObj::registra_animacao, indice, inteiroOu0(rs, "registra_imagem"));
    });

    // 17. The add: a value that is Null without a default or does not fit drops the row.
    pula([&] {
        ColAnimas& col = *c.modelo.atual.colAnimas;
        a.nIndice = col.Count() + 1;
        lugar(rs, a);
        a.cortar_som_programas = byteOu0(rs, "cortar_som_programas");
        a.exportar_path = 0;
        a.modal = byteOu0(rs, "programamodal");
        a.avancar = inteiroOu0(rs, "imagem_avancar");
        a.registra = inteiroOu0(rs, "registra_imagem");
        a.anima_anterior = byteOu0(rs, "anima_anterior");
        a.autoexecutar = byteOu0(rs, "autoexecutar");
        a.avancaraoencerrar = byteOu0(rs, "avancaraoencerrar");
        a.voto_funcao = byteOu0(rs, "voto_funcao");
        a.ativa_contador = byteOu0(rs, "ativa_contador");
        a.peso = 0.0f;
        a.linkretorno = 0;
        a.ciclos = longOu0(rs, "ciclos");
        a.duracao = static_cast<float>(nulo(rs, "duracao") ? 0.0 : campo(rs, "duracao").toDouble());
        a.Invisivel = byteOu0(rs, "Invisivel");
        a.looping = byteOu0(rs, "looping");
        a.robo_acao = acao;
        a.robo_armazena = armazena;
        a.robo_direcao = direcao;
        a.robo_intervalo = intervalo;
        a.robo_passo = passo;
        a.robo_servomotor = servomotor;
        a.robo_tempointer = vb::Value(tempoInter).toInteger();
        a.sensivel_mouse = byteOu0(rs, "sensivel_mouse");
        a.tempoframe = static_cast<float>(nulo(rs, "tempoframe") ? 0.0 : campo(rs, "tempoframe").toDouble());
        a.temporefresh = static_cast<float>(nulo(rs, "temporefresh") ? 0.0 : campo(rs, "temporefresh").toDouble());
        a.tempos_3 = tempos3;
        a.visivelaoexecutar = byteOu0(rs, "visivelaoexecutar");
        a.autosize = 0;
        a.interrompe = byteOu0(rs, "interrompe");
        a.funcaoativa = byteOu0(rs, "funcaoativa");
        a.borda = campo(rs, "borda").toByte();
        a.nIndice_speech = longOu0(rs, "indice_speech");
        a.inicia_invisivel = byteOu0(rs, "inicia_invisivel");
        col.AddNew(a);
    });
}

} // namespace

void CarregaAnimacao(ContextoCarga& c, const QString& codigo)
{
    // 1. The screen's ballot database serves every animation of the screen.
    std::unique_ptr<db::Database> urna = abreUrna(c);
    // 2, 3. The rows of the screen, each built on its own; their frames' pictures read
    // together at the end.
    std::vector<QuadroALer> aLer;
    pula([&] {
        PercorreTela(c.tabelas.objRsAnimacoes.get(), codigo,
                     [&](const db::TableRecordset& rs) { leLinha(c, rs, codigo, urna.get(), aLer); });
    });
    leQuadrosDaTela(aLer);
    // 4. The ballot database is closed with the loader.
}

void registraCarregadorAnimacao(ContextoCarga& c)
{
    registraCarregador(c, QStringLiteral("animacao"), CarregaAnimacao);
}

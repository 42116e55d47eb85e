#include "carregaRotulos.h"

#include "loading/CamposLinha.h"
#include "loading/Efeitos.h"
#include "model/EmUmBloco.h"
#include "model/TiposObjeto.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

#include <optional>

namespace {

constexpr int kNuloInvalido = 94;
constexpr const char* kOnde = "label loader";

// One step of the walk: a failing step is passed over. A Null read from an optional column
// left empty ("Invalid use of Null") is no fault of the project and is passed over quietly;
// any other failure is noted on the console.
template <typename Passo>
bool pula(Passo&& f)
{
    const quint64 arquivosAntes = vb::arquivosDaAulaDitos();
    try {
        f();
        return true;
    } catch (const vb::VbError& e) {
        if (e.number != kNuloInvalido)
            vb::reportSkippedStep(kOnde, e, arquivosAntes);
    } catch (const std::exception& e) {
        vb::reportSkippedStep(kOnde, e, arquivosAntes);
    }
    return false;
}

// The values of a row that a failing step leaves as the previous row set them.
struct ValoresAnteriores {
    float tamanho = 0.0f;
    QString rotulo;
    QString arquivoProg;
    QString som;
    uint8_t desativado = 0;
    QString mensagemDesativado;
    uint8_t roboSequencia = 0;
    uint8_t roboPorta = 0;
};

void leLinha(ContextoCarga& c, const db::Recordset& rs, ValoresAnteriores& v)
{
    using namespace campos;
    ObjetosTela& o = c.objetos;
    // The row's number, read once for the dozen steps that look up its payload; a step
    // that cannot read it fails as its own read would.
    std::optional<int32_t> lido;
    const auto indice = [&rs, &lido] {
        if (!lido)
            lido = campo(rs, "indice").toLong();
        return *lido;
    };
    const auto tipo = TipoObj::rotulo;

    // The objects the row makes for its label, in one block (a screen makes hundreds of
    // labels): the effect settings, the moving label, the activation and the sensor.
    auto [fx, rotuloMovel, ativa, sensor] = emUmBloco<PropriedadesFx, ObjRotuloMovel, ObjAtiva, RoboSensor>();

    // 1 to 3. The effect settings.
    pula([&] { LeEfeitos(*fx, rs, 1); });
    pula([&] {
        if (!nulo(rs, "delay"))
            fx->delay = campo(rs, "delay").toLong();
    });
    pula([&] {
        if (!nulo(rs, "transparente"))
            fx->transparente = campo(rs, "transparente").toByte();
    });

    // 4. Font size.
    pula([&] { v.tamanho = static_cast<float>(campo(rs, "tamanho").toDouble()); });

    // 5. The picture painted into the letters.
    QString imagemLetra;
    pula([&] {
        if (igual(rs, "imagem_letra", 1))
            imagemLetra = ArquivoImagemObjeto(o, c.mapa, tipo, indice(), 0).toString();
    });
    pula([&] {
        if (igual(rs, "imagem_letra", 1))
            imagemLetra = NaPastaDoPlayer(c.mapa, imagemLetra);
    });

    // 6. The label's text.
    pula([&] { v.rotulo = ligado(rs, "rotulo") ? TextoObjetoNaTela(o, tipo, indice(), 0) : QStringLiteral(" "); });

    // 7. The link.
    QString link;
    pula([&] {
        if (ligado(rs, "link"))
            link = LinkObjeto(o, tipo, indice()).toString();
    });

    // 8. The moving label.
    pula([&] {
        if (!ligado(rs, "rotulo_rotulo"))
            return;
        pula([&] { RotuloMovelObjeto(o, *rotuloMovel, tipo, indice()); });
        pula([&] {
            const QString figura = ArquivoImagemObjeto(o, c.mapa, TipoObj::rotulo_movel, indice(), tipo).toString();
            if (figura.size() > 1)
                rotuloMovel->imagem = figura;
        });
    });

    // 9. The program.
    uint8_t exportar = 0;
    pula([&] {
        v.arquivoProg = ligado(rs, "programa") ? ProgramaObjeto(o, tipo, indice(), exportar).toString() : QString();
    });
    pula([&] { v.arquivoProg = NaPastaSeLongo(c.mapa, v.arquivoProg); });

    // 10. The sound.
    pula([&] { v.som = ligado(rs, "som") ? ArquivoSomObjeto(o, c.mapa, tipo, indice()).toString() : QString(); });
    pula([&] { v.som = NaPastaSeLongo(c.mapa, v.som); });

    // 11. The activation of other objects.
    pula([&] {
        if (igual(rs, "funcaoativa", 1)) {
            pula([&] { AtivaObjeto(o, *ativa, tipo, indice()); });
            ativa->ativa = 1;
        } else {
            ativa->ativa = 0;
            ativa->retornalink = 0;
        }
    });

    // 12. The deactivated state: the identified user's saved state, else the row's.
    bool salvo = false;
    pula([&] {
        if (!c.servicos.EstadoObjetoUsuario || !c.modelo.objTelaAtual)
            return;
        const int16_t estado = c.servicos.EstadoObjetoUsuario(c.modelo.objTelaAtual->codigo, tipo, indice());
        if (estado == -1)
            return;
        salvo = true;
        pula([&] { v.desativado = vb::Value(estado).toByte(); });
        pula([&] {
            v.mensagemDesativado =
                estado == 1 ? TextoObjeto(o, TipoObj::desativado_rotulo, indice(), 0).toString() : QString();
        });
    });
    if (!salvo) {
        pula([&] {
            if (nulo(rs, "desativado")) {
                v.desativado = 0;
                v.mensagemDesativado.clear();
                return;
            }
            pula([&] { v.desativado = campo(rs, "desativado").toByte(); });
            pula([&] { v.mensagemDesativado = TextoObjeto(o, TipoObj::desativado_rotulo, indice(), 0).toString(); });
        });
    }

    // 13, 14. The robot switches and the sensor's categories.
    pula([&] { v.roboSequencia = byteOu0(rs, "robo_sequencia"); });
    pula([&] { v.roboPorta = byteOu0(rs, "robo_porta"); });

    // 15.
    pula([&] { fx->cor_transparente = campo(rs, "cor_transparente").toLong(); });

    // 16. The recorded text, chosen by registra_imagem.
    QString registrado;
    pula([&] {
        registrado = TextoRegistroModo(o, TipoObj::registra_rotulo, indice(), inteiroOu0(rs, "registra_imagem"));
    });

    // 17. The add step: any argument that fails drops the row, which the console notes
    // whatever the failure.
    vb::resumeNext([&] {
        ColRotulos& col = *c.modelo.atual.colRotulos;
        ColRotulos::Campos a;
        a.nIndice = col.Count() + 1;
        a.nX = campo(rs, "esquerdo").toLong();
        a.nY = campo(rs, "topo").toLong();
        a.largura = campo(rs, "largura").toLong();
        a.altura = campo(rs, "altura").toLong();
        a.rotulo = v.rotulo;
        a.objClCmd = sensor;
        a.arquivo_prog = v.arquivoProg;
        a.cortar_som_programas = byteOu0(rs, "cortar_som_programas");
        a.exportar = exportar;
        a.exportar_path = 0;
        a.modal = byteOu0(rs, "programamodal");
        a.avancar = inteiroOu0(rs, "imagem_avancar");
        a.registra = inteiroOu0(rs, "registra_imagem");
        a.borda = byteOu0(rs, "borda");
        a.som = v.som;
        a.cor = longOu0(rs, "cor");
        a.cor_fundo = longOu0(rs, "cor_fundo");
        a.cor_contorno = longOu0(rs, "cor_contorno");
        a.cor_sombra = longOu0(rs, "cor_sombra");
        a.tamanho = v.tamanho;
        a.fonte3d = longOu0(rs, "fonte3d");
        a.espessura_fonte3d = vb::Value(inteiroOu0(rs, "espessura_fonte3d"));
        a.centralizado = byteOu0(rs, "centralizado");
        a.mensagem_avalia = registrado;
        a.imagem_visivel = campo(rs, "imagem_visivel").toByte();
        a.imagem_letra = imagemLetra;
        a.estilo_letra = byteOu0(rs, "estilo_letra");
        a.estilo_fundo = byteOu0(rs, "estilo");
        a.voto_funcao = byteOu0(rs, "voto_funcao");
        a.fAtiva = ativa;
        a.italico = byteOu0(rs, "italico");
        a.Negrito = byteOu0(rs, "Negrito");
        a.Sublinhado = byteOu0(rs, "Sublinhado");
        a.Invisivel = 0;
        a.sensivel = byteOu0(rs, "sensivel");
        a.fonte = campo(rs, "fonte").toString();
        a.objRot = rotuloMovel;
        a.link = link;
        a.linkretorno = 0;
        a.efeitoFx = fx;
        a.desativado = v.desativado;
        a.funcao_ativa = ativa->ativa;
        a.mensagem_desativado = v.mensagemDesativado;
        a.robo_sensor = byteOu0(rs, "robo_sensor");
        a.robo_tempo = longOu0(rs, "robo_tempo");
        a.robo_sequencia = v.roboSequencia;
        a.robo_autoajusta = byteOu0(rs, "robo_autoajusta");
        a.nIndice_speech = longOu0(rs, "indice_speech");
        a.inicia_invisivel = byteOu0(rs, "inicia_invisivel");
        a.robo_porta = v.roboPorta;
        col.AddNew(a);
    }, kOnde);
}

} // namespace

void CarregaRotulos(ContextoCarga& c, const QString& codigo)
{
    std::unique_ptr<db::Recordset>& rs = c.tabelas.objRsRotulos;
    // The code is bound as it is: one holding an apostrophe reads its rows like any other.
    const bool aberto = pula([&] {
        rs = c.objBdProjeto.openSnapshot(QStringLiteral("select * from rotulos where tela=? order by indice"),
                                          {codigo});
    });
    if (!aberto || !rs)
        return;
    ValoresAnteriores valores;
    while (!rs->eof()) {
        leLinha(c, *rs, valores);
        // 19. The next row, while it belongs to the screen (exactly the same code).
        bool segue = false;
        pula([&] {
            rs->moveNext();
            segue = rs->eof() || campos::campo(*rs, "tela").toString() == codigo;
        });
        if (!segue)
            break;
    }
    pula([&] { rs->close(); });
}

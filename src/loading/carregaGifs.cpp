#include "carregaGifs.h"

#include "loading/CamposLinha.h"
#include "model/Gifs.h"
#include "model/TiposObjeto.h"
#include "platform/vb/VbError.h"

#include <QWidget>

using namespace campos;

namespace {

constexpr int kRecordsetInvalido = 3420;

// Runs the steps of one call: each failure ends the loader until the table recordset is
// found closed; then the recordset is opened again, the step run again, and from there on
// every failing step is passed over.
class Passos {
public:
    explicit Passos(ContextoCarga& c) : m_c(c) {}

    template <typename Passo>
    void operator()(Passo&& f)
    {
        if (m_pulaFalhas) {
            vb::resumeNext(f, "animated picture loader");
            return;
        }
        try {
            f();
        } catch (const vb::VbError& e) {
            if (e.number != kRecordsetInvalido)
                throw;
            reabreTabela();
            m_pulaFalhas = true;
            vb::resumeNext(f, "animated picture loader");
        }
    }

private:
    void reabreTabela()
    {
        for (const TabelaProjeto& t : tabelasDoProjeto())
            if (t.recordset == &TabelasProjeto::objRsGifAnimado)
                AbreTabelaProjeto(m_c.tabelas, m_c.objBdProjeto, t);
    }

    ContextoCarga& m_c;
    bool m_pulaFalhas = false;
};

} // namespace

void CarregaGifs(ContextoCarga& c, const QString& codigo)
{
    ObjetosTela& o = c.objetos;
    const uint8_t tipo = TipoObj::anigif;
    Passos passo(c);
    const auto rs = [&c]() -> db::TableRecordset& {
        if (!c.tabelas.objRsGifAnimado)
            vb::raise(91);
        return *c.tabelas.objRsGifAnimado;
    };
    try {
        // 1. The first row of the screen.
        bool naTela = false;
        passo([&] { naTela = PosicionaTela(&rs(), codigo); });
        while (naTela) {
            ColGifs::Campos a;
            int32_t indice = 0;
            passo([&] { indice = campo(rs(), "indice").toLong(); });
            // 2. The picture file.
            passo([&] {
                a.arquivo = ligado(rs(), "arquivo") ? ArquivoImagemObjeto(o, c.mapa, tipo, indice, 0).toString()
                                                    : QString();
            });
            // 3. The sound, taken in the player's folder whatever its length.
            passo([&] {
                a.som = ligado(rs(), "som") ? ArquivoSomObjeto(o, c.mapa, tipo, indice).toString() : QString();
                if (!a.som.isEmpty())
                    a.som = NaPastaDoPlayer(c.mapa, a.som);
            });
            // 4. The moving label and its picture.
            a.objRot = std::make_shared<ObjRotuloMovel>();
            passo([&] {
                if (!ligado(rs(), "rotulo_gif"))
                    return;
                RotuloMovelObjeto(o, *a.objRot, tipo, indice);
                const QString figura = ArquivoImagemObjeto(o, c.mapa, TipoObj::rotulo_movel, indice, tipo).toString();
                if (figura.size() > 1)
                    a.objRot->imagem = figura;
            });
            // 5. An activation that activates nothing.
            a.fAtiva = std::make_shared<ObjAtiva>();
            // 6 to 8. Position, place and flags, then the add.
            passo([&] {
                ColGifs& col = *c.modelo.atual.colGifs;
                a.nIndice = col.Count() + 1;
                lugar(rs(), a);
                a.autoexecutar = byteOu0(rs(), "autoexecutar");
                a.repetir = byteOu0(rs(), "repetir");
                a.sensivel_mouse = byteOu0(rs(), "sensivel_mouse");
                a.transparente = byteOu0(rs(), "transparente");
                a.velocidade = 0;
                a.avancar = inteiroOu0(rs(), "gif_avancar");
                a.registra = inteiroOu0(rs(), "registra_gif");
                a.inicia_invisivel = byteOu0(rs(), "inicia_invisivel");
                col.AddNew(a);
            });
            // 9. The next row of the screen.
            naTela = false;
            passo([&] { naTela = ProximaLinhaTela(rs(), codigo); });
        }
    } catch (const std::exception&) {
        // A failure ends the loader: the pictures before stay, the window is not refreshed.
        return;
    }
    // 10. The window shows what was loaded.
    if (auto* janela = dynamic_cast<QWidget*>(c.modelo.objJanelaAtual))
        janela->update();
}

void registraCarregadorGifs(ContextoCarga& c)
{
    registraCarregador(c, QStringLiteral("anigif"), CarregaGifs);
}

// The preview loaders of frame animations and of pictures with effects, both drawn by FX
// picture elements. An animation's frames are read into pictures while the preview is
// drawn, so that a tick of its frame timer only puts the next prepared picture on the
// element. The animation loader skips each failing step and goes on; the loader of
// pictures with effects ends at its first failing row.
#include "navigation/PreviaQuadro.h"
#include "platform/paths/SafeRead.h"
#include "navigation/PreviaTela.h"

#include "navigation/NavegacaoInterna.h"

#include "common/Auxiliares.h"
#include "loading/ContextoCarga.h"
#include "model/Modelo.h"
#include "presentation/FiguraFx.h"

using namespace navegacao;
using mostra::RegraFiguraFx;
using vb::Value;

namespace {

using namespace previa;

constexpr uint8_t kTipoAnimacao = 14;
constexpr uint8_t kTipoImagemEfeito = 2;

// A file on an FX element: a name ending exactly in ".bmp" is read into Picture, any
// other is handed to FileName and the element reads it itself.
bool mostraArquivo(controls::FxImage& e, const QString& arquivo)
{
    return mostra::poeFiguraFx(e, arquivo, RegraFiguraFx::CopiaBmpMinusculo);
}

// A three-state picture: its first picture only, never stepped.
void figuraTresEstados(PreviaTela& p, controls::FxImage& e, int32_t indice, const QString& codigo, int16_t n)
{
    const QString nome = p.nomeFigura(kTipoAnimacao, indice, 1);
    if (nome.isEmpty())
        return;
    QString arquivo = nome;
    if (remoto(nome)) {
        arquivo = p.obtemWeb(nome, QStringLiteral("I"), codigo, QStringLiteral("AN1"), n);
        if (!ArquivoExiste(arquivo, p.contexto().carga.mapa))
            return;
    }
    mostraArquivo(e, arquivo);
}

// The frames of an animation: the payload rows of its pictures, in frame order. Frame 1
// is shown on the element and kept as it shows it; frames 2 and 3 always, and later ones
// only when the row says whether it is a three-state picture, go into the frame list,
// which grows to the frame's number (frames missing between hold no picture).
void quadrosAnimacao(PreviaTela& p, controls::FxImage& e, int32_t indice, bool tempos3Nulo, const QString& codigo,
                     int16_t n, std::vector<QImage>& quadros)
{
    db::Recordset* rs = p.objetos.objRsObjImagem.get();
    if (!rs)
        return;
    const auto& mapa = p.contexto().carga.mapa;
    rs->findFirst(db::Criteria().equal(QStringLiteral("tipoobj"), int(kTipoAnimacao)).equal(QStringLiteral("indice"),
                                                                                             indice));
    if (rs->noMatch())
        return;
    while (!rs->eof() && rs->field(QStringLiteral("tipoobj")).toDouble() == kTipoAnimacao
           && rs->field(QStringLiteral("indice")).toDouble() == indice) {
        pula([&] {
            const QString nome = nomeDe(rs->field(QStringLiteral("arquivo")));
            const double posicao = rs->field(QStringLiteral("posicao")).toDouble();
            const QString arquivo
                = remoto(nome) ? p.obtemWeb(nome, QStringLiteral("I"), codigo,
                                            QStringLiteral("AN") + QString::number(posicao), n)
                               : p.arquivoLocal(nome);
            const bool existe = ArquivoExiste(arquivo, mapa);
            if (posicao == 1) {
                if (existe && mostraArquivo(e, arquivo))
                    quadros[1] = e.picture();
            } else if (posicao == 2 || posicao == 3 || (posicao > 3 && !tempos3Nulo)) {
                const auto k = static_cast<size_t>(posicao);
                quadros.resize(k + 1);
                quadros[k] = QImage();
                if (existe)
                    quadros[k] = paths::readImage(arquivo);
            }
        });
        rs->moveNext();
    }
}

// An entry of a per-animation list, the list grown (or cut) to n entries first.
template <class T> void entrada(std::vector<T>& lista, int16_t n, T valor)
{
    lista.resize(static_cast<size_t>(n) + 1);
    lista[static_cast<size_t>(n)] = valor;
}

void CarregaAnimacao_(PreviaTela& p, const QString& codigo)
{
    const auto rs = abreOuNada(p, "select * from animacoes where tela=?", codigo);
    if (!rs)
        return;
    while (!rs->eof()) {
        const db::Recordset& r = *rs;
        int16_t n = p.nAnimas;
        pula([&] {
            n = PreviaTela::proximo(p.nAnimas);
            p.anima.Load(n, QStringLiteral("animacao"));
            p.timerAnima.Load(n);
        });
        controls::FxImage* e = p.anima.IsLoaded(n) ? p.anima[n] : nullptr;
        if (!e || n == 0) {
            rs->moveNext();
            continue;
        }
        std::vector<QImage> quadros(2);
        bool efeito = false;
        pula([&] {
            const Value v = campo(r, "efeito");
            if (!v.isNull()) {
                e->setEffect(v.toInteger());
                e->setFxEnabled(true);
                efeito = true;
            }
        });
        posicionaPulando(p, *e, r);
        pula([&] { bordasFx(*e, r); });
        pula([&] {
            const Value grao = campo(r, "granulacao");
            e->setProperty("MGrain", grao.isNull() ? 10 : grao.toInteger());
        });
        const Value tempos3 = campo(r, "tempos_3");
        pula([&] {
            const int32_t indice = campo(r, "indice").toLong();
            if (igual(tempos3, 1))
                figuraTresEstados(p, *e, indice, codigo, n);
            else
                quadrosAnimacao(p, *e, indice, tempos3.isNull(), codigo, n, quadros);
        });
        entrada(p.vetFigurasAnima, n, quadros);
        const auto inteiro = [&](const char* nome) {
            int16_t valor = 0;
            pula([&] {
                const Value v = campo(r, nome);
                valor = v.isNull() ? 0 : v.toInteger();
            });
            return valor;
        };
        entrada(p.vetTempos3Anima, n, inteiro("tempos_3"));
        float tempo = 0;
        pula([&] {
            const Value v = campo(r, "tempoframe");
            tempo = v.isNull() ? 0.0f : static_cast<float>(v.toDouble());
        });
        entrada(p.vetTempoFrameAnima, n, tempo);
        entrada(p.vetAutoExecAnima, n, inteiro("autoexecutar"));
        entrada(p.vetLoopingAnima, n, inteiro("looping"));
        pula([&] {
            const Value v = campo(r, "transparente");
            e->setTransparent(!v.isNull() && v.toDouble() != 0.0);
        });
        pula([&] { e->setTransparentColor(corOuZero(campo(r, "cor_transparente"))); });
        pula([&] { e->setBorderWidth(campo(r, "borda").toInteger()); });
        e->show();
        if (efeito) {
            e->repaint();
            e->setFxEnabled(false);
        }
        rs->moveNext();
    }
    pula([&] { rs->close(); });
}

void CarregaImagensEfeito_(PreviaTela& p, const QString& codigo)
{
    EstadoModelo& m = p.contexto().modelo;
    cadaElemento(
        p, "select * from imagens_efeitos where tela=?", codigo, p.nImagensEfeito, p.imagem_efeito, "imagem_efeito",
        [&](controls::FxImage& e, db::Recordset& r, int16_t n) {
            bool efeito = false;
            seHouver(campo(r, "delay"), [&](const Value& v) { e.setDelay(v.toLong()); });
            seHouver(campo(r, "efeito"), [&](const Value& v) {
                e.setFxEnabled(!m.lRetornando);
                e.setEffect(v.toInteger());
                efeito = true;
            });
            seHouver(campo(r, "granulacao"), [&](const Value& v) { e.setProperty("MGrain", v.toInteger()); });
            posiciona(p, e, r);
            e.setBorderWidth(corOuZero(campo(r, "borda")));
            bordasFx(e, r);
            seHouver(campo(r, "autosize"), [&](const Value& v) { e.setProperty("autosize", v.toInteger()); });
            seHouver(campo(r, "transparente"), [&](const Value& v) { e.setTransparent(v.toDouble() != 0.0); });
            seHouver(campo(r, "cor_transparente"), [&](const Value& v) { e.setTransparentColor(v.toLong()); });
            if (positivo(campo(r, "imagem")))
                rotaFiguraFx(p, e, kTipoImagemEfeito, campo(r, "indice").toLong(), 0, codigo, QStringLiteral("ImE"), n);
            // A picture that goes to the next screen stays hidden while the presented
            // screen was reached by a jump.
            const Value avancar = campo(r, "imagem_avancar");
            e.setVisible(!(igual(avancar, 1) && m.nModoNavegacao == 2));
            if (efeito || e.transparent()) {
                mostra::repintaSemArquivo(e);
                e.setFxEnabled(false);
            }
            m.sTipoObjAtual = QStringLiteral("imagem_efeito");
        });
}

} // namespace

void registraCarregadoresAnimacoes(PreviaTela& p)
{
    p.registraCarregador(QStringLiteral("animacao"), CarregaAnimacao_);
    p.registraCarregador(QStringLiteral("imagem_efeito"), CarregaImagensEfeito_);
}

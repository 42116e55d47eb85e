#include "MostraMidia.h"

#include "Apresentacao.h"
#include "AuxiliaresMostra.h"
#include "common/Auxiliares.h"
#include "Efeitos.h"
#include "FiguraFx.h"
#include "LigacoesTexto.h"
#include "Sequencia.h"

#include "model/Animacoes.h"
#include "model/Gifs.h"
#include "model/Modelo.h"
#include "model/TiposObjeto.h"
#include "platform/controls/LimitesTexto.h"
#include "platform/controls/LoteFiguras.h"
#include "platform/forms/Tag.h"
#include "platform/paths/ArquivoAusente.h"
#include "platform/paths/SafeRead.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/Colors.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "startup/estadoInicio.h"
#include "window/controle.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {

template <class F>
void passo(F&& f)
{
    vb::resumeNext(std::forward<F>(f), "showing media objects");
}

using mostra::arquivoExiste;
using mostra::figuraExiste;
using mostra::arquivoLocal;
using mostra::posiciona;
using mostra::poeFiguraFxOuSinal;
using mostra::redesenhaTransparente;
using mostra::remoto;

QString obtemWeb(ContextoApresentacao& ctx, const QString& nome, const QString& prefixo, int16_t indice)
{
    if (!ctx.servicos.ObtemArquivoWeb)
        return QString();
    return ctx.servicos.ObtemArquivoWeb(nome, QStringLiteral("I"), QString(), prefixo, indice);
}

using mostra::elemento;

// The FX picture control of a timed kind: the element of the array under the index,
// registered with its kind, which on a sequence screen raises its drawing-finished
// notification, handled by `notificacao` (an element loaded again keeps one connection);
// null when it cannot be had.
template <class F>
controls::FxImage* controleFx(forms::ControlArray<controls::FxImage>& array, int16_t indice, const QString& tipo,
                              bool sequencia, F notificacao)
{
    controls::FxImage* c = elemento(array, indice, tipo);
    if (!c)
        return nullptr;
    if (sequencia)
        c->setNotify(true);
    QObject::disconnect(c, &controls::FxImage::drawingFinished, nullptr, nullptr);
    QObject::connect(c, &controls::FxImage::drawingFinished, c, std::move(notificacao));
    return c;
}

bool avancoPorSalto(const EstadoModelo& m, const FuncaoObj* f)
{
    return f && f->avancar == 1 && m.nModoNavegacao == 2;
}

void contaObjetoResposta(ContextoApresentacao& ctx, const ServicosMostraMidia& s, uint8_t tipo, int16_t indice,
                         const FuncaoObj* funcao, int16_t& clicadas)
{
    mostra::contaObjetoResposta(ctx, s.respostaFeita, tipo, indice, funcao, clicadas);
}

// The drawing-finished report of an FX picture control of the array: it counts once,
// switching the control's notification and effect off, and moves the screen's object
// sequence on. True when it counted.
bool fimDoDesenho(ContextoApresentacao& ctx, forms::ControlArray<controls::FxImage> controle::*array, int16_t indice)
{
    controle* janela = nullptr;
    passo([&] { janela = &janelaDoNivel(ctx); });
    if (janela && (janela->*array).IsLoaded(indice)) {
        controls::FxImage* c = (janela->*array)[indice];
        if (!c->notify())
            return false;
        c->setNotify(false);
        c->setFxEnabled(false);
    }
    fimObjetoTemporizado(ctx);
    return true;
}

// A frame for control `c`: one larger than the control it is stretched over is made the
// control's size (painted on every tick of the animation, and made transparent on each
// paint, its size is what each tick costs); any other as it is.
std::shared_ptr<QImage> reduzidaAo(std::shared_ptr<QImage> figura, const controls::FxImage& c)
{
    const QSize alvo = c.size();
    if (!figura || !c.stretch() || alvo.isEmpty() || (figura->width() <= alvo.width() && figura->height() <= alvo.height()))
        return figura;
    return std::make_shared<QImage>(figura->scaled(alvo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace

void mostraImagem(ContextoApresentacao& ctx, const ServicosMostraMidia& s, int16_t indice)
{
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    LTimagem& d = *m.atual.colImagens->Item(indice);
    controls::FxImage* c = elemento(janela.imagem, indice, QStringLiteral("imagem"));
    if (!c)
        return;
    passo([&] { posiciona(janela, *c, *d.posicao); });
    passo([&] {
        const QString nome = d.imagem ? d.imagem->arquivo : QString();
        if (nome.size() <= 1)
            return;
        if (remoto(nome)) {
            const QString copia = obtemWeb(ctx, nome, "Img", indice);
            if (!copia.isEmpty())
                c->loadPicture(copia);
            return;
        }
        const QString arquivo = arquivoLocal(ctx, nome);
        if (!figuraExiste(arquivo))
            c->setPicture(janela.Image1->picture());
        else if (ctx.figurasDaTela)
            ctx.figurasDaTela->pede(*c, arquivo);
        else
            c->loadPicture(arquivo);
    });
    passo([&] { c->setBorderStyle(d.borda); });
    passo([&] {
        if (m.objTelaAtual && m.objTelaAtual->paletas == 1)
            c->raise();
    });
    m.sTipoObjAtual = QStringLiteral("imagem");
    passo([&] {
        if (avancoPorSalto(m, d.funcao.get()))
            return;
        if (d.inicia_invisivel == 0) {
            c->show();
            // While the screen's pictures are read together the box has nothing to paint
            // yet; painting it at once would also make each box of a screen of thousands
            // weigh every box before it.
            if (ctx.figurasDaTela)
                c->update();
            else
                c->repaint();
        }
    });
    passo([&] { contaObjetoResposta(ctx, s, TipoObj::imagem, indice, d.funcao.get(), d.clicadas); });
}

void mostraRotulo(ContextoApresentacao& ctx, const ServicosMostraMidia& s, int16_t n)
{
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    LTrotulo& d = *m.atual.colRotulos->Item(n);
    const LTtela* tela = m.objTelaAtual.get();
    const bool sequencia = tela && tela->sequencia_objetos == 1;
    const PropriedadesFx fx = d.fX ? *d.fX : PropriedadesFx{};

    // 1 to 4: no failure handling.
    controls::FxLabel* c = janela.rotulo.Load(n, QStringLiteral("rotulo"));
    if (sequencia)
        c->setNotify(true);
    aplicaFxRotulo(*c, fx, m.lRetornando, 1);
    c->setDelay(fx.delay);
    // 5 on: each failing step is passed over.
    passo([&] {
        const bool permitido = sequencia || !m.lRetornando;
        const bool nu = d.estilo == 0 && d.imagem_visivel == 0 && d.rotulo.isEmpty();
        if (fx.efeito > 0) {
            if (nu && permitido)
                c->setNotify(true);
            c->setFxEnabled(permitido);
            c->setEffect(fx.efeito);
        } else if (nu) {
            c->setFxEnabled(false);
        }
    });
    // The label reports the end of its drawing only with Notify set, which nothing sets
    // after this point: a label without it (most of a screen's) needs no connection.
    if (c->notify())
        QObject::connect(c, &controls::FxLabel::drawingFinished, c, [&ctx, n] { rotulo_Notify(ctx, n); });
    passo([&] {
        c->setTransparent(fx.transparente != 0);
        c->setTransparentColor(fx.cor_transparente);
    });
    passo([&] { posiciona(janela, *c, *d.posicao); });
    passo([&] {
        c->setFont(ctx.fonteRotulos.fonte(c->font(),
                                          {d.fonte, d.italico != 0, d.Negrito != 0, d.Sublinhado != 0, d.tamanho}));
    });
    passo([&] {
        c->setForeColorVb(d.cor);
        c->setBackColorVb(d.cor_fundo);
        c->setBackStyle(d.estilo_fundo);
        c->setBackStyle(c->backStyle() == 0 ? 0 : 1);
    });
    passo([&] {
        c->setBorderWidth(d.borda);
        c->setShadowColor(d.cor_sombra);
        c->setOutlineColor(d.cor_contorno);
        c->setPictureVisible(d.imagem_visivel != 0);
        c->setForeStyle(d.estilo_letra);
    });
    // 12. The picture letters.
    passo([&] {
        if (d.imagem_letra.isEmpty())
            return;
        passo([&] {
            const QString arquivo = remoto(d.imagem_letra) ? obtemWeb(ctx, d.imagem_letra, "Rot", n)
                                                           : arquivoLocal(ctx, d.imagem_letra);
            if (remoto(d.imagem_letra) ? arquivo.isEmpty() : !figuraExiste(arquivo))
                return;
            // Shown in a sequence, the label draws as its turn comes: read at once.
            if (ctx.figurasDaTela && !sequencia)
                ctx.figurasDaTela->pede(*c, arquivo);
            else
                c->loadPicture(arquivo);
        });
        if (tela && tela->paletas == 1)
            c->raise();
    });
    passo([&] {
        c->setAlignmentVb(d.centralizado);
        c->setTBackColor(d.cor_fundo_efeito);
        c->setFont3D(d.fonte3d);
        c->setFontBlockSize(d.espessura_fonte3d);
        c->setCaption(controls::limitaTextoCorrido(d.rotulo, *c));
    });
    passo([&] { contaObjetoResposta(ctx, s, TipoObj::rotulo, n, d.funcao.get(), d.clicadas); });
    // 16. Hyperlink colour.
    passo([&] {
        const bool liga = (d.link && !vb::Trim(d.link->link).isEmpty()) || (d.funcao && d.funcao->avancar != 0);
        if (liga && d.ativa && d.ativa->desativado == 2 && tela)
            c->setForeColorVb(tela->cor_rotulo_hiperlink);
    });
    // 17. The sensor timer, for a label that polls a sensor: one without an interval would
    // only sit idle (a thousand labels, a thousand timers to make and delete). An interval
    // the timer refuses (above 65,535 ms) leaves it idle.
    passo([&] {
        const int64_t intervalo = int64_t(d.robo_tempo) * 1000;
        if (intervalo <= 0)
            return;
        forms::VbTimer* t = janela.TimerSensor.Load(n);
        if (intervalo <= INT32_MAX)
            t->setInterval(static_cast<int>(intervalo));
    });
    m.sTipoObjAtual = QStringLiteral("rotulo");
    // 19. Appearance.
    const bool salto = avancoPorSalto(m, d.funcao.get());
    if (d.inicia_invisivel == 0) {
        if (!salto)
            c->show();
        else if (sequencia)
            mostraProximoObjeto(ctx);
    } else if (sequencia && (d.inicia_invisivel == 1 || salto)) {
        mostraProximoObjeto(ctx);
    }
}

void mostraImagemEfeito(ContextoApresentacao& ctx, const ServicosMostraMidia& s, int16_t indice)
{
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    LTimagem_efeito& d = *m.atual.colImagensEfeitos->Item(indice);
    const LTtela* tela = m.objTelaAtual.get();
    const bool sequencia = tela && tela->sequencia_objetos == 1;
    controls::FxImage* c = controleFx(janela.imagem_efeito, indice, QStringLiteral("imagem_efeito"), sequencia,
                                      [&ctx, indice] { imagem_efeito_Notify(ctx, indice); });
    if (!c)
        return;
    passo([&] { posiciona(janela, *c, *d.posicao); });
    passo([&] { c->setBorderWidth(d.borda); });
    int efeitos = 0;
    passo([&] { efeitos = aplicaFxImagem(*c, d.fX ? *d.fX : PropriedadesFx{}, m.lRetornando); });
    passo([&] { c->setStretch(d.autosize == 0); });
    // The picture; the sequence looks for the file under its stored name.
    QString arquivoSequencia;
    passo([&] {
        const QString nome = d.imagem ? d.imagem->arquivo : QString();
        if (nome.size() < 2) {
            c->setPicture(janela.Image1->picture());
            return;
        }
        // Shown in a sequence, the picture draws as its turn comes: read at once. A file
        // that is there but cannot be shown leaves the sign a picture box shows for it.
        const auto poe = [&] {
            poeFiguraFxOuSinal(*c, arquivoSequencia, janela.Image1->picture(), nullptr,
                               sequencia ? nullptr : ctx.figurasDaTela);
        };
        if (remoto(nome)) {
            arquivoSequencia = obtemWeb(ctx, nome, "ImE", indice);
            if (!arquivoSequencia.isEmpty())
                poe();
            return;
        }
        arquivoSequencia = arquivoLocal(ctx, nome);
        if (figuraExiste(arquivoSequencia))
            poe();
        else
            c->setPicture(janela.Image1->picture());
    });
    passo([&] {
        if (tela && tela->paletas == 1)
            c->raise();
    });
    const bool salto = avancoPorSalto(m, d.funcao.get());
    const bool aparece = !salto && d.inicia_invisivel == 0;
    passo([&] {
        if (aparece)
            c->show();
    });
    // A transparent picture is drawn again so that what lies under it shows through.
    passo([&] {
        if (aparece && c->transparent() && redesenhaTransparente(m, *c) && efeitos != 1)
            c->setFxEnabled(false);
    });
    m.sTipoObjAtual = QStringLiteral("imagem_efeito");
    passo([&] { contaObjetoResposta(ctx, s, TipoObj::imagem_efeito, indice, d.funcao.get(), d.clicadas); });
    if (!sequencia)
        return;
    // The sequence goes on at once for a picture that will not draw; a hidden control
    // never draws, so it reports its drawing finished at once too.
    if (d.inicia_invisivel == 1 || !arquivoExiste(arquivoSequencia) || salto) {
        c->setNotify(false);
        mostraProximoObjeto(ctx);
    }
    else if (c->isHidden())
        imagem_efeito_Notify(ctx, indice);
}

void imagem_efeito_Notify(ContextoApresentacao& ctx, int16_t indice)
{
    fimDoDesenho(ctx, &controle::imagem_efeito, indice);
}

void mostraAnimacao(ContextoApresentacao& ctx, const ServicosMostraMidia& s, int16_t n)
{
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    LTanimacao& d = *m.atual.colAnimas->Item(n);
    const LTtela* tela = m.objTelaAtual.get();
    const bool sequencia = tela && tela->sequencia_objetos == 1;
    controls::FxImage* c =
        controleFx(janela.anima, n, QStringLiteral("animacao"), sequencia, [&ctx, n] { anima_Notify(ctx, n); });
    if (!c)
        return;
    // The timers and the frame strip; the animation engine sets and starts the timers.
    passo([&] { janela.timerAnima.Load(n); });
    passo([&] { janela.timerMove.Load(n); });
    passo([&] { janela.picAnim.Load(n); });
    passo([&] { aplicaFxImagem(*c, d.fX ? *d.fX : PropriedadesFx{}, m.lRetornando); });
    passo([&] { posiciona(janela, *c, *d.posicao); });
    passo([&] { c->setBorderWidth(d.borda); });

    // The first frame: read from its file, and kept as the frame's picture.
    bool primeiroExiste = false;
    passo([&] {
        const auto& figuras = d.FigurasAnim.get();
        if (figuras->Count() == 0) {
            c->setPicture(janela.Image1->picture());
            return;
        }
        const std::shared_ptr<ObjFiguraAnima> quadro = figuras->Item(1);
        const QString nome = quadro->arquivo;
        const QString arquivo = remoto(nome)
            ? obtemWeb(ctx, nome, QStringLiteral("AN") + QString::number(quadro->posicao), n)
            : arquivoLocal(ctx, nome);
        const QImage sinal = janela.Image1->picture();
        if (!figuraExiste(arquivo)) {
            c->setPicture(sinal);
            quadro->figura = std::make_shared<QImage>(sinal);
            return;
        }
        primeiroExiste = true;
        const bool bmp = arquivo.toUpper().endsWith(QLatin1String(".BMP"));
        // Shown in a sequence, the animation draws as its turn comes: read at once.
        if (ctx.figurasDaTela && !sequencia) {
            // Read with the screen's other pictures; a file it cannot show leaves the
            // placeholder, as a missing one does.
            QPointer<controls::FxImage> caixa(c);
            ctx.figurasDaTela->pede(*c, arquivo, bmp ? controls::FxImage::ComoEspera::Figura : controls::FxImage::ComoEspera::Nome,
                                    [caixa, quadro, sinal](bool tomou) {
                                        if (!caixa)
                                            return;
                                        if (!tomou || caixa->picture().isNull())
                                            caixa->setPicture(sinal);
                                        quadro->figura = std::make_shared<QImage>(caixa->picture());
                                    });
            return;
        }
        if (bmp)
            c->loadPicture(arquivo);
        else
            c->setFileName(arquivo);
        if (c->picture().isNull())
            c->setPicture(sinal);
        quadro->figura = std::make_shared<QImage>(c->picture());
    });
    // The other frames are read as the animation runs: one missing is named now, where the
    // teacher looks, as the first is. A frame larger than the control, which stretches it
    // over itself, is made the control's size once, not on every tick. A frame of an
    // ordinary animation with no picture (its file missing or refused) shows the sign of a
    // picture that cannot be shown, as the first frame does, not an empty hole.
    passo([&] {
        const auto& figuras = d.FigurasAnim.get();
        for (int32_t i = 2; i <= figuras->Count(); ++i) {
            const std::shared_ptr<ObjFiguraAnima> quadro = figuras->Item(i);
            const QString nome = quadro->arquivo;
            if (!nome.isEmpty() && !remoto(nome))
                (void)figuraExiste(arquivoLocal(ctx, nome));
            if (d.tempos_3 != 1 && (!quadro->figura || quadro->figura->isNull()))
                quadro->figura = std::make_shared<QImage>(janela.Image1->picture());
            quadro->figura = reduzidaAo(quadro->figura, *c);
        }
    });

    // Hidden at start: drawn over the background by the engine, shown only when started,
    // starting invisible, or an advance button on a screen reached by a jump.
    const bool composta = tela && tela->converteanima != 0 && d.tempos_3 != 1;
    const bool salto = avancoPorSalto(m, d.funcao.get());
    const bool escondida = composta || d.visivelaoexecutar != 0 || d.inicia_invisivel != 0 || salto;
    passo([&] {
        if (escondida)
            return;
        c->show();
        if (tela && tela->paletas == 1) {
            c->repaint();
            c->raise();
        }
    });
    if (d.inicia_invisivel == 0) {
        if (sequencia)
            c->setFxEnabled(true);
        passo([&] {
            if (!escondida && c->transparent())
                redesenhaTransparente(m, *c);
        });
    }
    passo([&] { contaObjetoResposta(ctx, s, TipoObj::animacao, n, d.funcao.get(), d.clicadas); });

    // A three-state picture with a link or a function shows the picture of its state.
    passo([&] {
        const bool liga = (d.link && !vb::Trim(d.link->link).isEmpty()) || (d.funcao && d.funcao->avancar != 0);
        if (d.tempos_3 != 1 || !liga || !d.ativa)
            return;
        const auto figura = [&](int32_t q) {
            const std::shared_ptr<QImage> f = d.FigurasAnim.get()->Item(q)->figura;
            return f ? *f : QImage();
        };
        // Frame 1 still to come from the screen's batch is put on the control by it.
        if (d.ativa->desativado == 1 && !c->esperando())
            c->setPicture(figura(1));
        else if (d.ativa->desativado == 2)
            c->setPicture(figura(3));
    });
    m.sTipoObjAtual = QStringLiteral("animacao");
    if (!sequencia)
        return;
    c->setFxEnabled(true);
    // The sequence goes on at once for an animation that will not draw; a hidden control
    // never draws, so it reports its drawing finished at once too.
    const bool desenhoComposto = tela->converteanima == 1 && d.tempos_3 == 0;
    if (desenhoComposto || d.inicia_invisivel == 1 || !primeiroExiste || salto) {
        c->setNotify(false);
        mostraProximoObjeto(ctx);
    } else if (c->isHidden()) {
        anima_Notify(ctx, n);
    }
}

void anima_Notify(ContextoApresentacao& ctx, int16_t indice)
{
    if (!fimDoDesenho(ctx, &controle::anima, indice))
        return;
    // What lay under a transparent animation is drawn again.
    passo([&] {
        const EstadoModelo& m = ctx.modelo;
        controle& janela = janelaDoNivel(ctx);
        const bool clip = m.objProjetoAtual && m.objProjetoAtual->clipcontrols != 0;
        const bool sequencia = m.objTelaAtual && m.objTelaAtual->sequencia_objetos != 0;
        if (janela.anima[indice]->transparent() && !sequencia && !clip)
            janela.repaint();
    });
}

void mostraGif(ContextoApresentacao& ctx, int16_t indice)
{
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    const LTgif& d = *m.atual.colGifs->Item(indice);
    controls::AnimatedGif* c = janela.AniGif.Load(indice, QStringLiteral("anigif"));
    // A file that is there but cannot be shown leaves the sign a picture box shows for it.
    c->setSinalRecusada(janela.Image1->picture());
    const QString nome = d.imagem ? d.imagem->arquivo : QString();
    if (!nome.isEmpty()) {
        const QString arquivo = remoto(nome) ? obtemWeb(ctx, nome, "GIF", indice) : arquivoLocal(ctx, nome);
        // A still is read with the screen's other pictures, at the size placed below.
        if (figuraExiste(arquivo))
            c->setAnimatedGif(arquivo, ctx.figurasDaTela);
    }
    posiciona(janela, *c, *d.posicao);
    // Every visible animated picture plays, whatever its autoexecutar; a hidden one waits.
    if (d.inicia_invisivel == 0) {
        c->show();
        c->Play();
    }
    m.sTipoObjAtual = QStringLiteral("anigif");
}

void rotulo_Notify(ContextoApresentacao& ctx, int16_t indice)
{
    controle* janela = nullptr;
    passo([&] { janela = &janelaDoNivel(ctx); });
    if (janela && janela->rotulo.IsLoaded(indice)) {
        controls::FxLabel* c = janela->rotulo[indice];
        c->setEffect(0);
        c->setFxEnabled(false);
        c->setNotify(false);
    }
    fimObjetoTemporizado(ctx);
}

void mostraLinha(ContextoApresentacao& ctx, int16_t indice)
{
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    const LTlinha& d = *m.atual.colLinhas->Item(indice);
    forms::Line* c = janela.linha.Load(indice, QStringLiteral("linha"));
    const vb::Twips& t = janela.twips();
    c->setPoints(QPoint(t.toPixels(d.X1), t.toPixels(d.Y1)), QPoint(t.toPixels(d.X2), t.toPixels(d.Y2)));
    c->setBorderStyle(d.estilo);
    c->setBorderWidth(d.espessura);
    c->setBorderColor(vb::toQColor(d.cor));
    c->show();
    m.sTipoObjAtual = QStringLiteral("linha");
}

void mostraRetangulo(ContextoApresentacao& ctx, int16_t indice)
{
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    const LTretangulo& d = *m.atual.colRetangulos->Item(indice);
    forms::Shape* c = janela.retangulo.Load(indice, QStringLiteral("retangulo"));
    posiciona(janela, *c, *d.posicao);
    c->setFillStyle(d.estilo);
    c->setBorderWidth(d.espessura);
    c->setBackColor(vb::toQColor(d.cor));
    c->show();
    m.sTipoObjAtual = QStringLiteral("retangulo");
}

void mostraBotaoMensagem(ContextoApresentacao& ctx, int16_t indice)
{
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    const LTmensagem& d = *m.atual.colMensagens->Item(indice);
    controls::BotaoGrafico* c = janela.Mensagem.Load(indice, QStringLiteral("mensagem"));
    posiciona(janela, *c, *d.posicao);
    QFont f = c->font();
    f.setFamily(d.fonte);
    if (d.tamanho > 0)
        f.setPointSize(d.tamanho);
    c->setFont(f);
    c->setText(d.titulo);
    if (d.inicia_invisivel == 0)
        c->show();
    m.sTipoObjAtual = QStringLiteral("mensagem");
    const QString nome = d.imagem ? d.imagem->arquivo : QString();
    if (nome.isEmpty())
        c->setPicture(janela.Mensagem[0]->picture());
    if (nome.size() < 2)
        return;
    // Remote names are not downloaded: looked up as they are, they are not found.
    const QString arquivo = nome.contains(QLatin1Char(':')) && remoto(nome) ? QString() : arquivoLocal(ctx, nome);
    if (figuraExiste(arquivo) && !c->loadPicture(arquivo))
        vb::raise(481);
    if (m.objTelaAtual && m.objTelaAtual->paletas == 1)
        c->raise();
}

namespace {

bool nomeHtml(const QString& nome)
{
    return nome.right(3).toUpper() == QLatin1String("HTM") || nome.right(4).toUpper() == QLatin1String("HTML");
}

// The file of a picture that a text names. A relative name is looked for beside the text's
// file first, as browsers and word processors save a page's pictures ("../" included, while
// it stays within the lesson), then in the current folder, as the text's own name is. Either
// way the lesson's rules for pictures hold: a name that leads out of the lesson is refused.
QString figuraDoTexto(const paths::PathMapper& mapa, const QString& nome, const QString& pastaTexto)
{
    if (paths::PathMapper::isRemote(nome))
        return QString();
    if (!pastaTexto.isEmpty() && !paths::PathMapper::isAbsolute(nome)) {
        const QString aoLado =
            mapa.mediaFile(QDir::cleanPath(pastaTexto + QLatin1Char('/') + QString(nome).replace(QLatin1Char('\\'), QLatin1Char('/'))));
        if (aoLado.isEmpty() || QFileInfo::exists(aoLado))
            return aoLado;
    }
    return mapa.mediaFile(nome, QDir::currentPath());
}

} // namespace

void mostraTexto(ContextoApresentacao& ctx, int16_t n)
{
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    const LTtexto& d = *m.atual.colTextos->Item(n);
    controls::TextoRico* c = janela.Texto.Load(n, QStringLiteral("texto"));
    ligaEventosTexto(ctx, janela, n, c);
    const int formato = d.tipotexto;
    const vb::Twips& t = janela.twips();
    const PosicaoObj& p = *d.posicao;
    // The page is 100 twips narrower and lower than the object (worked out in doubles, so
    // that no stored size overflows).
    const auto ajustaPagina = [&] {
        passo([&] { c->setPageHeight(t.toPixels(double(p.altura) - 100)); });
        passo([&] { c->setPageWidth(t.toPixels(double(p.largura) - 100)); });
    };

    // The file name is used as stored: relative to the current folder, never downloaded
    // (a remote name is not found); the path mapper reads its Windows form.
    QString lembrado;
    const QString arquivo = d.arquivo.isEmpty() || remoto(d.arquivo) ? QString()
        : ctx.mapa                                                   ? ctx.mapa->mediaFile(d.arquivo, QDir::currentPath())
                                                                     : d.arquivo;
    // The pictures its text names follow the rules of the screen's pictures.
    c->setLocalizaFigura(
        [mapa = ctx.mapa, pastaTexto = arquivo.isEmpty() ? QString() : QFileInfo(arquivo).absolutePath()](
            const QString& nome) { return mapa ? figuraDoTexto(*mapa, nome, pastaTexto) : QString(); });
    if (!d.arquivo.isEmpty()) {
        if (arquivoExiste(arquivo)) {
            const bool lido = c->Load(arquivo, formato);
            // A text refused by a bound, or that cannot be read, is named where a teacher looks.
            paths::avisaTextoRecusado(arquivo, c->recusa());
            if (!lido)
                vb::raise(75); // a file the box cannot read in its format: the object is skipped
        } else if (!arquivo.isEmpty() && !QFileInfo::exists(arquivo)) {
            paths::avisaArquivoAusente(paths::TipoArquivo::Texto, arquivo);
        } else if (!arquivo.isEmpty()) {
            paths::avisaTextoRecusado(arquivo, paths::whyNotRegularFile(arquivo));
        }
        lembrado = d.arquivo;
        ajustaPagina();
    }
    if (!d.Texto.isEmpty()) {
        c->setTextoSimples(d.Texto);
        c->formataTudo(d.fonte, d.tamanho, d.cor);
        lembrado.clear(); // a typed text gets no link colouring
        ajustaPagina();
    }
    passo([&] {
        if (d.estilofundo == 1)
            c->setBackColorVb(d.cor_fundo);
    });
    passo([&] { posiciona(janela, *c, p); });
    passo([&] { c->setBorderStyle(d.borda); });
    passo([&] { c->setScrollBars(d.barrarolamento); });
    passo([&] {
        if (c->scrollBars() >= 2)
            c->setPageMarginR(t.toPixels(240));
    });
    passo([&] {
        if (d.inicia_invisivel == 0)
            c->show();
    });
    passo([&] {
        if (d.estilofundo == 0)
            c->setBackStyle(0);
    });
    passo([&] {
        if (nomeHtml(lembrado)) {
            ctx.lCarregandoTexto = true;
            c->coloreLigacoes();
            ctx.lCarregandoTexto = false;
        }
    });
    passo([&] { c->update(); });
    m.sTipoObjAtual = QStringLiteral("texto");
}

void registraMostraMidia(ContextoApresentacao& ctx, ServicosMostraMidia servicos)
{
    ContextoApresentacao* c = &ctx;
    auto s = std::make_shared<ServicosMostraMidia>(std::move(servicos));
    auto conta = [](auto membro) {
        return [membro](const NivelModelo& n) -> int32_t { return (n.*membro) ? (n.*membro)->Count() : 0; };
    };
    ctx.rotinas.registra(TipoObj::imagem, {conta(&NivelModelo::colImagens), [c, s](int16_t i) { mostraImagem(*c, *s, i); }});
    ctx.rotinas.registra(TipoObj::imagem_efeito, {conta(&NivelModelo::colImagensEfeitos),
                                                  [c, s](int16_t i) { mostraImagemEfeito(*c, *s, i); }});
    ctx.rotinas.registra(TipoObj::animacao, {conta(&NivelModelo::colAnimas), [c, s](int16_t i) { mostraAnimacao(*c, *s, i); }});
    ctx.rotinas.registra(TipoObj::anigif, {conta(&NivelModelo::colGifs), [c](int16_t i) { mostraGif(*c, i); }});
    ctx.rotinas.registra(TipoObj::rotulo, {conta(&NivelModelo::colRotulos), [c, s](int16_t i) { mostraRotulo(*c, *s, i); }});
    ctx.rotinas.registra(TipoObj::linha, {conta(&NivelModelo::colLinhas), [c](int16_t i) { mostraLinha(*c, i); }});
    ctx.rotinas.registra(TipoObj::retangulo, {conta(&NivelModelo::colRetangulos), [c](int16_t i) { mostraRetangulo(*c, i); }});
    ctx.rotinas.registra(TipoObj::mensagem, {conta(&NivelModelo::colMensagens), [c](int16_t i) { mostraBotaoMensagem(*c, i); }});
    ctx.rotinas.registra(TipoObj::texto, {conta(&NivelModelo::colTextos), [c](int16_t i) { mostraTexto(*c, i); }});
}

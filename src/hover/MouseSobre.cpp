/*
 * Turns mouse moves into hover state: objeto_MouseMove picks a handler by kind code, and the
 * handler sets pointer, colour, sound, playback, hint and border for the object at Index. Marks
 * kept between moves (rotulo_marcado and anima_marcado on the screen, nFilmeMarcado,
 * nFilmeWmpMarcado and nRotuloSomAtual on the window) limit the one-time effects to the first move
 * of an entry. Moving on to another object or to the bare body undoes what those marks point at.
 * Handlers of indexed objects record sTipoObjAtual and nIndiceObjAtual before asking for the hint,
 * because the balloon's size is looked up through them.
 */
#include "MouseSobre.h"

#include "model/Animacoes.h"
#include "model/Filmes.h"
#include "model/Imagens.h"
#include "model/Modelo.h"
#include "model/Rotulos.h"
#include "model/Tela.h"
#include "model/TiposObjeto.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Tag.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

#include <QCursor>

namespace {

// Runs one piece of hover work by itself, so a handler can split its work into steps and a failure
// in one leaves the following ones to run.
template <class F>
void passo(F&& f)
{
    vb::resumeNext(std::forward<F>(f), "mouse over");
}

// A file name counts as set from four characters on: "a.wav" (5) passes, an empty name or "abc"
// (3) does not.
bool maisDe3(const QString& s) { return s.size() > 3; }

// The fields the tests below read, each null-safe.
template <class D> int16_t avancar(const D& d) { return d.funcao ? d.funcao->avancar : 0; }
template <class D> int16_t registra(const D& d) { return d.funcao ? d.funcao->registra : 0; }
template <class D> QString link(const D& d) { return d.link ? d.link->link : QString(); }
template <class D> QString programa(const D& d) { return d.programa ? d.programa->arquivo : QString(); }
template <class D> int ativaFuncao(const D& d) { return d.funcaoativa ? d.funcaoativa->ativa : 0; }
template <class D> QString textoRotuloMovel(const D& d) { return d.rotulo_movel_obj ? d.rotulo_movel_obj->rotulo : QString(); }

// The object's own hint through the moving label, or none.
template <class D>
void dicaDoObjeto(ContextoHover& ctx, controle& janela, const D& d, const QWidget& c, const char* prefixo, int16_t Index)
{
    // A non-empty text proves that rotulo_movel_obj exists, so it can be dereferenced. The "I",
    // the prefix and Index are used when the hint's image is remote: they go on to
    // ObtemArquivoWeb. An object without a text hides the label the previous object left.
    if (!textoRotuloMovel(d).isEmpty())
        mostraRotuloMovel(ctx, janela, *d.rotulo_movel_obj, caixaTwips(janela, c), QStringLiteral("I"),
                          QString::fromLatin1(prefixo), Index);
    else
        janela.escondeRotulo();
}

// The selection border's test of the pictures.
template <class D>
bool molduraFigura(const LTtela& tela, const D& d)
{
    // registra 1 or 2 gives the border whatever the screen says; the other settings count only
    // when borda_selecao is 1. With registra 3, for example, there is no border at borda_selecao 0
    // and there is one at 1.
    return registra(d) == 1 || registra(d) == 2 ||
           (tela.borda_selecao == 1 && (maisDe3(d.som) || maisDe3(programa(d)) || registra(d) > 0 || avancar(d) != 0));
}

// A click on the object does something (the settings every kind shares).
template <class D> bool clicavelBase(const D& d)
{
    // avancar and voto_funcao count at any non-zero value, negative ones included, while registra
    // must be above 0. Links are not tested here; the callers that want them add link(d).
    return maisDe3(d.som) || maisDe3(programa(d)) || registra(d) > 0 || avancar(d) != 0 || d.voto_funcao != 0 ||
           ativaFuncao(d) == 1 || !d.mensagem_avalia.isEmpty() || d.funcao_obj == 1;
}

// The pointer values of the objects' own controls: 0 the control's default, 1 arrow, 16
// move, 20 pointing hand.
void ponteiro(QWidget& w, int valor)
{
    switch (valor) {
    case 1: w.setCursor(Qt::ArrowCursor); break;
    case 16: w.setCursor(Qt::SizeAllCursor); break;
    case 20: w.setCursor(Qt::PointingHandCursor); break;
    // unsetCursor makes the control show its parent's cursor again, so 0 and unlisted values
    // follow whatever the parent has.
    default: w.unsetCursor(); break;
    }
}

// Collections count from 1 and a mark of 0 means none, so this one test rejects a null collection,
// an empty mark and an index beyond the current count.
template <class C>
bool noIntervalo(const std::shared_ptr<C>& col, int m)
{
    return col && m >= 1 && m <= col->Count();
}

// Function 308 while a button is held: the control's centre goes under the mouse.
void segueMouse(controle& janela, QWidget& w, float X, float Y)
{
    // Without a held button the control stays where it is; only the pointer chosen by the caller
    // shows that it can be moved.
    if (!janela.lBotaoPressionado)
        return;
    QRectF c = caixaTwips(janela, w);
    w.hide();
    // X and Y start at the control's corner, so left + X is the mouse in the parent's coordinates,
    // and half the size is taken off to centre the control there. With left 1000, width 400 and X
    // 300, the new left is 1000 + 300 - 200 = 1100 and the centre is at 1300, under the mouse.
    c.moveTo(float(c.left() + X - c.width() / 2), float(c.top() + Y - c.height() / 2));
    poeCaixaTwips(janela, w, c);
    w.show();
}

// The selection border around a control, `largura` pixels wide.
void molduraEm(controle& janela, QWidget& w, int largura)
{
    // Shape1 is shared by the objects, so framing one control takes the border away from the one
    // framed before. geometry() is relative to the parent, so the frame fits only when Shape1 and
    // the control share a parent.
    janela.Shape1->hide();
    janela.Shape1->setBorderWidth(largura);
    janela.Shape1->setGeometry(w.geometry());
    janela.Shape1->raise();
    janela.Shape1->show();
}

// Lets a handler skip molduraEm, which hides and shows Shape1, when the border already stands
// there. The match is by visibility, border width and top left corner; the size is not compared.
bool molduraJaEm(const controle& janela, const QWidget& w, int largura)
{
    return janela.Shape1->isVisible() && janela.Shape1->borderWidth() == largura && janela.Shape1->pos() == w.pos();
}

// Frame k of animation n in its control (hidden while it changes when it is transparent).
void trocaQuadro(ContextoHover& ctx, controle& janela, int16_t n, int k, bool ocultaTransparente)
{
    const auto a = ctx.modelo.atual.colAnimas->Item(n);
    const auto figuras = a->FigurasAnim.get();
    // An animation with fewer than k pictures keeps what it shows, so asking for frame 2 of a
    // single-picture animation changes nothing.
    if (k > figuras->Count())
        return;
    const auto quadro = figuras->Item(k);
    controls::FxImage& c = *janela.anima[n];
    const bool transparente = ocultaTransparente && c.transparent();
    if (transparente)
        c.hide();
    // A frame without a picture empties the control instead of keeping the old image.
    c.setPicture(quadro->figura ? *quadro->figura : QImage());
    if (transparente)
        c.show();
}

// The hover sound of an object: MP3 names through the MP3 players, others through MCI.
void tocaSomObjeto(ContextoHover& ctx, controle& janela, const QString& som)
{
    const ServicosHover& s = ctx.servicos;
    // The last three letters decide, in upper or lower case: "tema.mp3" goes to the MP3 player,
    // "tema.wav" to the other. The player of the other kind is stopped first so that two object
    // sounds do not overlap. The services are optional callbacks, and an unset one is skipped.
    if (som.right(3).toUpper() == QLatin1String("MP3")) {
        if (s.ParaTegoObj) s.ParaTegoObj();
        if (s.TocaMp3Obj) s.TocaMp3Obj(som);
    } else {
        if (s.ParaMp3Obj) s.ParaMp3Obj();
        if (s.TocaTegoObj) s.TocaTegoObj(som);
    }
    janela.mnusom->setCaption(QStringLiteral("Silêncio"));
}

void paraOutrosSons(ContextoHover& ctx)
{
    // Stops both pairs of players, the plain ones and the Obj ones, so that a film with sound is
    // heard alone.
    const ServicosHover& s = ctx.servicos;
    if (s.ParaTego) s.ParaTego();
    if (s.ParaMp3) s.ParaMp3();
    if (s.ParaTegoObj) s.ParaTegoObj();
    if (s.ParaMp3Obj) s.ParaMp3Obj();
}

// Stops film n on the screen and rewinds it: MCI films by the string pair, the others
// by the command back to the first frame.
void paraFilme(controle& janela, int16_t n)
{
    controls::FxVideo& f = *janela.filme_tela[n];
    // The film's index is part of the MCI name: film 3 gets "PLAY filme_tela(3) FROM 0" and then
    // "STOP filme_tela(3) WAIT". The play from 0 moves the position back and the stop ends it
    // there, so the order matters.
    if (f.VideoType != 0) {
        f.setMCIString(QStringLiteral("PLAY filme_tela(%1) FROM 0").arg(n));
        f.setMCIString(QStringLiteral("STOP filme_tela(%1) WAIT").arg(n));
    } else {
        f.setCommand(13);
    }
}

// The slider goes back from the film it served.
void devolveSlider(controle& janela)
{
    // An emptied tag reads as 0 in numeroTag, which stands for a slider that serves no film.
    forms::setTag(janela.scrFilme, QString());
    janela.scrFilme->hide();
}

int numeroTag(const QObject* o)
{
    double n = 0;
    // A tag that is not a number gives 0, which is no valid index in the 1-based collections; a
    // fraction is cut off.
    return vb::parseNumericText(forms::tag(o), n) ? int(n) : 0;
}

// The screen pointer and the marks shared by the two background handlers.
void desfazComum(ContextoHover& ctx, controle& janela)
{
    const auto& tela = ctx.modelo.objTelaAtual;
    const auto& rotulos = ctx.modelo.atual.colRotulos;
    if (tela) {
        const int16_t m = tela->rotulo_marcado;
        // A label whose caption is a single space is marked without being recoloured, so there is
        // no colour to give back, and its mark stays until another hyperlink label takes it.
        if (noIntervalo(rotulos, m) && janela.rotulo[m]->caption() != QLatin1String(" ")) {
            restauraCorRotulo(ctx, janela, m);
            tela->rotulo_marcado = 0;
        }
    }
    paraFilmeMarcado(ctx, janela);
    // With this flag off, the next move over the same media-player film counts as a new entry.
    // nFilmeWmpMarcado is kept, so that film can still be stopped when another one starts.
    janela.lFilmeWmpSobMouse = false;
    forms::setMousePointer(forms::MousePointer::Default);
    janela.Shape1->hide();
}

} // namespace

void restauraCorRotulo(ContextoHover& ctx, controle& janela, int16_t m)
{
    // vCorRotuloMarcado is the colour rotulo_MouseMove saved just before painting the hyperlink
    // colour, so it belongs to the label recoloured last. m is not range-tested here; the callers
    // do it. A label without an ativa record gets its colour back too.
    const auto r = ctx.modelo.atual.colRotulos->Item(m);
    if (!r->ativa || r->ativa->desativado != 2)
        janela.rotulo[m]->setForeColorVb(janela.vCorRotuloMarcado);
}

void paraFilmeMarcado(ContextoHover& ctx, controle& janela)
{
    const int16_t n = janela.nFilmeMarcado;
    if (!noIntervalo(ctx.modelo.atual.colFilmesTela, n))
        return;
    // A film in range whose control is not loaded is forgotten without a stop.
    if (janela.filme_tela.IsLoaded(n))
        paraFilme(janela, n);
    janela.nFilmeMarcado = 0;
}

void Form_MouseMove(ContextoHover& ctx, controle& janela)
{
    if (!janela.nivelCorrente())
        return;
    janela.escondeRotulo();
    // No label has index 0, so entering the same label again plays its sound again.
    janela.nRotuloSomAtual = 0;
    desfazComum(ctx, janela);
}

void picCorpo_MouseMove(ContextoHover& ctx, controle& janela, float X, float Y)
{
    if (!janela.nivelCorrente())
        return;
    // The whole undo is one step: an error in the middle skips what follows it, up to and
    // including desfazComum.
    vb::resumeNext([&] {
        const NivelModelo& n = ctx.modelo.atual;
        if (janela.rotulo_movel->isVisible()) {
            // Hiding a widget leaves its geometry as it was, so the covered area can still be read
            // afterwards.
            janela.escondeRotulo();
            // The labels the moving label covered are painted again.
            const QRect coberto = janela.rotulo_movel->geometry();
            // Each label's box grows by one pixel on every side, so a label that merely touches
            // the covered area is repainted too.
            for (int i = 1; n.colRotulos && i <= n.colRotulos->Count(); ++i)
                if (janela.rotulo.IsLoaded(i) && janela.rotulo[i]->geometry().adjusted(-1, -1, 1, 1).intersects(coberto))
                    janela.rotulo[i]->update();
        }
        // The tag holds the index of the film the slider serves; a slider that serves none is left
        // alone.
        if (numeroTag(janela.scrFilme) > 0 && n.colFilmesTela && n.colFilmesTela->Count() > 0 &&
            janela.scrFilme->isVisible())
            devolveSlider(janela);
        janela.escondeRotulo();
        janela.nRotuloSomAtual = 0;
        // The animation in its hover state goes back to its first picture.
        const auto& tela = ctx.modelo.objTelaAtual;
        const int16_t m = tela ? tela->anima_marcado : 0;
        if (noIntervalo(n.colAnimas, m)) {
            const auto a = n.colAnimas->Item(m);
            const int desativado = a->ativa ? a->ativa->desativado : 0;
            // In this mode the hover face is one exchanged picture and there are no timers to
            // stop. States other than 0 and 3 keep the picture they show, but the mark is cleared
            // all the same.
            if (a->tempos_3 == 1) {
                if (desativado == 0 || desativado == 3)
                    trocaQuadro(ctx, janela, m, 1, true);
                tela->anima_marcado = 0;
            } else if (a->sensivel_mouse == 1) {
                // An animation that runs by itself (autoexecutar not 0) goes on running and only
                // loses its mark. Otherwise both timers stop before frame 1 returns, so that a
                // later tick does not change it.
                if (a->autoexecutar == 0) {
                    janela.timerAnima[m]->setEnabled(false);
                    janela.timerMove[m]->setEnabled(false);
                    trocaQuadro(ctx, janela, m, 1, true);
                }
                tela->anima_marcado = 0;
            }
        }
        // The free end of the linking line being drawn follows the mouse.
        if (tela && tela->liga_ponto_inicial >= 1 && tela->liga_ponto_inicial <= 3) {
            // The first point is read back and kept and only the second one moves. X and Y are
            // twips while the line takes pixels.
            forms::Line& linha = *janela.Linha_liga[0];
            linha.setPoints(QPoint(linha.x1(), linha.y1()),
                            QPoint(janela.twips().toPixels(X), janela.twips().toPixels(Y)));
        }
        desfazComum(ctx, janela);
    }, "mouse over the body");
}

void rotulo_MouseMove(ContextoHover& ctx, controle& janela, int16_t Index, int, float X, float Y)
{
    if (!janela.nivelCorrente())
        return;
    EstadoModelo& m = ctx.modelo;
    const auto& tela = m.objTelaAtual;
    const NivelModelo& n = m.atual;
    // An animation in its hover state goes back to its first picture.
    const int16_t am = tela->anima_marcado;
    if (noIntervalo(n.colAnimas, am)) {
        const auto a = n.colAnimas->Item(am);
        const int desativado = a->ativa ? a->ativa->desativado : 0;
        if (a->tempos_3 == 1) {
            if (desativado == 0 || desativado == 3)
                trocaQuadro(ctx, janela, am, 1, false);
        } else {
            // Unlike in picCorpo_MouseMove, frame 1 returns here whether or not the animation runs
            // by itself, and a transparent one is not hidden during the change.
            janela.timerAnima[am]->setEnabled(false);
            trocaQuadro(ctx, janela, am, 1, false);
        }
        tela->anima_marcado = 0;
    }
    const LTrotulo& r = *n.colRotulos->Item(Index);
    controls::FxLabel& c = *janela.rotulo[Index];
    if (avancar(r) == 308) {
        ponteiro(c, 16);
        segueMouse(janela, c, X, Y);
    } else {
        // A label with nothing to click gets an explicit arrow (1), not the inherited cursor that
        // 0 gives animations and effect images.
        ponteiro(c, clicavelBase(r) || !link(r).isEmpty() ? 20 : 1);
    }
    // Narrower than the pointer test above: a label whose only setting is a vote or a program gets
    // the hand but no hyperlink colour. mensagem_avalia counts here only while registra is 0.
    const bool hiperlink = maisDe3(r.som) || registra(r) > 0 || avancar(r) != 0 || !link(r).isEmpty() ||
                           (registra(r) == 0 && !r.mensagem_avalia.isEmpty());
    if (hiperlink) {
        if (tela->rotulo_marcado != Index) {
            if (c.caption() != QLatin1String(" ")) {
                // The label marked before must get its colour back before vCorRotuloMarcado is
                // overwritten, since only one colour is remembered.
                if (noIntervalo(n.colRotulos, tela->rotulo_marcado))
                    restauraCorRotulo(ctx, janela, tela->rotulo_marcado);
                janela.vCorRotuloMarcado = c.foreColorVb();
                c.setForeColorVb(tela->cor_rotulo_hiperlink);
            }
            tela->rotulo_marcado = Index;
        }
        // Moves keep arriving while the mouse stays on the label, so nRotuloSomAtual limits the
        // sound to the first of them.
        if (maisDe3(r.som) && r.sensivel == 1 && janela.nRotuloSomAtual != Index) {
            passo([&] { tocaSomObjeto(ctx, janela, r.som); });
            janela.nRotuloSomAtual = Index;
        }
    }
    // Kind and index must be set before the hint is shown: CriaBalaoRot finds the balloon's width
    // and height through them.
    m.nIndiceObjAtual = Index;
    m.sTipoObjAtual = QStringLiteral("rotulo");
    // A label in state 1 shows its own deactivation message in place of the usual hint; without
    // such a message the usual hint is shown.
    const auto hint = [&] {
        if (r.ativa && r.ativa->desativado == 1 && !r.ativa->mensagem_desativado.isEmpty())
            mostraRotuloTexto(ctx, janela, r.ativa->mensagem_desativado, caixaTwips(janela, c));
        else
            dicaDoObjeto(ctx, janela, r, c, "RMR", Index);
    };
    const bool moldura = registra(r) == 1 || registra(r) == 2 ||
                         (tela->borda_selecao == 1 &&
                          (maisDe3(r.som) || registra(r) > 0 || avancar(r) != 0 || !link(r).isEmpty()));
    // Once the hyperlink colour is given, a failing step is passed over.
    if (hiperlink) {
        passo(hint);
        if (moldura)
            passo([&] { molduraEm(janela, c, 1); });
    } else {
        hint();
        if (moldura)
            molduraEm(janela, c, 1);
    }
}

void imagem_efeito_MouseMove(ContextoHover& ctx, controle& janela, int16_t Index, int, float X, float Y)
{
    if (!janela.nivelCorrente())
        return;
    EstadoModelo& m = ctx.modelo;
    const LTimagem_efeito& d = *m.atual.colImagensEfeitos->Item(Index);
    controls::FxImage& c = *janela.imagem_efeito[Index];
    if (avancar(d) == 308) {
        ponteiro(c, 16);
        segueMouse(janela, c, X, Y);
    } else {
        // An image of the memory game (jogomemoria 1) gets the hand even when none of the shared
        // settings is present.
        ponteiro(c, clicavelBase(d) || !link(d).isEmpty() || d.jogomemoria == 1 ? 20 : 0);
    }
    m.sTipoObjAtual = QStringLiteral("imagem_efeito");
    m.nIndiceObjAtual = Index;
    dicaDoObjeto(ctx, janela, d, c, "RMF", Index);
    // Without the second test the border would be hidden and shown again on each move over the
    // image.
    if (!molduraFigura(*m.objTelaAtual, d) || molduraJaEm(janela, c, 1))
        return;
    molduraEm(janela, c, 1);
}

void imagem_MouseMove(ContextoHover& ctx, controle& janela, int16_t Index, int, float X, float Y)
{
    if (!janela.nivelCorrente())
        return;
    EstadoModelo& m = ctx.modelo;
    const LTimagem& d = *m.atual.colImagens->Item(Index);
    controls::FxImage& c = *janela.imagem[Index];
    // Pictures set the shared pointer, not a cursor of their own control, and desfazComum puts it
    // back to Default.
    forms::setMousePointer(clicavelBase(d) ? forms::MousePointer::Custom : forms::MousePointer::Arrow);
    m.sTipoObjAtual = QStringLiteral("imagem");
    m.nIndiceObjAtual = Index;
    // 308 is a non-zero avancar, so the line above has already chosen Custom; the size pointer
    // replaces it.
    if (avancar(d) == 308) {
        forms::setMousePointer(forms::MousePointer::Size);
        segueMouse(janela, c, X, Y);
    }
    dicaDoObjeto(ctx, janela, d, c, "RMI", Index);
    if (molduraFigura(*m.objTelaAtual, d))
        molduraEm(janela, c, 1);
}

namespace {

// Undoes the hover state of the marked animation when it is not `Index`; `passo5` tells
// the move inside an animation from the leaving one (they differ in when frame 1 returns).
void desfazAnimaMarcada(ContextoHover& ctx, controle& janela, int16_t Index, bool dentro)
{
    const auto& tela = ctx.modelo.objTelaAtual;
    const auto& col = ctx.modelo.atual.colAnimas;
    const int16_t m = tela->anima_marcado;
    // An animation keeps its own mark here even when the mouse has just left it; the body's
    // handler ends that hover.
    if (!noIntervalo(col, m) || m == Index)
        return;
    const auto a = col->Item(m);
    const int desativado = a->ativa ? a->ativa->desativado : 0;
    if (a->tempos_3 == 1) {
        // Only state 2 keeps its hover face here, whereas picCorpo_MouseMove also keeps it in
        // state 1.
        if (desativado != 2)
            trocaQuadro(ctx, janela, m, 1, true);
        tela->anima_marcado = 0;
    } else if (a->sensivel_mouse == 1) {
        if (a->autoexecutar == 0) {
            janela.timerAnima[m]->setEnabled(false);
            janela.timerMove[m]->setEnabled(false);
            // With tempos_3 at 0 frame 1 returns in either case. The tests differ for other
            // values: with tempos_3 2 and state 4, leaving brings frame 1 back, while moving
            // inside another animation does not.
            const bool primeiro = dentro ? (desativado <= 1 || desativado == 3 || a->tempos_3 == 0)
                                         : (desativado != 2 || a->tempos_3 == 0);
            if (primeiro)
                trocaQuadro(ctx, janela, m, 1, true);
        }
        tela->anima_marcado = 0;
    }
}

} // namespace

void anima_MouseMove(ContextoHover& ctx, controle& janela, int16_t Index, int Button, float X, float Y)
{
    if (!janela.nivelCorrente())
        return;
    EstadoModelo& m = ctx.modelo;
    const auto& tela = m.objTelaAtual;
    const LTanimacao& a = *m.atual.colAnimas->Item(Index);
    controls::FxImage& c = *janela.anima[Index];
    const QRectF caixa = caixaTwips(janela, c);
    const bool fora = X < 0 || Y < 0 || X > caixa.width() || Y > caixa.height();
    // Adding the control's corner turns X and Y into the coordinates SobBarra compares with the
    // bars. A point over a visible scroll bar counts as having left the animation.
    if (fora || SobBarra(janela, caixa.left() + X, caixa.top() + Y)) {
        if (QWidget::mouseGrabber() == &c)
            c.releaseMouse();
        janela.escondeRotulo();
        desfazAnimaMarcada(ctx, janela, Index, false);
        // An empty kind and index 0 make descritorSobMouse find no descriptor.
        m.sTipoObjAtual.clear();
        m.nIndiceObjAtual = 0;
        janela.picCorpo->unsetCursor();
        ponteiro(c, 0);
        return;
    }
    // Qt tells the leaving by the control's own leave event, so the mouse is not held.
    (void)Button;
    desfazAnimaMarcada(ctx, janela, Index, true);
    const bool clicavel = maisDe3(a.som) || a.tempos_3 == 1 || maisDe3(programa(a)) || registra(a) > 0 ||
                          avancar(a) != 0 || !link(a).isEmpty() || a.voto_funcao != 0 || ativaFuncao(a) == 1 ||
                          !a.mensagem_avalia.isEmpty() || a.funcao_obj == 1;
    ponteiro(c, clicavel ? 20 : 0);
    const int nFiguras = a.FigurasAnim.get()->Count();
    forms::VbTimer& tAnima = *janela.timerAnima[Index];
    double tagAnima = 0;
    const bool temTag = vb::parseNumericText(forms::tag(&tAnima), tagAnima);
    // The run starts from tag 0 only when the timer is off, has no interval or its tag has reached
    // the last picture. With 8 pictures, tag "8" starts it again, while "5" on a running timer
    // leaves it alone.
    if (a.tempos_3 != 1 && a.sensivel_mouse == 1 &&
        (tAnima.interval() == 0 || !tAnima.enabled() || (temTag && int(tagAnima) == nFiguras))) {
        forms::setTag(&tAnima, QStringLiteral("0"));
        tAnima.setEnabled(true);
        janela.timerMove[Index]->setEnabled(true);
        tela->anima_marcado = Index;
    }
    const int desativado = a.ativa ? a.ativa->desativado : 0;
    // When the timers were started just above, the mark already equals Index and this block is
    // passed over. Otherwise it runs on the first move of an entry, since it sets the mark itself.
    if ((a.sensivel_mouse == 1 || a.tempos_3 == 1) && Index != tela->anima_marcado) {
        // Frame 2 is the hover face; the undo code puts frame 1 back.
        if (a.tempos_3 == 1 && (desativado == 0 || desativado == 3))
            trocaQuadro(ctx, janela, Index, 2, true);
        if (maisDe3(a.som) && a.sensivel_mouse == 1)
            tocaSomObjeto(ctx, janela, a.som);
        tela->anima_marcado = Index;
    }
    if (avancar(a) == 308)
        segueMouse(janela, c, X, Y);
    m.sTipoObjAtual = QStringLiteral("animacao");
    m.nIndiceObjAtual = Index;
    if (a.ativa && desativado == 1 && !a.ativa->mensagem_desativado.isEmpty())
        mostraRotuloTexto(ctx, janela, a.ativa->mensagem_desativado, caixaTwips(janela, c));
    else
        dicaDoObjeto(ctx, janela, a, c, "RMA", Index);
    // Animations and films have a border 3 wide, labels and pictures 1. The test and the drawing
    // must use the same width, or the border would be redrawn on each move.
    if ((registra(a) == 1 || registra(a) == 2 || (tela->borda_selecao == 1 && (avancar(a) > 0 || registra(a) > 0))) &&
        !molduraJaEm(janela, c, 3))
        molduraEm(janela, c, 3);
}

void filme_tela_MouseMove(ContextoHover& ctx, controle& janela, int16_t Index, int, float X, float Y)
{
    if (!janela.nivelCorrente())
        return;
    EstadoModelo& m = ctx.modelo;
    // A slider still tagged with another film is given back before this film is handled.
    if (numeroTag(janela.scrFilme) != Index && janela.scrFilme->isVisible())
        devolveSlider(janela);
    const auto d = m.atual.colFilmesTela->Item(Index);
    controls::FxVideo& f = *janela.filme_tela[Index];
    if (d->sensivel_mouse == 1 && Index != janela.nFilmeMarcado) {
        passo([&] {
            const QString modo = f.ModeText();
            // This return leaves only the preparation step; marking the film and the commands
            // after it still run for a film that is already playing.
            if (modo == QLatin1String("reproduzindo") || modo == QLatin1String("playing"))
                return;
            if (f.VideoType != 0) {
                if (d->jatocou == 0) {
                    f.setCommand(0);
                    f.setCommand(4);
                }
                return;
            }
            if (d->silencio == 0)
                f.setSilent(false);
            // These commands go out in this order and only before the first play, because jatocou
            // is set to 1 right after this step, even if it fails.
            if (d->jatocou == 0)
                for (int cmd : {3, 2, 13, 11})
                    f.setCommand(cmd);
        });
        d->jatocou = 1;
        passo([&] {
            // nFilmeMarcado still holds the previous film here, so the stop must come before the
            // mark moves to Index.
            if (noIntervalo(m.atual.colFilmesTela, janela.nFilmeMarcado) && janela.filme_tela.IsLoaded(janela.nFilmeMarcado))
                paraFilme(janela, janela.nFilmeMarcado);
        });
        janela.nFilmeMarcado = Index;
        // A film with sound (silencio 0) silences the other players; a silent one lets them go on.
        if (d->silencio == 0)
            passo([&] { paraOutrosSons(ctx); });
        passo([&] { f.setSilent(d->silencio != 0); });
        passo([&] { f.setCommand(7); });
        d->status = 1;
    }
    passo([&] {
        if (avancar(*d) == 308)
            segueMouse(janela, f, X, Y);
        else if (!link(*d).isEmpty() || d->voto_funcao != 0 || d->funcao_obj == 1)
            ponteiro(f, 20);
    });
    m.sTipoObjAtual = QStringLiteral("filme_tela");
    m.nIndiceObjAtual = Index;
    passo([&] { dicaDoObjeto(ctx, janela, *d, f, "RMF", Index); });
    passo([&] {
        if (registra(*d) == 1 || registra(*d) == 2 ||
            (m.objTelaAtual->borda_selecao == 1 && (avancar(*d) > 0 || registra(*d) > 0)))
            molduraEm(janela, f, 3);
    });
}

void filme_wmp_MouseMove(ContextoHover& ctx, controle& janela, int16_t Index, int, float, float)
{
    if (!janela.nivelCorrente())
        return;
    EstadoModelo& m = ctx.modelo;
    const auto& col = m.atual.colFilmesWmp;
    const auto d = col->Item(Index);
    controls::MediaPlayer& f = *janela.filme_wmp[Index];
    // Play goes once per entry; the film started before under the mouse is halted first.
    const bool entra = d->sensivel_mouse == 1 && (janela.nFilmeWmpMarcado != Index || !janela.lFilmeWmpSobMouse);
    if (entra) {
        const int16_t antes = janela.nFilmeWmpMarcado;
        // Re-entering the same film does not stop it first; only a different one that is still
        // loaded is stopped.
        if (antes != Index && noIntervalo(col, antes) && janela.filme_wmp.IsLoaded(antes))
            janela.filme_wmp[antes]->Stop();
        f.Play();
    }
    m.sTipoObjAtual = QStringLiteral("filme_wmp");
    m.nIndiceObjAtual = Index;
    if (entra) {
        d->jatocou = 1;
        if (d->silencio == 0)
            paraOutrosSons(ctx);
        d->status = 1;
        // Index and flag are set after Play has returned, so an error there leaves the film
        // unmarked and the next move tries again.
        janela.nFilmeWmpMarcado = Index;
        janela.lFilmeWmpSobMouse = true;
    }
    dicaDoObjeto(ctx, janela, *d, f, "WMP", Index);
}

void Filme_MouseMove(controle& janela)
{
    janela.escondeRotulo();
    forms::setMousePointer(forms::MousePointer::UpArrow);
}

void Mensagem_MouseMove(controle& janela)
{
    Filme_MouseMove(janela);
}

void objeto_MouseMove(ContextoHover& ctx, controle& janela, uint8_t tipoobj, int16_t Index, int Button, float X,
                      float Y)
{
    // The object handlers fetch their item and control by Index without a range test, so Index
    // must belong to a loaded object of that kind on the current level.
    switch (tipoobj) {
    case TipoObj::rotulo: rotulo_MouseMove(ctx, janela, Index, Button, X, Y); break;
    case TipoObj::imagem: imagem_MouseMove(ctx, janela, Index, Button, X, Y); break;
    case TipoObj::imagem_efeito: imagem_efeito_MouseMove(ctx, janela, Index, Button, X, Y); break;
    case TipoObj::animacao: anima_MouseMove(ctx, janela, Index, Button, X, Y); break;
    case TipoObj::filme_tela: filme_tela_MouseMove(ctx, janela, Index, Button, X, Y); break;
    case TipoObj::filme_wmp: filme_wmp_MouseMove(ctx, janela, Index, Button, X, Y); break;
    case TipoObj::filme: Filme_MouseMove(janela); break;
    case TipoObj::mensagem: Mensagem_MouseMove(janela); break;
    default: break;
    }
}

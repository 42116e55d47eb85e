// The preview loaders of the display kinds. Each reads its table's rows of the
// previewed screen and loads one element per row into picCorpo_, at the row's
// place in the screen's twips. Loaders without failure handling end at their
// first failing row (the element of that row stays loaded, hidden, with its
// kind name, so the next clearing takes it); the rich-text and Flash loaders
// skip each failing statement and go on.
#include "navigation/PreviaQuadro.h"
#include "platform/paths/SafeRead.h"
#include "navigation/PreviaTela.h"

#include "navigation/NavegacaoInterna.h"

#include "loading/ContextoCarga.h"
#include "model/Modelo.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/LimitesTexto.h"
#include "platform/forms/Tag.h"
#include "platform/vb/Colors.h"
#include "platform/vb/Conversions.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

using namespace navegacao;
using vb::Value;

namespace {

using namespace previa;

// ---------------------------------------------------------------------------------------
// Labels

// The letter picture stretched to the label's size in the preview. A file that
// cannot be read ends the routine: the label gets no letter picture. No name
// gives a picture of the label's size in the window background colour alone.
void CarregaFigRotulo(PreviaTela& p, const QString& cArq, controls::FxLabel& e)
{
    // Left null for an empty name. After the read below, null means a named file failed and the
    // routine ends; with no name, the same null only skips the drawing and leaves the plain fill.
    QImage figura;
    if (!cArq.isEmpty()) {
        // Read at no more than the label's size, which it is stretched to.
        const QString local = p.arquivoLocal(cArq);
        figura = controls::CacheFiguras::instancia()
                     .figura(local, QSize(std::max(e.width(), 1), std::max(e.height(), 1)), controls::Encaixe::Esticada)
                     .figura;
        if (figura.isNull())
            return;
    }
    // Each side is at least one pixel, because a QImage with a zero side is null and a painter
    // cannot draw on it. RGB32 keeps no transparency, so see-through parts of the letter picture
    // take the fill colour put in next.
    QImage exporta(std::max(e.width(), 1), std::max(e.height(), 1), QImage::Format_RGB32);
    exporta.fill(vb::toQColor(vb::vbWindowBackground));
    if (!figura.isNull()) {
        // The painter lives only in this block, so it has finished with the image before the label
        // receives it. Drawing into the whole rectangle also stretches a picture that the cache
        // returned at another size.
        QPainter pintor(&exporta);
        pintor.drawImage(exporta.rect(), figura);
    }
    e.setPicture(exporta);
}

// A caption that fits its label on the screen fits it in the preview too. The preview's
// font is the screen's scaled by the box's width, and a small font does not shrink evenly
// with its size: the caption may come out longer than the label and lose its end. The
// font is then made smaller until the caption fits the label as it fits on the screen.
void encaixaLegenda(PreviaTela& p, controls::FxLabel& e, const db::Recordset& r)
{
    const Value tamanho = campo(r, "tamanho");
    // Nothing can be compared without a size, and Qt wants a point size above zero. A blank
    // caption, such as the single space given to labels without text, has no end to lose.
    if (tamanho.isNull() || tamanho.toDouble() <= 0.0 || e.caption().trimmed().isEmpty())
        return;
    const TamanhoDisplay& d = p.contexto().modelo.display;
    // The label's size on the full screen, from the row's twips and not from the preview element,
    // whose size is already reduced. At 15 twips per pixel, a width of 3000 gives 200 pixels.
    const int larguraTela = qRound(sng(campo(r, "largura")) / d.twipsPorPixelX);
    const int alturaTela = qRound(sng(campo(r, "altura")) / d.twipsPorPixelY);
    const QFont previa = e.font();
    // A copy of the preview font with only the size changed, so family, bold and italic count in
    // the measure. The label measures with the font it currently holds, so the full-size font is
    // put on it for one question and taken off again before any decision.
    QFont cheia = previa;
    cheia.setPointSizeF(tamanho.toDouble());
    e.setFont(cheia);
    const bool cabeNaTela = e.heightForTextWidth(larguraTela) <= alturaTela;
    e.setFont(previa);
    // A caption already cut on the full screen stays cut in the preview, at the plain scaled size.
    if (!cabeNaTela)
        return;
    constexpr double kMenor = 1.0;
    QFont f = previa;
    // Each turn takes a tenth off the size, and the label has to hold the new font before it is
    // measured again. From 8 points the sizes run 8, 7.2, 6.48 and so on. The floor of 1 point
    // ends the loop even when the caption still does not fit, as in a label of no height.
    while (f.pointSizeF() > kMenor && e.heightForTextWidth(e.width()) > e.height()) {
        f.setPointSizeF(std::max(kMenor, f.pointSizeF() * 0.9));
        e.setFont(f);
    }
}

// The order of the steps matters. The label is placed before its letter picture is made, since
// that picture takes the label's width and height. Font, style and size come before the caption,
// whose limiting and fitting both work on the label as it then stands.
void CarregaRotulos_(PreviaTela& p, const QString& codigo)
{
    EstadoModelo& m = p.contexto().modelo;
    cadaElemento(
        p, "select * from rotulos  where tela=?", codigo, p.nRotulos, p.rotulo, "rotulo",
        [&](controls::FxLabel& e, db::Recordset& r, int16_t) {
            // The effect: an empty label (no style, no picture, no text) with an
            // effect is told to report its drawing.
            const Value efeito = campo(r, "efeito");
            // Empty means that all three columns compare equal to 0. Without an effect such a
            // label has its effects switched off, while a label with content and no effect keeps
            // the setting it has. With an effect of 5, an empty label gets notify, effects on and
            // effect 5; when lRetornando is set, the 5 is still stored but effects are off and no
            // notify is asked for.
            const bool vazio
                = igual(campo(r, "estilo"), 0) && igual(campo(r, "imagem_visivel"), 0) && igual(campo(r, "rotulo"), 0);
            if (vazio && efeito.isNull()) {
                e.setFxEnabled(false);
            } else if (!efeito.isNull()) {
                if (vazio && !m.lRetornando)
                    e.setNotify(true);
                e.setFxEnabled(!m.lRetornando);
                e.setEffect(efeito.toInteger());
            }
            seHouver(campo(r, "delay"), [&](const Value& v) { e.setDelay(v.toLong()); });
            posiciona(p, e, r);
            const QString fonte = texto(campo(r, "fonte"));
            poeFonte(e, &fonte, nullptr);
            // Read back after the family has been set, so that the style flags are added to the
            // new family. Taking this copy earlier would put the old family back on the label.
            QFont f = e.font();
            seHouver(campo(r, "italico"), [&](const Value& v) { f.setItalic(v.toBool()); });
            seHouver(campo(r, "Negrito"), [&](const Value& v) { f.setBold(v.toBool()); });
            seHouver(campo(r, "Sublinhado"), [&](const Value& v) { f.setUnderline(v.toBool()); });
            e.setFont(f);
            // The row's size is meant for the full screen: 20 points at a scale of 0.25 become 5
            // points here. The fitting at the end of the row starts from this size and can only
            // lower it.
            const double pontos = campo(r, "tamanho").toDouble() * p.dEscalaFonte;
            poeFonte(e, nullptr, &pontos);
            e.setForeColorVb(campo(r, "cor").toLong());
            e.setBackColorVb(corOuZero(campo(r, "cor_fundo")));
            e.setBackStyle(campo(r, "estilo").isNull() ? 0 : campo(r, "estilo").toInteger());
            e.setBorderWidth(campo(r, "borda").isNull() ? 0 : campo(r, "borda").toInteger());
            seHouver(campo(r, "cor_sombra"), [&](const Value& v) { e.setShadowColor(v.toLong()); });
            seHouver(campo(r, "cor_contorno"), [&](const Value& v) { e.setOutlineColor(v.toLong()); });
            seHouver(campo(r, "imagem_visivel"), [&](const Value& v) { e.setPictureVisible(v.toDouble() != 0.0); });
            seHouver(campo(r, "estilo_letra"), [&](const Value& v) { e.setForeStyle(v.toInteger()); });
            if (igual(campo(r, "imagem_letra"), 1)) {
                const QString nome = p.nomeFigura(3, campo(r, "indice").toLong(), 0);
                // The prefix is compared in capitals, so "http:" and "Http:" both count as remote.
                // Other names go to the routine as they are, and an empty one there gives the
                // plain background picture.
                if (nome.left(5).toUpper() == QStringLiteral("HTTP:")
                    || nome.left(4).toUpper() == QStringLiteral("FTP:")) {
                    const QString local
                        = p.obtemWeb(nome, QStringLiteral("I"), codigo, QStringLiteral("Rot"), p.nRotulos);
                    // A fetch that gives no file must stop here. Passed on, the empty name would
                    // be taken as a request for the plain background picture, and the label would
                    // get a picture in place of none.
                    if (!local.isEmpty())
                        CarregaFigRotulo(p, local, e);
                } else {
                    CarregaFigRotulo(p, nome, e);
                }
            }
            seHouver(campo(r, "centralizado"), [&](const Value& v) { e.setAlignmentVb(v.toInteger()); });
            seHouver(campo(r, "cor_fundo_efeito"), [&](const Value& v) { e.setTBackColor(v.toLong()); });
            seHouver(campo(r, "fonte3d"), [&](const Value& v) { e.setFont3D(v.toInteger()); });
            seHouver(campo(r, "espessura_fonte3d"), [&](const Value& v) { e.setFontBlockSize(v.toInteger()); });
            seHouver(campo(r, "cor_borda_interna1"), [&](const Value& v) { e.setInnerColorVb(v.toLong()); });
            seHouver(campo(r, "cor_borda_interna2"), [&](const Value& v) { e.setInnerColor2(v.toLong()); });
            seHouver(campo(r, "estilo_borda_interna"), [&](const Value& v) { e.setInnerStyle(v.toInteger()); });
            seHouver(campo(r, "espessura_borda_interna"), [&](const Value& v) { e.setInnerWidth(v.toInteger()); });
            seHouver(campo(r, "cor_borda_central"), [&](const Value& v) { e.setBorderColor(v.toLong()); });
            seHouver(campo(r, "cor_borda_externa1"), [&](const Value& v) { e.setOuterColorVb(v.toLong()); });
            seHouver(campo(r, "cor_borda_externa2"), [&](const Value& v) { e.setOuterColor2(v.toLong()); });
            seHouver(campo(r, "estilo_borda_externa"), [&](const Value& v) { e.setOuterStyle(v.toInteger()); });
            seHouver(campo(r, "espessura_borda_externa"), [&](const Value& v) { e.setOuterWidth(v.toInteger()); });
            seHouver(campo(r, "granulacao"), [&](const Value& v) { e.setGrain(v.toInteger()); });
            // A positive value says that the row has a caption; the text itself is looked up by
            // kind 3 and the row's index. It is limited against the label, which therefore needs
            // its final place and font by now. Other rows get one space, which the fitting step
            // below skips.
            if (positivo(campo(r, "rotulo")))
                e.setCaption(controls::limitaTextoCorrido(textoMostrado(p.objetos, 3, campo(r, "indice").toLong(), 0), e));
            else
                e.setCaption(QStringLiteral(" "));
            encaixaLegenda(p, e, r);
            e.show();
        });
}

// ---------------------------------------------------------------------------------------
// Pictures, lines, rectangles

void CarregaImagens_(PreviaTela& p, const QString& codigo)
{
    // Place comes first, then the picture, then the border. The kind is written to the model as
    // the last step, so a row whose picture fails does not reach it.
    cadaElemento(p, "select * from imagens where tela=?", codigo, p.nImagens, p.imagem, "imagem",
                 [&](controls::FxImage& e, db::Recordset& r, int16_t) {
                     posiciona(p, e, r);
                     if (positivo(campo(r, "imagem")))
                         p.rotaFigura(e, 1, campo(r, "indice").toLong(), 0, codigo, QStringLiteral("Img"), p.nImagens);
                     e.setBorderStyle(campo(r, "borda").toInteger());
                     e.show();
                     e.repaint();
                     p.contexto().modelo.sTipoObjAtual = QStringLiteral("imagem");
                 });
}

void CarregaLinhas_(PreviaTela& p, const QString& codigo)
{
    cadaElemento(p, "select * from linhas where tela=?", codigo, p.nLinhas, p.linha, "linha",
                 [&](forms::Line& e, db::Recordset& r, int16_t) {
                     // A line has two end points and no box, so the usual placing step is not
                     // used. Each point is converted on its own from the screen's twips to a point
                     // of the preview body, which keeps lines that run upwards or to the left as
                     // they are.
                     const double x1 = sng(campo(r, "X1"));
                     const double y1 = sng(campo(r, "Y1"));
                     const double x2 = sng(campo(r, "X2"));
                     const double y2 = sng(campo(r, "Y2"));
                     e.setPoints(p.picCorpo_.ponto(x1, y1), p.picCorpo_.ponto(x2, y2));
                     e.setBorderStyle(campo(r, "estilo").toInteger());
                     e.setBorderWidth(campo(r, "espessura").toInteger()); // pixels, as on the real screen
                     e.setBorderColor(vb::toQColor(corOuZero(campo(r, "cor"))));
                     e.show();
                     p.contexto().modelo.sTipoObjAtual = QStringLiteral("linha");
                 });
}

void CarregaRetangulos_(PreviaTela& p, const QString& codigo)
{
    cadaElemento(p, "select * from retangulos where tela=?", codigo, p.nRetangulos, p.retangulo, "retangulo",
                 [&](forms::Shape& e, db::Recordset& r, int16_t) {
                     // The rectangle's colour goes to its background, unlike a line's, which goes
                     // to the stroke. Its thickness is passed unscaled, as a line's is.
                     posiciona(p, e, r);
                     e.setFillStyle(campo(r, "estilo").toInteger());
                     e.setBorderWidth(campo(r, "espessura").toInteger());
                     e.setBackColor(vb::toQColor(corOuZero(campo(r, "cor"))));
                     e.show();
                     p.contexto().modelo.sTipoObjAtual = QStringLiteral("retangulo");
                 });
}

// ---------------------------------------------------------------------------------------
// Message buttons

void CarregaMensagens_(PreviaTela& p, const QString& codigo)
{
    cadaElemento(p, "select * from mensagens where tela=?", codigo, p.nMensagens, p.mensagem, "mensagem",
                 [&](controls::BotaoGrafico& e, db::Recordset& r, int16_t) {
                     posiciona(p, e, r);
                     const QString fonte = texto(campo(r, "fonte"));
                     const double pontos = campo(r, "tamanho").toDouble() * p.dEscalaFonte;
                     poeFonte(e, &fonte, &pontos);
                     corDoTexto(e, QPalette::ButtonText, corOuZero(campo(r, "cor")));
                     const QString titulo = nomeDe(campo(r, "titulo"));
                     // A row without a title leaves the button's text untouched.
                     if (!titulo.isEmpty())
                         e.setText(titulo);
                     // Recorded before the picture is tried, unlike in the picture loader: when
                     // the picture below fails and ends the loading, the model already names this
                     // kind.
                     p.contexto().modelo.sTipoObjAtual = QStringLiteral("mensagem");
                     if (positivo(campo(r, "imagem"))) {
                         const int32_t indice = campo(r, "indice").toLong();
                         // A payload that names no file shows the plain grey picture; a name
                         // is read as it is (a remote name is not fetched and fails).
                         const QString guardado = nomeDe(ArquivoImagemGuardado(p.objetos, 17, indice, 0));
                         // Two names are compared: the one stored in the payload and the one
                         // resolved from it. A blank stored name gives the grey picture. A stored
                         // name that resolves to nothing leaves the button without a new picture,
                         // and only a resolved one is loaded.
                         const QString nome = p.nomeFigura(17, indice, 0);
                         if (vb::Trim(guardado).isEmpty())
                             e.setPicture(p.Image3);
                         else if (!nome.isEmpty())
                             p.carregaFigura(e, nome);
                     }
                     e.show();
                 });
}

// ---------------------------------------------------------------------------------------
// Rich texts

void CarregaTextos_(PreviaTela& p, const QString& codigo)
{
    cadaElemento(
        p, "select * from textos where tela=?", codigo, p.nTextos, p.Texto, "texto",
        [&](controls::TextoRico& e, db::Recordset& r, int16_t) {
            posicionaPulando(p, e, r);
            // Text and document sit in separate guarded steps, so a failure in one does not cost
            // the other. Part 0 of the payload is the plain text and part 1 the document's name.
            // When a row has both, the document is loaded second.
            pula([&] {
                if (positivo(campo(r, "Texto")))
                    e.setTextoSimples(nomeDe(TextoObjeto(p.objetos, 18, campo(r, "indice").toLong(), 0)));
            });
            pula([&] {
                if (!positivo(campo(r, "arquivo")))
                    return;
                const QString nome = nomeDe(TextoObjeto(p.objetos, 18, campo(r, "indice").toLong(), 1));
                const Value tipo = campo(r, "tipotexto");
                // A document the lesson names is read inside the player's folder
                // only.
                const QString local = p.arquivoLocal(nome);
                // A refused path and a failed load are both turned into an error, which ends only
                // this guarded step; font, colours and display still follow. A row without a text
                // type is loaded as type 1.
                if (local.isEmpty() || !e.Load(local, tipo.isNull() ? 1 : tipo.toInteger()))
                    vb::raise(vb::ErrFileNotFound);
            });
            const Value fonte = campo(r, "fonte");
            // The font name decides for the whole group: when it is null, the row's size and text
            // colour are ignored too, even if they hold values. When it is present, the three are
            // guarded one by one, so an unusable name still lets size and colour through.
            if (!fonte.isNull()) {
                pula([&] {
                    const QString nome = fonte.toString();
                    poeFonte(e, &nome, nullptr);
                });
                pula([&] {
                    const double pontos = campo(r, "tamanho").toDouble() * p.dEscalaFonte;
                    poeFonte(e, nullptr, &pontos);
                });
                pula([&] { e.setTextColor(vb::toQColor(campo(r, "cor").toLong())); });
            }
            pula([&] { seHouver(campo(r, "cor_fundo"), [&](const Value& v) { e.setBackColorVb(v.toLong()); }); });
            pula([&] { seHouver(campo(r, "estilofundo"), [&](const Value& v) { e.setBackStyle(v.toInteger()); }); });
            e.show();
            p.contexto().modelo.sTipoObjAtual = QStringLiteral("texto");
        });
}

// ---------------------------------------------------------------------------------------
// Flash movies and browser boxes

void CarregaFlash_(PreviaTela& p, const QString& codigo)
{
    cadaElemento(p, "select * from flash where tela=? order by indice", codigo, p.nFlashes, p.Flash, "flash",
                 [&](controls::FilmeFlash& e, db::Recordset& r, int16_t) {
                     posicionaPulando(p, e, r);
                     // Declared outside the guarded step so that a failed lookup leaves it empty.
                     // The element is then still shown at its place, without a movie.
                     QString filme;
                     pula([&] {
                         if (positivo(campo(r, "arquivo")))
                             filme = p.nomeFigura(21, campo(r, "indice").toLong(), 0);
                     });
                     e.show();
                     // The movie is loaded, never started: the preview shows its
                     // placeholder.
                     if (!filme.isEmpty())
                         e.setMovie(filme);
                 });
}

void CarregaIEBrowsers_(PreviaTela& p, const QString& codigo)
{
    cadaElemento(p, "select * from iexplorer where tela=? order by indice", codigo, p.nIEBrowsers, p.ieBrowser,
                 "iebrowser", [&](controls::FxImage& e, db::Recordset& r, int16_t) {
                     // Only the place is used: a picture element marks where the browser box
                     // stands, and no page address is read from the row.
                     posiciona(p, e, r);
                     e.show();
                 });
}

// ---------------------------------------------------------------------------------------
// Films and animated pictures

// A film's name: a remote one fetched first ("F", "FIL", the element's number).
QString nomeFilme(PreviaTela& p, const Value& guardado, const QString& codigo, int16_t k)
{
    const QString nome = nomeDe(guardado);
    if (remoto(nome))
        return p.obtemWeb(nome, QStringLiteral("F"), codigo, QStringLiteral("FIL"), k);
    // An empty name is returned as it is, without asking for a local path, so a film with no file
    // hands an empty name to its control.
    return nome.isEmpty() ? nome : p.arquivoLocal(nome);
}

void CarregaFilmes_(PreviaTela& p, const QString& codigo)
{
    cadaElemento(p, "select * from filmes where tela=?", codigo, p.nFilmes, p.Filme, "filme",
                 [&](controls::BotaoGrafico& e, db::Recordset& r, int16_t) {
                     posiciona(p, e, r);
                     if (positivo(campo(r, "imagem"))) {
                         const QString nome = p.nomeFigura(5, campo(r, "indice").toLong(), 0);
                         if (!nome.isEmpty())
                             p.carregaFigura(e, nome);
                     }
                     // Set without a test for emptiness, so a film without a title clears the
                     // button's text, where a message button would keep it.
                     e.setText(nomeDe(campo(r, "titulo")));
                     // A film button's font is not scaled to the preview.
                     const QString fonte = texto(campo(r, "fonte"));
                     const double pontos = campo(r, "tamanho").toDouble();
                     poeFonte(e, &fonte, &pontos);
                     e.show();
                     e.repaint();
                     p.contexto().modelo.sTipoObjAtual = QStringLiteral("filme");
                 });
}

void CarregaFilmesTela_(PreviaTela& p, const QString& codigo)
{
    // Counting starts again on each call, because the number given to a film is also its index in
    // vetFilmeInicia and part of its alias.
    p.nFilmesTela = 0;
    cadaElemento(
        p, "select * from filmes_tela where tela=?", codigo, p.nFilmesTela, p.filme_tela_, "filme_tela",
        [&](controls::FxVideo& e, db::Recordset& r, int16_t n) {
            e.alias = QStringLiteral("filme_tela_(%1)").arg(n);
            // Makes index n valid: film 3 needs four entries. Entries already there keep their
            // marks as the list grows, and new ones start as false.
            p.vetFilmeInicia.resize(static_cast<size_t>(n) + 1, false);
            e.setBorderWidth(campo(r, "borda").toInteger());
            posiciona(p, e, r);
            // The effect settings the video control keeps for the screen it came
            // from.
            seHouver(campo(r, "delay"), [&](const Value& v) { e.setProperty("MDelay", v.toLong()); });
            seHouver(campo(r, "efeito"), [&](const Value& v) { e.setProperty("MEffect", v.toInteger()); });
            for (const char* nome :
                 {"cor_borda_interna1", "cor_borda_interna2", "estilo_borda_interna", "espessura_borda_interna",
                  "cor_borda_externa1", "cor_borda_externa2", "estilo_borda_externa", "espessura_borda_externa"}) {
                // Pairs each column with the control's property name, built once for all rows. A
                // column missing from the map makes the lookup throw, so the list above and this
                // map have to be changed together.
                static const std::map<QString, const char*> propriedade
                    = {{"cor_borda_interna1", "BInnerColor1"},  {"cor_borda_interna2", "BInnerColor2"},
                       {"estilo_borda_interna", "BInnerStyle"}, {"espessura_borda_interna", "BInnerWidth"},
                       {"cor_borda_externa1", "BOuterColor1"},  {"cor_borda_externa2", "BOuterColor2"},
                       {"estilo_borda_externa", "BOuterStyle"}, {"espessura_borda_externa", "BOuterWidth"}};
                e.setProperty(propriedade.at(QString::fromLatin1(nome)), corOuZero(campo(r, nome)));
            }
            e.setBorderColorVb(corOuZero(campo(r, "cor_borda_central")));
            e.setBackColorVb(corOuZero(campo(r, "cor_fundo")));
            const Value grao = campo(r, "granulacao");
            e.setProperty("MGrain", grao.isNull() ? 10 : grao.toLong());
            seHouver(campo(r, "silencio"), [&](const Value& v) { e.setSilent(v.toDouble() == 1.0); });
            seHouver(campo(r, "tipo"), [&](const Value& v) { e.VideoType = v.toInteger(); });
            // Has to be read before autoexecutar, which looks at Repeat to choose between starting
            // the film and holding it.
            seHouver(campo(r, "repetir"), [&](const Value& v) { e.Repeat = v.toDouble() != 0.0; });
            // Which films the drawing starts: those that run by themselves and
            // repeat.
            const Value autoexec = campo(r, "autoexecutar");
            // A vector of bools has no plain reference to an entry, hence the proxy type. It holds
            // only while the list is not resized, so the resizing is done at the top of the row.
            std::vector<bool>::reference marca = p.vetFilmeInicia[static_cast<size_t>(n)];
            marca = false;
            // A null leaves AutoPlay and WandWidth as the control has them, and the film unmarked.
            // A 0 turns AutoPlay off with width 1. A 1 gives width 2 in both cases: with repetir
            // set the film is marked to start and AutoPlay is not touched; without it AutoPlay is
            // turned off and the mark stays false.
            if (!autoexec.isNull()) {
                if (autoexec.toDouble() == 0.0) {
                    e.AutoPlay = false;
                    e.WandWidth = 1;
                } else if (e.Repeat) {
                    e.WandWidth = 2;
                    marca = true;
                } else {
                    e.AutoPlay = false;
                    e.WandWidth = 2;
                }
            }
            // The file is named after the settings, so the control already holds its Repeat,
            // AutoPlay and VideoType when it gets the film.
            if (positivo(campo(r, "filme_tela")))
                e.setFileName(nomeFilme(p, ArquivoFilmeObjeto(p.objetos, 6, campo(r, "indice").toLong()), codigo, n));
            e.show();
            e.repaint();
        });
}

void CarregaFilmesWmp_(PreviaTela& p, const QString& codigo)
{
    p.nFilmesWmp = 0;
    cadaElemento(p, "select * from filmes_wmp where tela=?", codigo, p.nFilmesWmp, p.filme_wmp, "filme_wmp",
                 [&](controls::MediaPlayer& e, db::Recordset& r, int16_t n) {
                     posiciona(p, e, r);
                     seHouver(campo(r, "repetir"), [&](const Value& v) { e.AutoRewind = v.toDouble() != 0.0; });
                     // AutoStart is only ever turned off here, and the test needs AutoRewind from
                     // the line before. With autoexecutar 1 and repetir 0 it is turned off; with
                     // both at 1 it keeps the control's own value.
                     seHouver(campo(r, "autoexecutar"), [&](const Value& v) {
                         if (v.toDouble() == 0.0 || !e.AutoRewind)
                             e.AutoStart = false;
                     });
                     e.setVideoBorderColor(campo(r, "cor_borda_central").toLong());
                     e.setVideoBorderWidth(campo(r, "borda").toLong());
                     seHouver(campo(r, "estilo_borda_externa"),
                              [&](const Value& v) { e.setVideoBorder3D(v.toDouble() == 1.0); });
                     // In this table the column does not style a border: a value of 1 sets
                     // TransparentAtStart.
                     seHouver(campo(r, "estilo_borda_interna"),
                              [&](const Value& v) { e.TransparentAtStart = v.toDouble() == 1.0; });
                     if (positivo(campo(r, "filme_tela")))
                         e.setFileName(
                             nomeFilme(p, ArquivoFilmeObjeto(p.objetos, 31, campo(r, "indice").toLong()), codigo, n));
                     e.show();
                 });
}

void CarregaGifs_(PreviaTela& p, const QString& codigo)
{
    cadaElemento(p, "select * from gifanimado where tela=?", codigo, p.nGifs, p.AniGif, "anigif",
                 [&](controls::AnimatedGif& e, db::Recordset& r, int16_t n) {
                     // The file is checked before the element is placed and shown. An error raised
                     // here therefore leaves this row's element hidden and ends the loading of the
                     // rows after it. A row without a file skips the checks and is shown empty.
                     if (positivo(campo(r, "arquivo"))) {
                         QString nome = p.nomeFigura(19, campo(r, "indice").toLong(), 0);
                         if (nome.left(5).toUpper() == QStringLiteral("HTTP:")
                             || nome.left(4).toUpper() == QStringLiteral("FTP:"))
                             nome = p.obtemWeb(nome, QStringLiteral("I"), codigo, QStringLiteral("GIF"), n);
                         // Shown still: an animated file shows its first frame.
                         if (!nome.isEmpty()) {
                             const QString local = p.arquivoLocal(nome);
                             // A folder of that name is refused as well as a missing file.
                             if (local.isEmpty() || !QFileInfo(local).isFile())
                                 vb::raise(vb::ErrFileNotFound);
                             QFile dados(local);
                             // Declared after the file, so it is destroyed first and does not
                             // outlive the device it reads from.
                             QImageReader leitor;
                             if (paths::openForReading(dados))
                                 paths::readFrom(leitor, dados, local);
                             // One test covers two failures: if the file did not open, the reader
                             // has no device and cannot read, just as with content in no known
                             // picture format. The check looks at the format and does not decode
                             // the frames.
                             if (!leitor.canRead())
                                 vb::raise(481);
                             e.setAnimatedGif(local);
                         }
                     }
                     posiciona(p, e, r);
                     e.show();
                 });
}

} // namespace

// Only fills the table of loaders; no row is read until the preview calls them. Each key is the
// same word the loader gives its elements as their kind name, so a renamed kind has to change in
// both places. Frame animations and pictures with effects are registered by
// registraCarregadoresAnimacoes.
void registraCarregadoresPrevia(PreviaTela& p)
{
    p.registraCarregador(QStringLiteral("rotulo"), CarregaRotulos_);
    p.registraCarregador(QStringLiteral("imagem"), CarregaImagens_);
    p.registraCarregador(QStringLiteral("linha"), CarregaLinhas_);
    p.registraCarregador(QStringLiteral("retangulo"), CarregaRetangulos_);
    p.registraCarregador(QStringLiteral("mensagem"), CarregaMensagens_);
    p.registraCarregador(QStringLiteral("texto"), CarregaTextos_);
    p.registraCarregador(QStringLiteral("flash"), CarregaFlash_);
    p.registraCarregador(QStringLiteral("iebrowser"), CarregaIEBrowsers_);
    p.registraCarregador(QStringLiteral("filme"), CarregaFilmes_);
    p.registraCarregador(QStringLiteral("filme_tela"), CarregaFilmesTela_);
    p.registraCarregador(QStringLiteral("filme_wmp"), CarregaFilmesWmp_);
    p.registraCarregador(QStringLiteral("anigif"), CarregaGifs_);
}

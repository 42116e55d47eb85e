/*
 * Puts a picture file on an FX picture control and draws transparent pictures again.
 * vaiParaPicture alone decides between Picture and FileName, for direct loading and for a screen's
 * batch alike. The redrawing functions build on each other, from redesenhaFigura down to
 * repintaSemArquivo, and work from the file name the control holds.
 */
#include "FiguraFx.h"

#include "common/Auxiliares.h"
#include "model/Modelo.h"
#include "model/Projeto.h"
#include "platform/controls/FxImage.h"
#include "platform/controls/LoteFiguras.h"

#include <QPointer>

namespace mostra {

bool vaiParaPicture(const QString& arquivo, RegraFiguraFx regra)
{
    switch (regra) {
    // The letter case matters here: "foto.BMP" gives false under this rule and true under
    // CopiaBmp.
    case RegraFiguraFx::CopiaBmpMinusculo:
        return arquivo.endsWith(QLatin1String(".bmp"), Qt::CaseSensitive);
    case RegraFiguraFx::CopiaBmp:
        return arquivo.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive);
    case RegraFiguraFx::Local:
        break;
    }
    // ExtensaoNumerica trims the name it is given: the caller's name stays as it is.
    QString nome = arquivo;
    return arquivo.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) || ExtensaoNumerica(nome);
}

bool poeFiguraFx(controls::FxImage& c, const QString& arquivo, RegraFiguraFx regra, controls::LoteFiguras* lote)
{
    const bool picture = vaiParaPicture(arquivo, regra);
    if (lote) {
        // The batch only takes the request, so the true returned next does not tell whether the
        // file could be read.
        lote->pede(c, arquivo, picture ? controls::FxImage::ComoEspera::Figura : controls::FxImage::ComoEspera::Nome);
        return true;
    }
    if (picture)
        return c.loadPicture(arquivo);
    c.setFileName(arquivo);
    return true;
}

bool poeFiguraFxOuSinal(controls::FxImage& c, const QString& arquivo, const QImage& sinal, bool* comSinal,
                        controls::LoteFiguras* lote)
{
    if (lote) {
        // Known once the batch has read: a file it could not show leaves the sign.
        QPointer<controls::FxImage> caixa(&c);
        // The control may be destroyed before the batch reads, so the callback holds it by
        // QPointer, and it keeps its own copy of the sign.
        lote->pede(c, arquivo,
                   vaiParaPicture(arquivo, RegraFiguraFx::Local) ? controls::FxImage::ComoEspera::Figura
                                                                 : controls::FxImage::ComoEspera::Nome,
                   [caixa, sinal](bool tomou) {
                       if (caixa && (!tomou || caixa->picture().isNull()))
                           caixa->setPicture(sinal);
                   });
        // The outcome is not known yet: false here does not rule out that the callback leaves the
        // sign later.
        if (comSinal)
            *comSinal = false;
        return true;
    }
    const bool posta = poeFiguraFx(c, arquivo);
    // Both tests are needed: a failed loadPicture can leave an earlier picture in place, while a
    // file given to FileName counts as put even when nothing shows.
    const bool semFigura = !posta || c.picture().isNull();
    if (semFigura)
        c.setPicture(sinal);
    if (comSinal)
        *comSinal = semFigura;
    return posta;
}

bool redesenhaTransparente(const EstadoModelo& m, controls::FxImage& c)
{
    // Without a current project the control takes the full repaint below.
    if (m.objProjetoAtual && m.objProjetoAtual->clipcontrols != 0) {
        c.setFileName(c.fileName());
        c.show();
        return false;
    }
    repintaSemArquivo(c);
    return true;
}

void repintaSemArquivo(controls::FxImage& c)
{
    c.hide();
    c.repaint();
    const QString salvo = c.fileName();
    c.setFileName(QString());
    c.repaint();
    c.setFileName(salvo);
    c.show();
    c.repaint();
}

void redesenhaFigura(const EstadoModelo& m, controls::FxImage& c, int efeitos)
{
    // An opaque picture keeps its effect setting, whatever efeitos is.
    if (!c.transparent())
        return;
    redesenhaTransparente(m, c);
    if (efeitos != 1)
        c.setFxEnabled(false);
}

} // namespace mostra

/*
 * Sends a sound to one of two players by its last three letters, stopping the other one first; a
 * player service left unset is skipped.
 */
#include "SomExercicio.h"

#include "ContextoExercicios.h"

#include "platform/forms/Menus.h"
#include "platform/forms/MousePointer.h"
#include "window/controle.h"

void tocaSomExercicio(ContextoExercicios& ctx, controle& janela, const QString& som)
{
    ServicosExercicios& s = ctx.servicos;
    forms::setMousePointer(forms::MousePointer::Hourglass);
    // Case is ignored: "a.mp3" and "A.MP3" take the same road.
    if (som.right(3).toUpper() == QLatin1String("MP3")) {
        if (s.ParaTegoObj) s.ParaTegoObj();
        if (s.TocaMp3Obj) s.TocaMp3Obj(som);
    } else {
        if (s.ParaMp3Obj) s.ParaMp3Obj();
        if (s.TocaTegoObj) s.TocaTegoObj(som);
    }
    janela.mnusom->setCaption(QStringLiteral("Silêncio"));
}

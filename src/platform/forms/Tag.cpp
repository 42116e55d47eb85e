#include "Tag.h"

#include "TabelaAoLado.h"

namespace forms {

namespace {
// The Tag of every object that has one, beside the object.
TabelaAoLado<QString>& tags()
{
    static TabelaAoLado<QString> tabela;
    return tabela;
}
} // namespace

QString tag(const QObject* object)
{
    const QString* texto = object ? tags().valor(object) : nullptr;
    return texto ? *texto : QString();
}

void setTag(QObject* object, const QString& text)
{
    if (!object)
        return;
    // An empty Tag reads as no Tag: it is not kept, and it replaces one set before.
    if (text.isEmpty())
        tags().esquece(object);
    else
        tags().guarda(*object, text);
}

} // namespace forms
